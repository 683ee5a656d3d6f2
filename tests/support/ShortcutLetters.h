#pragma once
// The Alt+letter shortcuts of a window's texts, for the tests that hold every
// language to one letter per scope.
#include <QAction>
#include <QChar>
#include <QMap>
#include <QMenu>
#include <QString>
#include <QStringList>

namespace vt::fixtures {

// The letter after a single '&' ("&&" is a plain ampersand), lower case; a
// null character when the text has none.
inline QChar ShortcutLetter(const QString& aText) {
  for (qsizetype i = 0; i + 1 < aText.size(); ++i) {
    if (aText[i] != '&') continue;
    if (aText[i + 1] == '&') {
      ++i;
      continue;
    }
    return aText[i + 1].toLower();
  }
  return {};
}

// "Alt+X: first, second" for each letter that more than one of aTexts takes.
inline QStringList ShortcutClashes(const QStringList& aTexts) {
  QMap<QChar, QStringList> byLetter;
  for (const QString& text : aTexts)
    if (const QChar letter = ShortcutLetter(text); !letter.isNull()) byLetter[letter] << text;
  QStringList clashes;
  for (auto it = byLetter.cbegin(); it != byLetter.cend(); ++it)
    if (it.value().size() > 1) clashes << QString("Alt+%1: %2").arg(it.key(), it.value().join(", "));
  return clashes;
}

// Each menu below aActions with its entries, as the scopes their letters
// share: a menu's entries among themselves, then each submenu's.
inline void CollectMenuScopes(const QList<QAction*>& aActions, QList<QStringList>& aScopes) {
  for (QAction* action : aActions) {
    QMenu* menu = action->menu();
    if (!menu) continue;
    QStringList entries;
    for (QAction* entry : menu->actions())
      if (!entry->isSeparator()) entries << entry->text();
    aScopes << entries;
    CollectMenuScopes(menu->actions(), aScopes);
  }
}

}  // namespace vt::fixtures
