#pragma once
// The engine's text library: the game's texts in several languages, looked up
// by text number with a three-step language fallback.
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

class TVTResTexts {
public:
  // Adds a language whose entry n is text number n (an empty string is a
  // missing text) and returns its index for the Set...Index calls.
  int32_t AddLanguage(std::vector<std::u16string> aTexts);
  int32_t LanguageCount() const { return int32_t(fLangTexts.size()); }
  // Removes every language and resets the three indices to -1.
  void Clear();

  // -1, or the index of a language added before; tried in this order.
  int32_t LangIndex() const { return fLangIndex; }
  int32_t FallbackIndex() const { return fFallbackIndex; }
  void SetLangIndex(int32_t aIndex);
  void SetFallbackIndex(int32_t aIndex);
  void SetDefaultIndex(int32_t aIndex);

  // The first non-empty text of the user's, the fallback and the default
  // language, or "~~~String N out of range!~~~". Never fails.
  std::u16string LookupText(uint16_t aIndex) const;

private:
  void CheckLanguageIndex(int32_t aIndex) const;

  int32_t fLangIndex = -1;
  int32_t fFallbackIndex = -1;
  int32_t fDefaultIndex = -1;
  std::vector<std::vector<std::u16string>> fLangTexts;
};

extern TVTResTexts gTexts;

}  // namespace vt
