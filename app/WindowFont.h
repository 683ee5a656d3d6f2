#pragma once
// The calculator's window font: Tahoma, 13 pixels high.
#include <QFont>

namespace vt {

// Loads the system's font configuration on a thread of its own, to be called
// before the application object: reading it is a fifth of the window's
// start-up, which then overlaps the application's connecting to the display
// instead of delaying the first text. The window font waits for it.
void WarmUpFonts();

// Where Tahoma is not installed system-wide, registers the metric-compatible
// faces that Wine ships for this process, once. False when neither is there.
bool RegisterWindowFonts();
// The window's font, its faces registered first.
QFont WindowFont();

}  // namespace vt
