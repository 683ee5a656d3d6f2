/*
 * Connects the game search to the window: the first folder found is passed on as a queued call.
 */
#include "FoundGame.h"

#include <QMetaObject>
#include <QString>
#include <utility>

#include "VtViewWindow.h"

namespace vtview {

std::unique_ptr<vt::TGameSearch> OpenFoundGame(TfrmVtView& aWindow, vt::TSearchEnvironment aEnvironment) {
  return std::make_unique<vt::TGameSearch>(
      [&aWindow](std::vector<std::filesystem::path> aFolders) {
        if (aFolders.empty()) return;
        QMetaObject::invokeMethod(
            &aWindow,
            [&aWindow, folder = QString::fromStdString(aFolders.front().string())] {
              // Checked when the call is delivered, not when the folder is found, because the
              // window may have opened something in between.
              if (!aWindow.Source() && !aWindow.Loading()) aWindow.OpenGameFolder(folder);
            },
            Qt::QueuedConnection);
      },
      std::move(aEnvironment));
}

}  // namespace vtview
