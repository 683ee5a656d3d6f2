// Prints the unit path of an assertion raised here.
#include <cstdio>

#include "VT_Errors.h"

int main() {
  try {
    VT_ASSERT(false);
  } catch (const vt::EVTAssertionFailed& e) {
    std::puts(e.UnitPath().c_str());
  }
  return 0;
}
