#pragma once
// The calculator's window font: Tahoma, 13 pixels high.
#include <QFont>

namespace vt {

// Loads the system's font configuration on a thread of its own, to be called
// before the application object: the configuration takes about a quarter of
// the window's start-up, and it is then read while the application connects
// to the display instead of before the first text is laid out. The window
// font waits for it.
void WarmUpFonts();

// Where Tahoma is not installed system-wide, registers the metric-compatible
// faces that Wine ships for this process, once. False when neither is there.
bool RegisterWindowFonts();
// The window's font, its faces registered first.
QFont WindowFont();

}  // namespace vt
