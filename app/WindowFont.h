#pragma once
// The calculator's window font: Tahoma, 13 pixels high.
#include <QFont>

namespace vt {

// Where Tahoma is not installed system-wide, registers the metric-compatible
// faces that Wine ships for this process, once. False when neither is there.
bool RegisterWindowFonts();
// The window's font, its faces registered first.
QFont WindowFont();

}  // namespace vt
