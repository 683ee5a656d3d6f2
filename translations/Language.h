#pragma once
// The language both programs speak: the user's locale or the choice from the
// "Language" menu, the program's translation and Qt's own installed for it.
// English is the source language and needs no translation.
#include <QMenu>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

class QSettings;

namespace vt {

struct TLanguage {
  const char* Code;        // ISO 639-1, as in the .qm file names
  const char* NativeName;  // as the menu shows it, in the language itself
};

// English first, then the translations in translations/.
// clang-format off
inline constexpr std::array<TLanguage, 7> Languages = {{
  {"en", "English"},
  {"de", "Deutsch"},
  {"pl", "Polski"},
  {"ru", "Русский"},
  {"cs", "Čeština"},
  {"fr", "Français"},
  {"nl", "Nederlands"},
}};
// clang-format on

// The codes of the languages we have, in the order of the user's list
// (locale names such as "de-DE", "de_AT.UTF-8" or "pl"), each once; English
// is in it, last unless the user named it before, so the list is never empty.
QStringList MatchLanguages(const QStringList& aPreferred);
// The user's languages from the environment (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG, as QLocale::system() reads them), matched as above.
QStringList SystemLanguages();

// The language chosen in the menu, kept under "language" in the program's
// settings; empty (the key absent or unknown) follows the system.
QString RememberedLanguage(const QSettings& aSettings);
void RememberLanguage(QSettings& aSettings, const QString& aCode);

// The language a program starts in: the remembered one, else the system's first.
QString StartLanguage(const QSettings& aSettings);

// Installs aProgram's translation (":/i18n/<program>_<code>.qm") and Qt's
// own for its dialogs when the system has it, replacing the ones before;
// "en" holds only the plural forms of the texts with a count, and Qt's own
// texts are English already. Needs an application object; widgets are told through
// QEvent::LanguageChange. False, and English, when the code has no translation.
bool UseLanguage(const QString& aProgram, const QString& aCode);
// The code last passed to UseLanguage and taken, "en" before.
QString CurrentLanguage();

// The "Language" menu: "System language", then each language in its own
// name, the one in use checked. Choosing one remembers it through
// aOpenSettings and applies it at once.
class TLanguageMenu : public QMenu {
public:
  using TSettingsOpener = std::function<std::unique_ptr<QSettings>()>;
  TLanguageMenu(QString aProgram, TSettingsOpener aOpenSettings, QWidget* aParent = nullptr);
  void Choose(const QString& aCode);  // empty: the system's language

protected:
  void changeEvent(QEvent* aEvent) override;

private:
  void Retranslate();
  void UpdateChecks();
  QString fProgram;
  TSettingsOpener fOpenSettings;
  QAction* fSystemAction = nullptr;
};

}  // namespace vt
