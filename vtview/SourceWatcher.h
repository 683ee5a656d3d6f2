#pragma once
// Watches the opened archive or exchange folder and tells which of its files
// changed, once they have settled: an editor saves in several steps, and a
// new export writes thousands of files, each of which would otherwise start
// a reload.
#include <QObject>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

class QSocketNotifier;

namespace vtview {

class TSourceWatcher : public QObject {
  Q_OBJECT

public:
  // Quiet this long after the last change before the files are read.
  static constexpr int SettleMilliseconds = 50;

  explicit TSourceWatcher(QObject* aParent = nullptr);
  ~TSourceWatcher() override;

  // Watches aPath (an archive or a folder) from now on; empty: nothing.
  void Watch(const std::string& aPath);
  // Off: changes are not reported; on again, changes from then on are.
  void SetEnabled(bool aOn);

signals:
  // The names of the files that changed since the last report, once no
  // change has come for SettleMilliseconds. A file that cannot be read yet
  // is named again at its next change.
  void Settled(const std::vector<std::string>& aChanged);

private:
  void StartWatching();
  void StopWatching();
  void OnEvents();
  void OnSettled();

  QTimer fSettle;
  int fInotify = -1;
  std::unique_ptr<QSocketNotifier> fNotifier;
  std::string fPath;
  std::filesystem::path fFolder;  // where the events come from
  bool fEnabled = true;
  // The files the events named since the last report; every file when the
  // kernel's queue overflowed or the folder itself went.
  std::set<std::string> fNamed;
  bool fRescan = false;
};

}  // namespace vtview
