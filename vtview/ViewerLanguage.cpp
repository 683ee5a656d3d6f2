/*
 * Puts a small built-in set of loading captions into the engine's text library and chooses which
 * languages it looks them up in. UseCaptionLanguage turns language codes into library indices
 * through IndexOf, which registers the captions on the first match. The indices are shared in one
 * static list, in the order of Captions, so the position of a code in the one is its position in
 * the other.
 */
#include "ViewerLanguage.h"

#include <array>
#include <string>
#include <vector>

#include "Settings.h"
#include "VT_ResTexts.h"

namespace vtview {

namespace {

struct TCaptions {
  const char* Code;
  std::array<const char16_t*, 4> Texts;  // units, houses, trees, tiles
};

// The engine does not ship the game's text files; these stand in for them.
// clang-format off
constexpr std::array<TCaptions, 7> Captions = {{
  {"en", {u"Loading units ...", u"Loading houses ...", u"Loading trees ...", u"Loading tiles ..."}},
  {"de", {u"Lade Einheiten ...", u"Lade Gebäude ...", u"Lade Bäume ...", u"Lade Kacheln ..."}},
  {"pl", {u"Wczytywanie jednostek ...", u"Wczytywanie budynków ...", u"Wczytywanie drzew ...",
          u"Wczytywanie kafelków ..."}},
  {"ru", {u"Загрузка юнитов ...", u"Загрузка зданий ...", u"Загрузка деревьев ...", u"Загрузка тайлов ..."}},
  {"cs", {u"Načítání jednotek ...", u"Načítání budov ...", u"Načítání stromů ...", u"Načítání dlaždic ..."}},
  {"fr", {u"Chargement des unités ...", u"Chargement des bâtiments ...", u"Chargement des arbres ...",
          u"Chargement des tuiles ..."}},
  {"nl", {u"Eenheden laden ...", u"Gebouwen laden ...", u"Bomen laden ...", u"Tegels laden ..."}},
}};
// clang-format on
constexpr std::array<uint16_t, 4> CaptionNumbers = {633, 634, 635, 637};

// The library's index of each entry of Captions; registered at the first use,
// again if someone cleared the library.
std::vector<int32_t>& Registered() {
  static std::vector<int32_t> indices;
  // The empty check must come first, since back() needs an element. With indices 0 to 6, a count
  // of 7 passes, while a count of 0 registers the captions anew.
  if (indices.empty() || vt::gTexts.LanguageCount() <= indices.back()) {
    indices.clear();
    for (const TCaptions& language : Captions) {
      // The library looks texts up by number, so the list reaches the largest one, 637, with 638
      // places; those without a caption stay empty. CaptionNumbers must stay in rising order for
      // back() to be the largest.
      std::vector<std::u16string> texts(CaptionNumbers.back() + 1);
      for (size_t i = 0; i < CaptionNumbers.size(); i++) texts[CaptionNumbers[i]] = language.Texts[i];
      indices.push_back(vt::gTexts.AddLanguage(std::move(texts)));
    }
  }
  return indices;
}

int32_t IndexOf(const QString& aCode) {
  for (size_t i = 0; i < Captions.size(); i++)
    if (aCode == QLatin1String(Captions[i].Code)) return Registered()[i];
  // No captions for this code, which the caller's search for a fallback relies on.
  return -1;
}

}  // namespace

std::unique_ptr<QSettings> OpenSettings() { return vt::OpenProgramSettings("vtview"); }

void UseCaptionLanguage(const QString& aCode, const QStringList& aPreferred) {
  int32_t fallback = -1;
  // Stops at the first code that has captions. The chosen language and English are passed over, as
  // both are set on their own below; if no other fits, the fallback stays -1.
  for (const QString& code : aPreferred)
    if (code != aCode && code != "en" && (fallback = IndexOf(code)) >= 0) break;
  vt::gTexts.SetDefaultIndex(IndexOf("en"));
  vt::gTexts.SetFallbackIndex(fallback);
  vt::gTexts.SetLangIndex(IndexOf(aCode));
}

}  // namespace vtview
