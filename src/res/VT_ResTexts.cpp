/*
 * Keeps one list of texts per language and answers a text number from the first language that has
 * it. The position in fLangTexts is the language's index, so languages are added first and then
 * chosen by the three setters, which assert the index. A lookup only reads, and ends in a
 * placeholder text when no chosen language helps.
 */
#include "VT_ResTexts.h"

#include "VT_Errors.h"

namespace vt {

TVTResTexts gTexts;

int32_t TVTResTexts::AddLanguage(std::vector<std::u16string> aTexts) {
  fLangTexts.push_back(std::move(aTexts));
  return int32_t(fLangTexts.size()) - 1;
}

void TVTResTexts::Clear() {
  fLangTexts.clear();
  // The old indices would otherwise point at languages that are gone, or at others added later.
  fLangIndex = fFallbackIndex = fDefaultIndex = -1;
}

void TVTResTexts::CheckLanguageIndex(int32_t aIndex) const {
  // -1 is allowed and means that this step of the fallback is not used.
  VT_ASSERT(aIndex >= -1 && aIndex < LanguageCount(), "No such language");
}

void TVTResTexts::SetLangIndex(int32_t aIndex) {
  CheckLanguageIndex(aIndex);
  fLangIndex = aIndex;
}

void TVTResTexts::SetFallbackIndex(int32_t aIndex) {
  CheckLanguageIndex(aIndex);
  fFallbackIndex = aIndex;
}

void TVTResTexts::SetDefaultIndex(int32_t aIndex) {
  CheckLanguageIndex(aIndex);
  fDefaultIndex = aIndex;
}

std::u16string TVTResTexts::LookupText(uint16_t aIndex) const {
  for (const int32_t lang : {fLangIndex, fFallbackIndex, fDefaultIndex}) {
    if (lang < 0 || lang >= LanguageCount()) continue;
    const auto& texts = fLangTexts[size_t(lang)];
    // An empty entry counts as missing, so a gap in the user's language is filled from the
    // fallback one.
    if (aIndex < texts.size() && !texts[aIndex].empty()) return texts[aIndex];
  }
  const std::string number = std::to_string(aIndex);
  return u"~~~String " + std::u16string(number.begin(), number.end()) + u" out of range!~~~";
}

}  // namespace vt
