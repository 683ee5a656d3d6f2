/*
 * Runs fontconfig's initialisation on a background thread, which the first font registration joins
 * before querying Qt's font database.
 */
#include "WindowFont.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <thread>

namespace vt {

namespace {

std::thread& WarmUp() {
  static std::thread thread;
  return thread;
}

}  // namespace

void WarmUpFonts() {
  // Assigning over a thread that is still joinable would terminate the program.
  if (!WarmUp().joinable()) WarmUp() = std::thread([] { FcInit(); });
}

bool RegisterWindowFonts() {
  static const bool registered = [] {
    // Qt would load the configuration a second time beside the warm-up.
    if (WarmUp().joinable()) WarmUp().join();
    if (QFontDatabase::hasFamily("Tahoma")) return true;
    bool any = false;
    // One loaded face is enough for true; addApplicationFont gives -1 on failure.
    for (const char* file : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"})
      any |= QFontDatabase::addApplicationFont(file) >= 0;
    return any;
  }();
  return registered;
}

QFont WindowFont() {
  RegisterWindowFonts();
  QFont font("Tahoma");
  font.setPixelSize(13);
  return font;
}

}  // namespace vt
