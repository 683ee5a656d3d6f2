/*
 * Picks a language code from the locale list or the stored choice, then swaps the application's
 * translators to match it. Codes are checked against the Languages table before use, whether they
 * come from the system or the settings. The translators in use live in one process-wide record,
 * which UseLanguage replaces and CurrentLanguage reads. The menu ties these together: a choice is
 * stored, applied, and then shown by its check marks.
 */
#include "Language.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

namespace vt {

namespace {

constexpr const char* LanguageKey = "language";

bool IsLanguage(const QString& aCode) {
  for (const TLanguage& language : Languages)
    if (aCode == QLatin1String(language.Code)) return true;
  return false;
}

// The language part of a locale name: "de" of "de-DE", "de_AT.UTF-8" or "de@euro".
QString LanguagePart(const QString& aLocale) {
  // Encoding and modifier are cut first, then '-' becomes '_' so that one split serves both
  // spellings: "de_AT.UTF-8" gives "de_AT", then "de".
  QString name = aLocale.section('.', 0, 0).section('@', 0, 0);
  name.replace('-', '_');
  return name.section('_', 0, 0).toLower();
}

// Owns the installed translators: Qt keeps only plain pointers to them, so they must live here for
// as long as they are in use.
struct TInstalled {
  QString Code = "en";
  std::unique_ptr<QTranslator> Program;
  std::unique_ptr<QTranslator> Qt;
};

TInstalled& Installed() {
  static TInstalled installed;
  return installed;
}

}  // namespace

QStringList MatchLanguages(const QStringList& aPreferred) {
  // For "pt-BR", "de-AT", "de", "fr" the result is "de", "fr", "en": pt is not in the table, the
  // second de is a duplicate, and en is appended.
  QStringList codes;
  for (const QString& locale : aPreferred) {
    const QString code = LanguagePart(locale);
    if (IsLanguage(code) && !codes.contains(code)) codes << code;
  }
  if (!codes.contains("en")) codes << "en";
  return codes;
}

QStringList SystemLanguages() { return MatchLanguages(QLocale::system().uiLanguages()); }

QString RememberedLanguage(const QSettings& aSettings) {
  // A stored code that is not in the table counts as no choice, so callers never get a code
  // without an entry in Languages.
  const QString code = aSettings.value(LanguageKey).toString();
  return IsLanguage(code) ? code : QString();
}

void RememberLanguage(QSettings& aSettings, const QString& aCode) {
  if (aCode.isEmpty())
    aSettings.remove(LanguageKey);
  else
    aSettings.setValue(LanguageKey, aCode);
}

QString StartLanguage(const QSettings& aSettings) {
  const QString remembered = RememberedLanguage(aSettings);
  // front() needs a non-empty list, which MatchLanguages ensures by adding "en".
  return remembered.isEmpty() ? SystemLanguages().front() : remembered;
}

bool UseLanguage(const QString& aProgram, const QString& aCode) {
  TInstalled& installed = Installed();
  auto program = std::make_unique<QTranslator>();
  // English has a translation too: the plural forms of texts with a count.
  const bool known = IsLanguage(aCode);
  // Loading comes before the old translators are removed, so when the file of a known code fails
  // to load, the language in use stays as it was.
  if (known && !program->load(QString(":/i18n/%1_%2.qm").arg(aProgram, aCode))) return false;
  // Qt's own texts (the file dialogs, the help's headings) are optional: a
  // system without Qt's translations shows those in English.
  auto qt = std::make_unique<QTranslator>();
  const bool haveQt =
      known && aCode != "en" && qt->load("qtbase_" + aCode, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  // Translators are taken out of the application before they are destroyed and before the new ones
  // go in. An unknown code stops after this, leaving source texts and "en".
  if (installed.Program) QCoreApplication::removeTranslator(installed.Program.get());
  if (installed.Qt) QCoreApplication::removeTranslator(installed.Qt.get());
  installed.Program.reset();
  installed.Qt.reset();
  installed.Code = "en";
  if (!known) return false;
  // Qt searches the translator installed last first, so the program's own texts win over Qt's
  // where both have an entry.
  if (haveQt && QCoreApplication::installTranslator(qt.get())) installed.Qt = std::move(qt);
  if (QCoreApplication::installTranslator(program.get())) installed.Program = std::move(program);
  installed.Code = aCode;
  return true;
}

QString CurrentLanguage() { return Installed().Code; }

TLanguageMenu::TLanguageMenu(QString aProgram, TSettingsOpener aOpenSettings, QWidget* aParent)
    : QMenu(aParent), fProgram(std::move(aProgram)), fOpenSettings(std::move(aOpenSettings)) {
  // An action group is exclusive by default, so checking one entry unchecks the others.
  auto* group = new QActionGroup(this);
  fSystemAction = addAction(QString());
  fSystemAction->setCheckable(true);
  group->addAction(fSystemAction);
  connect(fSystemAction, &QAction::triggered, this, [this] { Choose({}); });
  addSeparator();
  for (const TLanguage& language : Languages) {
    QAction* action = addAction(QString::fromUtf8(language.NativeName));
    // Only the language entries carry data; UpdateChecks tells them from the system entry and the
    // separator by it.
    action->setData(QString(language.Code));
    action->setCheckable(true);
    group->addAction(action);
    connect(action, &QAction::triggered, this, [this, code = QString(language.Code)] { Choose(code); });
  }
  Retranslate();
  UpdateChecks();
}

void TLanguageMenu::Choose(const QString& aCode) {
  const std::unique_ptr<QSettings> settings = fOpenSettings();
  RememberLanguage(*settings, aCode);
  UseLanguage(fProgram, aCode.isEmpty() ? SystemLanguages().front() : aCode);
  UpdateChecks();
}

void TLanguageMenu::changeEvent(QEvent* aEvent) {
  if (aEvent->type() == QEvent::LanguageChange) Retranslate();
  QMenu::changeEvent(aEvent);
}

void TLanguageMenu::Retranslate() {
  // The title stays in English beside the translated one, so that a user
  // who cannot read the chosen language still finds the way back.
  const QString title = QCoreApplication::translate("Language", "Language");
  // In German, for example, a translated "Sprache" becomes "Sprache (Language)"; an untranslated
  // title is not doubled.
  setTitle(title == "Language" ? title : title + " (Language)");
  fSystemAction->setText(QCoreApplication::translate("Language", "System language"));
}

// The marks follow the stored choice, not CurrentLanguage: with nothing stored, "System language"
// is checked even while German is in use. setChecked does not emit triggered, so this never leads
// back into Choose.
void TLanguageMenu::UpdateChecks() {
  const QString remembered = RememberedLanguage(*fOpenSettings());
  fSystemAction->setChecked(remembered.isEmpty());
  for (QAction* action : actions())
    if (action->data().isValid()) action->setChecked(action->data().toString() == remembered);
}

}  // namespace vt
