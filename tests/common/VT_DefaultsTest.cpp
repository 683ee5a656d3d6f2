/*
 * Pins the revision texts and checks that a failed VT_ASSERT throws an exception carrying its
 * message, the source path without its extension and the line.
 */
#include <gtest/gtest.h>

#include "VT_Defaults.h"
#include "VT_Errors.h"

using namespace vt;

TEST(Defaults, RevisionTexts) {
  EXPECT_EQ(GameRevision, "r8166");
  EXPECT_EQ(GameRevisionUnsecure, "r8166 (UNSECURE!)");
  EXPECT_TRUE(EngineRootPath.empty());
}

TEST(Errors, AssertionCarriesMessageUnitAndLine) {
  try {
    VT_ASSERT(1 + 1 == 3, "sums differ");
    FAIL();
  } catch (const EVTAssertionFailed& e) {
    EXPECT_EQ(e.Message(), "sums differ");
    EXPECT_EQ(e.UnitPath(), "tests/common/VT_DefaultsTest");
    EXPECT_EQ(std::string(e.what()),
              "sums differ (tests/common/VT_DefaultsTest, line " + std::to_string(e.Line()) + ")");
  }
  EXPECT_THROW(VT_ASSERT(false), EVTAssertionFailed);
  try {
    // Without a text of its own, the assertion falls back to a fixed message.
    VT_ASSERT(false);
  } catch (const EVTAssertionFailed& e) {
    EXPECT_EQ(e.Message(), "Assertion failure");
  }
}
