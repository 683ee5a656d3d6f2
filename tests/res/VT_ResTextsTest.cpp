#include <gtest/gtest.h>

#include "VT_Errors.h"
#include "VT_ResTexts.h"

using namespace vt;

namespace {

// User language "L", fallback "F", default "D"; an empty string is a missing text.
TVTResTexts ThreeLanguages() {
  TVTResTexts texts;
  texts.SetLangIndex(texts.AddLanguage({u"L0", u"", u"", u"L3"}));
  texts.SetFallbackIndex(texts.AddLanguage({u"F0", u"F1", u""}));
  texts.SetDefaultIndex(texts.AddLanguage({u"D0", u"D1", u"D2", u"D3", u"", u"D5"}));
  return texts;
}

}  // namespace

TEST(ResTexts, LookupFallsBackFromUserToFallbackToDefault) {
  const TVTResTexts texts = ThreeLanguages();
  const struct {
    uint16_t index;
    std::u16string expected;
  } cases[] = {
      {0, u"L0"},                            // the user's language first
      {1, u"F1"},                            // empty in the user's: fallback
      {2, u"D2"},                            // only the default has it
      {3, u"L3"},                            // beyond the fallback's array, still the user's
      {5, u"D5"},                            // beyond the first two arrays
      {4, u"~~~String 4 out of range!~~~"},  // empty everywhere
      {6, u"~~~String 6 out of range!~~~"},  // beyond every array
      {65535, u"~~~String 65535 out of range!~~~"},
  };
  for (const auto& c : cases) EXPECT_EQ(texts.LookupText(c.index), c.expected) << c.index;
}

TEST(ResTexts, NoLanguageSelectedGivesOutOfRangeText) {
  TVTResTexts texts;
  texts.AddLanguage({u"A"});
  EXPECT_EQ(texts.LookupText(0), u"~~~String 0 out of range!~~~");

  TVTResTexts cleared = ThreeLanguages();
  cleared.Clear();
  EXPECT_EQ(cleared.LanguageCount(), 0);
  EXPECT_EQ(cleared.LangIndex(), -1);
  EXPECT_EQ(cleared.LookupText(0), u"~~~String 0 out of range!~~~");
}

TEST(ResTexts, SelectingAMissingLanguageIsAnAssertion) {
  TVTResTexts texts;
  texts.AddLanguage({u"A"});
  EXPECT_THROW(texts.SetLangIndex(1), EVTAssertionFailed);
  EXPECT_THROW(texts.SetFallbackIndex(-2), EVTAssertionFailed);
  EXPECT_NO_THROW(texts.SetDefaultIndex(-1));
  EXPECT_NO_THROW(texts.SetDefaultIndex(0));
}
