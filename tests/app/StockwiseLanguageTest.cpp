// The calculator in the user's language: run with LANG=de_DE.UTF-8 and a
// settings folder of its own, as a German user starts it.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QtTest>
#include <fstream>
#include <memory>

#include <sys/stat.h>

#include "CellImage.h"
#include "Language.h"
#include "RunProcess.h"
#include "ScratchFolder.h"
#include "ShortcutLetters.h"
#include "SpinEdit.h"
#include "StockwiseUnit.h"

using namespace vt;

namespace {

// The house cell whose hint is aName in English.
int HouseCell(std::string_view aName) {
  for (int i = 0; i < HouseCellCount; i++)
    if (HouseCellName(i) == aName) return i;
  return -1;
}

QString Clipboard() { return QGuiApplication::clipboard()->text(); }

// Sets an environment variable for the programs a test starts, and puts it back.
class ScopedEnv {
public:
  ScopedEnv(const char* aName, const QByteArray& aValue) : fName(aName), fOld(qgetenv(aName)) {
    qputenv(aName, aValue);
  }
  ~ScopedEnv() { qputenv(fName, fOld); }

private:
  const char* fName;
  QByteArray fOld;
};

}  // namespace

class StockwiseLanguageTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TfrmStockwise> form;
  QStringList errors;

  // What main() does: the remembered language, else the system's.
  static void StartAsMainDoes() { UseLanguage("stockwise", StartLanguage(*OpenSettings())); }
  void ChooseLanguage(const QString& aCode) {
    form->mnuLanguage->Choose(aCode);
    QCoreApplication::processEvents();  // the language change is posted
  }

private slots:
  void initTestCase() { QVERIFY(qgetenv("LANG").startsWith("de_DE")); }

  void init() {
    OpenSettings()->clear();
    StartAsMainDoes();
    errors.clear();
    form = std::make_unique<TfrmStockwise>([this](const QString& aText) { errors << aText; });
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
  }
  void cleanup() {
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    form.reset();
    OpenSettings()->clear();
  }

  void matchLanguages_data() {
    QTest::addColumn<QStringList>("preferred");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("region") << QStringList{"de-DE", "de"} << QStringList{"de", "en"};
    QTest::newRow("POSIX name") << QStringList{"cs_CZ.UTF-8"} << QStringList{"cs", "en"};
    QTest::newRow("modifier") << QStringList{"nl_BE@euro"} << QStringList{"nl", "en"};
    QTest::newRow("unknown") << QStringList{"xx-YY"} << QStringList{"en"};
    QTest::newRow("C") << QStringList{"C"} << QStringList{"en"};
    QTest::newRow("none") << QStringList{} << QStringList{"en"};
    QTest::newRow("unknown, then known") << QStringList{"pt-BR", "pl-PL", "ru"} << QStringList{"pl", "ru", "en"};
    QTest::newRow("English first") << QStringList{"en-GB", "fr-FR"} << QStringList{"en", "fr"};
  }
  void matchLanguages() {
    QFETCH(QStringList, preferred);
    QFETCH(QStringList, codes);
    QCOMPARE(MatchLanguages(preferred), codes);
  }

  void rememberedLanguageWinsOverTheSystem() {
    QCOMPARE(StartLanguage(*OpenSettings()), QString("de"));
    RememberLanguage(*OpenSettings(), "pl");
    QCOMPARE(StartLanguage(*OpenSettings()), QString("pl"));
    // A value the program does not know (edited by hand, or from a newer
    // version) is ignored rather than leaving the program without a language.
    OpenSettings()->setValue("language", "xx");
    QCOMPARE(StartLanguage(*OpenSettings()), QString("de"));
  }

  void germanLocaleGivesAGermanWindowWithTheSameCaption() {
    QCOMPARE(CurrentLanguage(), QString("de"));
    QCOMPARE(form->PageControl1->tabText(0), QString("Gebäude"));
    QCOMPARE(form->PageControl1->tabText(1), QString("Einheiten"));
    QCOMPARE(form->grbStorehouse->title(), QString("Lagerhaus"));
    QCOMPARE(form->pnlHouse[HouseCell("Bakery")]->toolTip(), QString("Bäckerei"));
    QCOMPARE(form->imgStorehouseResource[sc_Stone]->toolTip(), QString("Stein"));
    QCOMPARE(form->lblTypeHouse[0]->text(), QString("Typ: 0"));
    QCOMPARE(form->actSavePlan->text(), QString("Plan speichern…"));
    QCOMPARE(form->windowTitle(), QString("Stock Wise (r8166) Beta " PROJECT_VERSION_TEXT));
    // The copied totals stay English: scripts read them.
    TypeInto(form->speCountHouse[0], "2");
    form->actCopyTotals->trigger();
    QCOMPARE(Clipboard(), QString("Stone\t6\nTimber\t8\n"));
  }

  // Every language's window, through the menu: counts, totals and the copied
  // text stay; a plan saved in one language opens in another.
  void switchingLanguageKeepsCountsAndTotals() {
    TypeInto(form->speCountHouse[3], "7");
    form->PageControl1->setCurrentIndex(UnitPage);
    TypeInto(form->speCountUnit_1[16], "5");
    const TStockwisePlan typed = form->CurrentPlan();
    QStringList totals;
    for (const QLabel* label : form->lblCountStorehouseResource) totals << label->text();
    form->actCopyTotals->trigger();
    const QString copied = Clipboard();
    fixtures::ScratchFolder folder;
    QVERIFY(form->SavePlan(folder / "plan.json"));

    const QStringList tabs = {"Houses", "Gebäude", "Budynki", "Здания", "Budovy", "Bâtiments", "Gebouwen"};
    for (size_t l = 0; l < Languages.size(); l++) {
      const QString code = Languages[l].Code;
      ChooseLanguage(code);
      QCOMPARE(CurrentLanguage(), code);
      QCOMPARE(OpenSettings()->value("language").toString(), code);
      QCOMPARE(form->PageControl1->tabText(HousePage), tabs[int(l)]);
      QCOMPARE(form->CurrentPlan().Houses, typed.Houses);
      QCOMPARE(form->CurrentPlan().Units, typed.Units);
      QStringList now;
      for (const QLabel* label : form->lblCountStorehouseResource) now << label->text();
      QCOMPARE(now, totals);
      QCOMPARE(form->PageControl1->currentIndex(), UnitPage);
      form->actCopyTotals->trigger();
      QCOMPARE(Clipboard(), copied);
      form->ResetCounts();
      QVERIFY(form->OpenPlan(folder / "plan.json"));
      QCOMPARE(form->CurrentPlan().Units, typed.Units);
    }
    // Back to the system's language, which is no longer remembered.
    ChooseLanguage({});
    QCOMPARE(CurrentLanguage(), QString("de"));
    QVERIFY(!OpenSettings()->contains("language"));
    QCOMPARE(form->PageControl1->tabText(HousePage), QString("Gebäude"));
  }

  // The reason in the user's language, its values and the file name as they
  // were, even where they look like a placeholder.
  void planErrorsSpeakTheLanguage() {
    fixtures::ScratchFolder folder;
    const std::filesystem::path file = folder / "bad%2.json";
    std::string houses = "[\"%2\"";
    for (int i = 1; i < HouseCellCount; i++) houses += ",0";
    std::ofstream(file) << R"({"format":"stockwise-plan","version":1,"houses":)" << houses << "]}";
    QVERIFY(!form->OpenPlan(file));
    QCOMPARE(errors, QStringList{"Der Plan " + QString::fromStdString(file.string()) +
                                 " kann nicht geöffnet werden: „houses“: Zahl Nr. 1 ist \"%2\", keine ganze Zahl von 0 "
                                 "bis 100."});
    errors.clear();
  }

  // A plan with the wrong number of counts, in each language: the count
  // takes the plural form it needs, as a native speaker writes it.
  void planCountsTakeTheirPluralForm_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("reason");
    const std::pair<const char*, std::array<const char*, 4>> rows[] = {
        {"en",
         {"\"units\" holds 1 count instead of 28", "\"units\" holds 2 counts instead of 28",
          "\"units\" holds 5 counts instead of 28", "\"units\" holds 22 counts instead of 28"}},
        {"de",
         {"„units“ enthält 1 Zahl statt 28", "„units“ enthält 2 Zahlen statt 28", "„units“ enthält 5 Zahlen statt 28",
          "„units“ enthält 22 Zahlen statt 28"}},
        {"pl",
         {"„units” zawiera 1 liczbę zamiast 28", "„units” zawiera 2 liczby zamiast 28",
          "„units” zawiera 5 liczb zamiast 28", "„units” zawiera 22 liczby zamiast 28"}},
        {"ru",
         {"«units» содержит 1 число вместо 28", "«units» содержит 2 числа вместо 28",
          "«units» содержит 5 чисел вместо 28", "«units» содержит 22 числа вместо 28"}},
        {"cs",
         {"„units“ obsahuje 1 číslo místo 28", "„units“ obsahuje 2 čísla místo 28", "„units“ obsahuje 5 čísel místo 28",
          "„units“ obsahuje 22 čísel místo 28"}},
        {"fr",
         {"«\u00a0units\u00a0» contient 1 quantité au lieu de 28",
          "«\u00a0units\u00a0» contient 2 quantités au lieu de 28",
          "«\u00a0units\u00a0» contient 5 quantités au lieu de 28",
          "«\u00a0units\u00a0» contient 22 quantités au lieu de 28"}},
        {"nl",
         {"‘units’ bevat 1 getal in plaats van 28", "‘units’ bevat 2 getallen in plaats van 28",
          "‘units’ bevat 5 getallen in plaats van 28", "‘units’ bevat 22 getallen in plaats van 28"}},
    };
    for (const auto& [language, reasons] : rows)
      for (size_t i = 0; i < reasons.size(); i++) {
        const int count = std::array{1, 2, 5, 22}[i];
        QTest::addRow("%s %d", language, count) << language << count << QString::fromUtf8(reasons[i]);
      }
  }
  void planCountsTakeTheirPluralForm() {
    QFETCH(QString, language);
    QFETCH(int, count);
    QFETCH(QString, reason);
    QVERIFY(UseLanguage("stockwise", language));
    auto zeros = [](int aCount) {
      std::string list = "[0";
      for (int i = 1; i < aCount; i++) list += ",0";
      return list + "]";
    };
    const EPlanError error = [&] {
      try {
        PlanFromJson(R"({"format":"stockwise-plan","version":1,"houses":)" + zeros(HouseCellCount) + R"(,"units":)" +
                     zeros(count) + "}");
      } catch (const EPlanError& e) {
        return e;
      }
      return EPlanError("no error");
    }();
    QCOMPARE(TfrmStockwise::PlanErrorText(error), reason);
    StartAsMainDoes();
  }

  // Alt+letter reaches one entry of the context menu and its submenus, in
  // every language.
  void noTwoShortcutsShareALetterInAnyLanguage() {
    for (const TLanguage& language : Languages) {
      QVERIFY(UseLanguage("stockwise", language.Code));
      QCoreApplication::processEvents();
      QList<QStringList> scopes{{form->PageControl1->tabText(HousePage), form->PageControl1->tabText(UnitPage),
                                 form->grbStorehouse->title()}};
      QStringList menu;
      for (const QAction* action : form->actions())
        if (!action->isSeparator()) menu << action->text();
      scopes << menu;
      fixtures::CollectMenuScopes(form->actions(), scopes);
      QCOMPARE(scopes.size(), 3);
      for (const QStringList& scope : scopes)
        QVERIFY2(fixtures::ShortcutClashes(scope).isEmpty(),
                 qPrintable(QString(language.Code) + ": " + fixtures::ShortcutClashes(scope).join("; ")));
    }
    StartAsMainDoes();
    QCoreApplication::processEvents();
  }

  void helpFollowsTheLocale() {
    const auto help = vttest::RunProcess(STOCKWISE_PATH, {"--help"});
    QCOMPARE(help.exitCode, 0);
    QVERIFY2(QString::fromStdString(help.out).contains("Zeigt diese Hilfe."), help.out.c_str());
    QVERIFY(QString::fromStdString(help.out).startsWith("Aufruf: stockwise"));
    {
      const ScopedEnv unknown("LANG", "xx_YY.UTF-8");
      const auto english = vttest::RunProcess(STOCKWISE_PATH, {"--help"});
      QCOMPARE(english.exitCode, 0);
      QVERIFY2(QString::fromStdString(english.out).startsWith("Usage: stockwise [options] [PLAN]\nHow many wares"),
               english.out.c_str());
    }
    // The language chosen in the window wins over the locale.
    RememberLanguage(*OpenSettings(), "fr");
    const auto french = vttest::RunProcess(STOCKWISE_PATH, {"--help"});
    QVERIFY2(QString::fromStdString(french.out).contains("Affiche cette aide."), french.out.c_str());
    const auto version = vttest::RunProcess(STOCKWISE_PATH, {"--version"});
    QCOMPARE(version.out, std::string("stockwise ") + PROJECT_VERSION_TEXT + "\n");
  }

  // Settings that are not a regular file (a FIFO, whose reading never ends)
  // are left alone with a warning in the user's language: the program
  // starts, and what is chosen holds for the run without touching them.
  void settingsThatAreNotARegularFileAreLeftAlone() {
    fixtures::ScratchFolder config;
    const std::filesystem::path settings = config / "stockwise" / "stockwise.conf";
    std::filesystem::create_directories(settings.parent_path());
    QCOMPARE(mkfifo(settings.c_str(), 0600), 0);
    const ScopedEnv configHome("XDG_CONFIG_HOME", QByteArray::fromStdString(config.Path().string()));
    // A start that hangs is ended with status 124.
    const auto version = vttest::RunProcess("/usr/bin/timeout", {"60", STOCKWISE_PATH, "--version"});
    QCOMPARE(version.exitCode, 0);
    QCOMPARE(version.out, std::string("stockwise ") + PROJECT_VERSION_TEXT + "\n");
    QVERIFY2(QString::fromStdString(version.err)
                 .contains(QString::fromStdString("stockwise: " + settings.string() + " ist keine reguläre Datei")),
             version.err.c_str());

    TfrmStockwise window([this](const QString& aText) { errors << aText; });
    QCOMPARE(window.speCountHouse.size(), size_t(HouseCellCount));
    RememberLanguage(*OpenSettings(), "pl");
    QCOMPARE(StartLanguage(*OpenSettings()), QString("pl"));
    QVERIFY(std::filesystem::is_fifo(settings));
  }

private:
  static void TypeInto(TSpinEdit* aEdit, const QString& aText) {
    aEdit->setFocus();
    QTest::keyClick(aEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(aEdit, Qt::Key_Delete);
    QTest::keyClicks(aEdit, aText);
  }
};

QTEST_MAIN(StockwiseLanguageTest)
#include "StockwiseLanguageTest.moc"
