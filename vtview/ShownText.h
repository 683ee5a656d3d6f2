#pragma once
// Texts of the engine and of files as the viewer shows them.
#include <QString>
#include <string>

#include "VT_Errors.h"

namespace vtview {

inline QString Text(const std::string& aText) { return QString::fromStdString(aText); }
// A message or a name as the status bar, the title and dialogs show it: a
// file's name carries no control characters there, and none fills the screen.
inline QString Shown(const std::string& aText) { return QString::fromStdString(vt::Printable(aText, 1000)); }

}  // namespace vtview
