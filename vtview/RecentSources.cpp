/*
 * Keeps the list of recently opened sources and carries it to and from the settings as one string
 * list. Add and Remove compare kind and path together, so one path can stand under two kinds.
 */
#include "RecentSources.h"

#include <QSettings>
#include <QStringList>

namespace vtview {

namespace {

constexpr const char* SettingsKey = "recentSources";
// Each entry is the kind's name, a tab and the path.
const QStringList KindNames{"game", "archive", "folder"};

}  // namespace

void TRecentSources::Read(const QSettings& aSettings) {
  fItems.clear();
  for (const QString& entry : aSettings.value(SettingsKey).toStringList()) {
    const qsizetype tab = entry.indexOf('\t');
    // The name's position in KindNames becomes the TKind value, so both must keep the same order.
    // An unknown name or a missing or leading tab gives -1, and the entry is skipped.
    const qsizetype kind = tab > 0 ? KindNames.indexOf(entry.left(tab)) : -1;
    if (kind >= 0 && tab + 1 < entry.size() && fItems.size() < MaxCount)
      fItems.append({TRecentSource::TKind(kind), entry.mid(tab + 1)});
  }
}

void TRecentSources::Write(QSettings& aSettings) const {
  QStringList entries;
  for (const TRecentSource& item : fItems) entries << KindNames[item.Kind] + '\t' + item.Path;
  aSettings.setValue(SettingsKey, entries);
}

void TRecentSources::Add(const TRecentSource& aSource) {
  fItems.removeAll(aSource);
  fItems.prepend(aSource);
  while (fItems.size() > MaxCount) fItems.removeLast();
}

void TRecentSources::Remove(const TRecentSource& aSource) { fItems.removeAll(aSource); }

}  // namespace vtview
