#pragma once
// Watches the opened archive or exchange folder and tells which of its files
// changed, once they have settled: an editor saves in several steps, and a
// new export writes thousands of files, each of which would otherwise start
// a reload.
#include <QObject>
#include <QString>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <vector>

class QSocketNotifier;

namespace vtview {

class TSourceWatcher : public QObject {
  Q_OBJECT

public:
  // Quiet this long after the last change before the files are read.
  static constexpr int SettleMilliseconds = 50;
  // While the folder cannot be watched (gone, unreadable), it is tried this often.
  static constexpr int RetryMilliseconds = 250;

  explicit TSourceWatcher(QObject* aParent = nullptr);
  ~TSourceWatcher() override;

  // Watches aPath from now on: an exchange folder when aFolder, else an
  // archive; empty: nothing.
  void Watch(const std::string& aPath, bool aFolder);
  // Off: changes are not reported; on again, changes from then on are.
  void SetEnabled(bool aOn);

signals:
  // The names of the files that changed since the last report, once no
  // change has come for SettleMilliseconds. A file that cannot be read yet
  // is named again at its next change.
  void Settled(const std::vector<std::string>& aChanged);
  // The folder cannot be watched any more (it went, was renamed, became
  // unreadable) or at all; it is tried again until it can, and every file
  // then counts as changed.
  void Interrupted(const QString& aMessage);

private:
  // Watches the folder, or reports why not and tries again later.
  void StartWatching();
  void StopWatching();
  void DropWatch();
  // Reports aMessage once and tries again every RetryMilliseconds.
  void Interrupt(const QString& aMessage);
  QString FolderName() const;
  QString CannotWatch(const std::error_code& aError) const;
  void OnEvents();
  void OnSettled();

  QTimer fSettle;
  QTimer fRetry;
  int fInotify = -1;
  std::error_code fInotifyError;  // why there is no queue
  int fWatch = -1;                // the folder's watch; -1 while there is none
  std::unique_ptr<QSocketNotifier> fNotifier;
  std::string fPath;
  bool fIsFolder = false;
  std::filesystem::path fFolder;  // where the events come from
  bool fEnabled = true;
  // What was last reported through Interrupted; empty while watching works.
  QString fInterruption;
  // The files the events named since the last report; every file when the
  // kernel's queue overflowed or the watch was lost for a while.
  std::set<std::string> fNamed;
  bool fRescan = false;
};

}  // namespace vtview
