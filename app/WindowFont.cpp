#include "WindowFont.h"

#include <QFontDatabase>

namespace vt {

bool RegisterWindowFonts() {
  static const bool registered = [] {
    if (QFontDatabase::hasFamily("Tahoma")) return true;
    bool any = false;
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
