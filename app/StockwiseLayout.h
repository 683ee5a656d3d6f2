#pragma once
// The calculator window's layout measures and names, shared by the window
// and its cells.
#include <QCoreApplication>
#include <QString>
#include <string>
#include <string_view>

namespace vt::stockwise_layout {

inline constexpr int Margin = 8;
inline constexpr int CellWidth = 64;
inline constexpr int Gap = 8;

// A name from the cost tables in the current language.
inline QString DisplayName(const char* aContext, std::string_view aName) {
  return QCoreApplication::translate(aContext, std::string(aName).c_str());
}

}  // namespace vt::stockwise_layout
