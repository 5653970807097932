/*
 * Checks the base data of a document: its construction from creation options, its four language
 * settings and the language module tied to the current one. Tests build their object from
 * opzioni(), change one setting at a time and confirm that the others keep their value. The
 * translation state lives in the LanguageDll singleton, which is released around each test, so a
 * test that needs German calls loadGerman() itself. The compiled translation file is made once, in
 * initTestCase(), and stays in a temporary folder for the whole run.
 */
#include "base/document/datibasecartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "devtools/testregistry.h"
#include "system/cdecimal.h"
#include "system/hashcalcola.h"
#include "system/langmodule.h"
#include "system/languagedll.h"
#include "tests/support/translationfiles.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Sets no document type, which is why constructionFromOptions() expects a type without numbers.
// The country and decimals are unusual enough to show that they were carried over and not
// defaulted.
OpzioniCreaCartella opzioni(const QString& lingua)
{
    OpzioniCreaCartella o;
    o.decimaliImporto = 3;
    o.tipoArrotondamento = 1;
    o.nazioneNr = 756;
    o.lingua = QLocale(lingua);
    return o;
}

} // namespace

class DatiBaseCartellaTest : public QObject
{
    Q_OBJECT

private:
    void loadGerman();
    // Holds the compiled German file that loadGerman() opens by path, so it must outlive every
    // test that loads it.
    std::unique_ptr<QTemporaryDir> m_dir;

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void constructionFromOptions();
    void languageModuleFollowsTranslations();
    void roundingTakenAsGiven_data();
    void roundingTakenAsGiven();
    void languagesById();
    void currentLanguageKeepsItsModule();
    void copySharesModule();
};

// Has to run inside a test, because init() drops whatever was loaded before. An object picks its
// module when it is built or when its current language is set, so load first and build afterwards.
void DatiBaseCartellaTest::loadGerman()
{
    QVERIFY(LanguageDll::GetInstance()->LoadTranslator(
        m_dir->filePath(QStringLiteral("kiv8000de.qm"))));
}

void DatiBaseCartellaTest::initTestCase()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // An empty result means that compilation failed. The module is declared as de_DE, the name
    // that later tests read back through LocaleName().
    QVERIFY(!compileTranslation(m_dir->path(), QStringLiteral("kiv8000de"), QStringLiteral("de_DE"),
        tsModuleInfo(QStringLiteral("de_DE"), QString()))
                 .isEmpty());
}

void DatiBaseCartellaTest::init()
{
    // A German module left by an earlier test would break languageModuleFollowsTranslations(),
    // whose first half relies on none being loaded.
    LanguageDll::ReleaseInstance();
}

void DatiBaseCartellaTest::cleanup()
{
    LanguageDll::ReleaseInstance();
}

void DatiBaseCartellaTest::constructionFromOptions()
{
    const DatiBaseCartella dati(opzioni(QStringLiteral("de_CH")));
    // The selection value joins group, number and version with dots, as in 100.110.100; with no
    // type set only the two dots remain.
    QCOMPARE(dati.GetTipo().GetSelectionValue(), QStringLiteral(".."));
    QCOMPARE(dati.GetArrotondaImporto(), CArrotonda(3, 1));
    QCOMPARE(dati.nazioneNr, 756);
    // Compared with both the fixed algorithm and the program's default, so changing the default
    // alone makes this test fail.
    QCOMPARE(dati.hashMethod, int(QCryptographicHash::Sha256));
    QCOMPARE(dati.hashMethod, int(HashCalcola::DefaultAlgorithm()));
    QCOMPARE(dati.lastPage, 0);
    QCOMPARE(dati.nuovoNumero, 0);
    QCOMPARE(dati.stileDefault, 0);
    QVERIFY(dati.password.isEmpty());
    QVERIFY(dati.intestazione1.isEmpty());
    QVERIFY(dati.intestazione2.isEmpty());
    QVERIFY(dati.proprietaAddons.isEmpty());
    QVERIFY(dati.indirizzo.city.isEmpty());
    QCOMPARE(dati.ccVarLibereChiave.QueryMaxNcdUsed(), 0);
    QCOMPARE(dati.ccVarLibereValore.QueryMaxNcdUsed(), 0);
    QCOMPARE(dati.ccPrefVisualizza.QueryMaxNcdUsed(), 0);
    QVERIFY(!dati.marksDefinition.exists(1));
    // The single language option feeds the current, creation and desired creation languages. The
    // format language does not follow it and starts as the application's default locale.
    QCOMPARE(dati.LangCurrent().name(), QStringLiteral("de_CH"));
    QCOMPARE(dati.LangCreation().name(), QStringLiteral("de_CH"));
    QCOMPARE(dati.LangCreationDesiderata().name(), QStringLiteral("de_CH"));
    QCOMPARE(dati.LangFormat(), QLocale());
}

void DatiBaseCartellaTest::languageModuleFollowsTranslations()
{
    // Without a German translation the built-in language serves.
    {
        // Built and destroyed before German is loaded, so this object shows the fallback; the one
        // built after loading shows the match.
        const DatiBaseCartella dati(opzioni(QStringLiteral("de_CH")));
        QVERIFY(dati.LangModuleCurrent());
        QCOMPARE(dati.LangModuleCurrent(), LanguageDll::GetInstance()->GetSourceCodeLanguage());
        QCOMPARE(dati.LangCurrent().name(), QStringLiteral("de_CH"));
    }
    loadGerman();
    const DatiBaseCartella dati(opzioni(QStringLiteral("de_CH")));
    QVERIFY(dati.LangModuleCurrent());
    // The module is matched by language: de_CH has no translation of its own and is served by
    // de_DE. The locale itself is not replaced and still reads de_CH.
    QCOMPARE(dati.LangModuleCurrent()->LocaleName(), QStringLiteral("de_DE"));
    QCOMPARE(dati.LangCurrent().name(), QStringLiteral("de_CH"));
}

void DatiBaseCartellaTest::roundingTakenAsGiven_data()
{
    QTest::addColumn<int>("decimali");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("rounded");

    // Each row rounds 12.345. Two decimals with type 1 give 12.35, while -1, 34 and 99 decimals
    // give 12, the same as zero decimals. Types 7 and -1 with four decimals still yield a number,
    // padded to 12.3450.
    QTest::newRow("valid") << 0 << 0 << "12";
    QTest::newRow("two") << 2 << 1 << "12.35";
    QTest::newRow("negative decimals") << -1 << 2 << "12";
    QTest::newRow("too many decimals") << 34 << 1 << "12";
    QTest::newRow("far too many decimals") << 99 << 1 << "12";
    QTest::newRow("unknown type") << 4 << 7 << "12.3450";
    QTest::newRow("negative type") << 4 << -1 << "12.3450";
}

// Decimals and round type come from the options as they are; a count no
// amount can hold rounds as none, so amounts stay numbers.
void DatiBaseCartellaTest::roundingTakenAsGiven()
{
    QFETCH(int, decimali);
    QFETCH(int, tipo);
    QFETCH(QString, rounded);

    OpzioniCreaCartella o = opzioni(QStringLiteral("en_US"));
    o.decimaliImporto = decimali;
    o.tipoArrotondamento = tipo;
    const DatiBaseCartella dati(o);
    // Built from the same raw pair as the options, for instance 99 and 1; how an odd count acts is
    // seen only in the rounding below.
    QCOMPARE(dati.GetArrotondaImporto(), CArrotonda(decimali, tipo));
    QCOMPARE(CDecimal(QStringLiteral("12.345")).Arrotonda(dati.GetArrotondaImporto())
                 .GetAsQString(false),
        rounded);
}

void DatiBaseCartellaTest::languagesById()
{
    DatiBaseCartella dati(opzioni(QStringLiteral("de_CH")));
    // Kept to prove that setting the desired creation language does not move the actual one.
    const int creation = dati.LangIdCreation();
    QCOMPARE(creation, LanguageDll::LocaleToLangId(QLocale(QStringLiteral("de_CH"))));

    dati.SetLangCreationDesiderata(1034);
    QCOMPARE(dati.LangIdCreationDesiderata(), 1034);
    QCOMPARE(dati.LangCreationDesiderata(), QLocale(QLocale::Spanish, QLocale::Spain));
    QCOMPARE(dati.LangIdCreation(), creation);
    QCOMPARE(dati.LangCurrent().name(), QStringLiteral("de_CH"));

    // The reverse direction: the creation language changes while the desired one stays at 1034.
    dati.SetLangCreation(2058);
    QCOMPARE(dati.LangIdCreation(), 2058);
    QCOMPARE(dati.LangIdCreationDesiderata(), 1034);

    dati.SetLangCurrent(9);
    QCOMPARE(dati.LangIdCurrent(), 9);
    QCOMPARE(dati.LangIdCreation(), 2058);

    dati.SetLangFormat(QLocale(QStringLiteral("fr_CH")));
    QCOMPARE(dati.LangFormat().name(), QStringLiteral("fr_CH"));
    QCOMPARE(dati.LangIdCurrent(), 9);
}

void DatiBaseCartellaTest::currentLanguageKeepsItsModule()
{
    loadGerman();
    LanguageDll* dll = LanguageDll::GetInstance();
    // German is loaded but does not match en_US, so the source code language serves.
    DatiBaseCartella dati(opzioni(QStringLiteral("en_US")));
    QCOMPARE(dati.LangModuleCurrent(), dll->GetSourceCodeLanguage());

    dati.SetLangCurrent(7);
    QCOMPARE(dati.LangCurrent().language(), QLocale::German);
    QCOMPARE(dati.LangModuleCurrent()->LocaleName(), QStringLiteral("de_DE"));

    // Coming from German, a language without a translation must drop the German module and return
    // to the built-in one.
    dati.SetLangCurrent(QLocale(QStringLiteral("fr_FR")));
    QCOMPARE(dati.LangModuleCurrent(), dll->GetSourceCodeLanguage());

    // An id that no language has: the locale it maps to, with that locale's module.
    dati.SetLangCurrent(999);
    QCOMPARE(dati.LangCurrent(), LanguageDll::LocaleFromLangId(999));
    QCOMPARE(dati.LangModuleCurrent(), dll->GetLanguage(LanguageDll::LocaleFromLangId(999)));
    QVERIFY(dati.LangModuleCurrent());

    // Only the current language has a module.
    dati.SetLangCreation(7);
    dati.SetLangCreationDesiderata(7);
    // Id 7 selected the German module when set as current language; set as creation language it
    // leaves the module alone.
    QCOMPARE(dati.LangModuleCurrent(), dll->GetLanguage(LanguageDll::LocaleFromLangId(999)));
}

void DatiBaseCartellaTest::copySharesModule()
{
    loadGerman();
    // German gives the source a module other than the built-in one, so a copy that lost it would
    // be noticed.
    DatiBaseCartella dati(opzioni(QStringLiteral("de_DE")));
    dati.intestazione1 = QStringLiteral("Company");
    dati.indirizzo.city = QStringLiteral("Lugano");
    dati.ccVarLibereValore.CampoDatiSet(3, QStringLiteral("x"));

    DatiBaseCartella copia(dati);
    QCOMPARE(copia.LangModuleCurrent(), dati.LangModuleCurrent());
    QCOMPARE(copia.intestazione1, QStringLiteral("Company"));
    QCOMPARE(copia.indirizzo.city, QStringLiteral("Lugano"));
    QCOMPARE(copia.ccVarLibereValore.CampoDatiGetString(3), QStringLiteral("x"));

    // Changing the copy leaves the source alone.
    copia.SetLangCurrent(QLocale(QStringLiteral("en_US")));
    copia.indirizzo.city.clear();
    QCOMPARE(dati.LangModuleCurrent()->LocaleName(), QStringLiteral("de_DE"));
    QCOMPARE(dati.indirizzo.city, QStringLiteral("Lugano"));

    // Starts with another language and module, so the assignment has to replace both.
    DatiBaseCartella assegnata(opzioni(QStringLiteral("en_US")));
    assegnata = dati;
    QCOMPARE(assegnata.LangModuleCurrent(), dati.LangModuleCurrent());
    QCOMPARE(assegnata.LangCurrent(), dati.LangCurrent());
}

KIVARA_REGISTER_TEST(DatiBaseCartellaTest)

#include "tst_datibasecartella.moc"
