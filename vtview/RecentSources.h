#pragma once
// The sources opened last, newest first, as the File menu lists them and the
// settings keep them.
#include <QList>
#include <QString>

class QSettings;

namespace vtview {

struct TRecentSource {
  enum TKind { GameFolder, Archive, ExchangeFolder };
  TKind Kind = Archive;
  QString Path;
  bool operator==(const TRecentSource&) const = default;
};

class TRecentSources {
public:
  static constexpr int MaxCount = 8;

  void Read(const QSettings& aSettings);
  void Write(QSettings& aSettings) const;
  // Puts aSource first, once, dropping the oldest beyond MaxCount.
  void Add(const TRecentSource& aSource);
  void Remove(const TRecentSource& aSource);
  const QList<TRecentSource>& Items() const { return fItems; }

private:
  QList<TRecentSource> fItems;
};

}  // namespace vtview
