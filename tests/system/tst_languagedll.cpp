/*
 * Tests LanguageDll and its LangModule entries against small .qm files that are compiled once,
 * before the first test, into a temporary folder. The registry is a process-wide singleton, so it
 * is released before and after each test function and each data row; a test then loads the files
 * it needs into a registry that holds only the source-code module. Lookups are checked in two
 * ways: on a module directly, and through QCoreApplication, which shows what activation has
 * installed. The default QLocale is the other shared state, and some tests change it.
 */
#include "devtools/testregistry.h"
#include "system/langmodule.h"
#include "system/languagedll.h"
#include "tests/support/translationfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Returns the locale name of the module, or "null" for none.
QString moduleName(const LangModule* module)
{
    // A module without locale information has an empty LocaleName, so the word "null" keeps "no
    // module found" apart from "module without a name" in the tables.
    return module ? module->LocaleName() : QStringLiteral("null");
}

// Sees only translators installed in the application. Qt hands back the source text when none of
// them has the entry, so getting "Open" for "Open" means that nothing installed translates it.
QString appTranslate(const char* context, const char* source)
{
    return QCoreApplication::translate(context, source);
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data only
// fills the table for the slot of the same name, which then runs once per row, with init and
// cleanup around each row.
class LanguageDllTest : public QObject
{
    Q_OBJECT

private:
    // Gives the full path, which is also the string a loaded module reports as its Id. The file
    // need not exist; loadFailures relies on that. Valid only between initTestCase and
    // cleanupTestCase, while m_dir is set.
    QString qm(const QString& name) const { return m_dir->filePath(name + QStringLiteral(".qm")); }

    // Owns the folder with the compiled files. Held by pointer so that the folder can be created
    // and removed at fixed points of the run instead of with the test object.
    std::unique_ptr<QTemporaryDir> m_dir;

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void sourceCodeModule();
    void moduleInfoFromFile();
    void loadFailures();
    void translate_data();
    void translate();
    void countMarkersUseDefaultLocale();
    void translateQtText_data();
    void translateQtText();
    void languageForLocale_data();
    void languageForLocale();
    void cLocaleStandsForSystemLocale();
    void defaultLanguage();
    void activation();
    void activationByIndexAndId();
    void releaseRemovesTranslations();
    void localeFromLangId_data();
    void localeFromLangId();
    void localeToLangId_data();
    void localeToLangId();
};

// QVERIFY returns from the function at the first failure, and Qt Test then skips the test
// functions, so none of them runs on a half-built folder. An empty result from compileTranslation
// counts as failure.
void LanguageDllTest::initTestCase()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    const QString dir = m_dir->path();
    const QString ctx = QStringLiteral("Ctx");

    // The information entries (locale, Qt file name, language name) and the ordinary messages
    // share one list and end up in one .qm file. moduleInfoFromFile reads the former back.
    QVector<TsMessage> it = tsModuleInfo(
        QStringLiteral("it_IT"), QStringLiteral("qt_it.qm"), QStringLiteral("Italiano"));
    it.append({ ctx, QStringLiteral("Open"), {}, { QStringLiteral("Apri") } });
    // Same context and source as the entry above, so only the comment separates the two. The
    // different Italian texts show which one a lookup found.
    it.append({ ctx, QStringLiteral("Open"), QStringLiteral("verb on a door"),
        { QStringLiteral("Aprire") } });
    // Entries with the trailing true hold two forms. Italian takes the first for 1 and the second
    // for other counts, including 0.
    it.append({ ctx, QStringLiteral("%n rows"), {},
        { QStringLiteral("%n riga"), QStringLiteral("%n righe") }, true });
    it.append({ ctx, QStringLiteral("%Ln items"), {},
        { QStringLiteral("%Ln elemento"), QStringLiteral("%Ln elementi") }, true });
    // Holds percent signs that are no count markers; they must survive a lookup that passes a
    // count.
    it.append({ ctx, QStringLiteral("Saved %1"), {}, { QStringLiteral("Salvato 100% di %1") } });
    // The Qt file compiled next has the same entry with a plain "Chiudi". The longer text here
    // reveals when the main file answered instead.
    it.append({ QStringLiteral("QPlatformTheme"), QStringLiteral("Close"), {},
        { QStringLiteral("Chiudi (principale)") } });
    QVERIFY(!compileTranslation(dir, QStringLiteral("kiv8000it"), QStringLiteral("it_IT"), it)
                 .isEmpty());
    QVERIFY(!compileTranslation(dir, QStringLiteral("qt_it"), QStringLiteral("it_IT"),
        { { QStringLiteral("QPlatformTheme"), QStringLiteral("Cancel"), {},
              { QStringLiteral("Annulla") } },
            { QStringLiteral("QPlatformTheme"), QStringLiteral("Close"), {},
                { QStringLiteral("Chiudi") } } })
                 .isEmpty());

    // German for Switzerland and Germany; the Swiss file names a Qt file that is missing.
    QVector<TsMessage> deCh = tsModuleInfo(QStringLiteral("de_CH"), QStringLiteral("qt_xx.qm"));
    deCh.append({ ctx, QStringLiteral("Open"), {}, { QStringLiteral("Oeffnen") } });
    // Puts a Qt text into the main file itself, so that there is something to fall back on when
    // qt_xx.qm cannot be found.
    deCh.append({ QStringLiteral("QPlatformTheme"), QStringLiteral("Cancel"), {},
        { QStringLiteral("Abbrechen (CH)") } });
    QVERIFY(!compileTranslation(dir, QStringLiteral("kiv8000dech"), QStringLiteral("de_CH"), deCh)
                 .isEmpty());
    QVector<TsMessage> de = tsModuleInfo(QStringLiteral("de_DE"), QString());
    de.append({ ctx, QStringLiteral("Open"), {}, { QStringLiteral("Öffnen") } });
    QVERIFY(!compileTranslation(dir, QStringLiteral("kiv8000de"), QStringLiteral("de_DE"), de)
                 .isEmpty());

    // French names its Qt file in a folder below its own; a file of the same
    // name beside it is another one.
    QVERIFY(QDir(dir).mkpath(QStringLiteral("sub")));
    // The name "sub/qt_fr.qm" is relative to the folder of kiv8000fr.qm. The suffixes "(sub)" and
    // "(beside)" in the two Qt files tell which of them was opened.
    QVERIFY(!compileTranslation(dir, QStringLiteral("kiv8000fr"), QStringLiteral("fr_FR"),
        tsModuleInfo(QStringLiteral("fr_FR"), QStringLiteral("sub/qt_fr.qm")))
                 .isEmpty());
    QVERIFY(!compileTranslation(QDir(dir).filePath(QStringLiteral("sub")), QStringLiteral("qt_fr"),
        QStringLiteral("fr_FR"),
        { { QStringLiteral("QPlatformTheme"), QStringLiteral("Cancel"), {},
            { QStringLiteral("Annuler (sub)") } } })
                 .isEmpty());
    QVERIFY(!compileTranslation(dir, QStringLiteral("qt_fr"), QStringLiteral("fr_FR"),
        { { QStringLiteral("QPlatformTheme"), QStringLiteral("Cancel"), {},
            { QStringLiteral("Annuler (beside)") } } })
                 .isEmpty());

    // A file that says nothing about its language.
    QVERIFY(!compileTranslation(dir, QStringLiteral("kiv8000bare"), QStringLiteral("fr_FR"),
        { { ctx, QStringLiteral("Open"), {}, { QStringLiteral("Ouvrir") } } })
                 .isEmpty());

    // Has the same locale as the built-in source-code module, so only the language name "English
    // (file)" tells the two apart.
    QVERIFY(!compileTranslation(dir, QStringLiteral("kiv8000en"), QStringLiteral("en_US"),
        tsModuleInfo(QStringLiteral("en_US"), QString(), QStringLiteral("English (file)")))
                 .isEmpty());

    // The local QFile flushes and closes when this function returns, so the bytes are on disk
    // before a test tries to load them.
    QFile garbage(m_dir->filePath(QStringLiteral("garbage.qm")));
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    garbage.write("this is not a translation file");
}

void LanguageDllTest::init()
{
    // Released here as well as in cleanup, so that the first test does not depend on whether an
    // instance already exists.
    LanguageDll::ReleaseInstance();
}

// Runs also after a test that left early through a failed check, which is why the tests do not
// restore shared state themselves.
void LanguageDllTest::cleanup()
{
    LanguageDll::ReleaseInstance();
    // Sets C, not the locale the process started with. Tests whose result depends on a particular
    // default locale set it themselves.
    QLocale::setDefault(QLocale::c());
}

void LanguageDllTest::cleanupTestCase()
{
    // Destroying the QTemporaryDir deletes the folder and its files. The last cleanup has already
    // released the registry that loaded them.
    m_dir.reset();
}

void LanguageDllTest::sourceCodeModule()
{
    // The first GetInstance creates the registry with its source-code module already active; later
    // calls return the same object.
    LanguageDll* dll = LanguageDll::GetInstance();
    QCOMPARE(LanguageDll::GetInstance(), dll);
    LangModule* source = dll->GetSourceCodeLanguage();
    QVERIFY(source);
    QCOMPARE(dll->LanguagesList(), QList<LangModule*>() << source);
    QCOMPARE(dll->GetActiveLanguageModule(), source);
    // The empty Id is the key by which activationByIndexAndId returns to the source-code module.
    QCOMPARE(source->Id(), QString());
    QCOMPARE(source->Locale(), QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(source->LocaleName(), QStringLiteral("en_US"));
    QCOMPARE(source->Language(), QStringLiteral("English"));
    QCOMPARE(source->LanguageEnglishName(), QStringLiteral("English"));
    QCOMPARE(source->LanguageAbbreviation(), QStringLiteral("enu"));
    QCOMPARE(source->QtTranslationFile(), QStringLiteral("qt_en.qm"));
    QCOMPARE(source->Version(), QStringLiteral("7.0.0.0"));
    QCOMPARE(source->translate("Ctx", "Open", nullptr), QStringLiteral("Open"));
    // Guards the decoding of source text as UTF-8. Read as Latin-1, the two non-ASCII letters
    // would come back as four characters.
    QCOMPARE(source->translate("Ctx", "Grüße", nullptr), QStringLiteral("Grüße"));
}

void LanguageDllTest::moduleInfoFromFile()
{
    LanguageDll* dll = LanguageDll::GetInstance();
    QVERIFY(dll->LoadTranslator(qm(QStringLiteral("kiv8000it"))));
    QVERIFY(dll->LoadTranslator(qm(QStringLiteral("kiv8000bare"))));
    // Loaded modules stand in load order and the source-code module stays last, giving Italian,
    // bare, source. Other tests rely on this when they take first() or at(0) for the file they
    // loaded.
    const QList<LangModule*> list = dll->LanguagesList();
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.last(), dll->GetSourceCodeLanguage());

    const LangModule* it = list.at(0);
    QCOMPARE(it->Id(), qm(QStringLiteral("kiv8000it")));
    QCOMPARE(it->LocaleName(), QStringLiteral("it_IT"));
    QCOMPARE(it->Locale(), QLocale(QLocale::Italian, QLocale::Italy));
    QCOMPARE(it->Language(), QStringLiteral("Italiano"));
    QCOMPARE(it->QtTranslationFile(), QStringLiteral("qt_it.qm"));
    // Entries the file lacks are not filled in from the English defaults.
    QCOMPARE(it->Version(), QString());
    QCOMPARE(it->LanguageAbbreviation(), QString());

    // The file was compiled with fr_FR, yet the module reports no locale: only the information
    // entries count. Lacking them does not stop the file from loading or translating.
    const LangModule* bare = list.at(1);
    QCOMPARE(bare->LocaleName(), QString());
    QCOMPARE(bare->Locale(), QLocale::c());
    QCOMPARE(bare->translate("Ctx", "Open", nullptr), QStringLiteral("Ouvrir"));
}

void LanguageDllTest::loadFailures()
{
    LanguageDll* dll = LanguageDll::GetInstance();
    // A missing file, a file of another format and a null path are all refused. The list size of 1
    // afterwards shows that a failed load leaves no entry behind.
    QVERIFY(!dll->LoadTranslator(qm(QStringLiteral("missing"))));
    QVERIFY(!dll->LoadTranslator(m_dir->filePath(QStringLiteral("garbage.qm"))));
    QVERIFY(!dll->LoadTranslator(QString()));
    QCOMPARE(dll->LanguagesList().size(), 1);

    // The same file twice gives two modules.
    QVERIFY(dll->LoadTranslator(qm(QStringLiteral("kiv8000de"))));
    QVERIFY(dll->LoadTranslator(qm(QStringLiteral("kiv8000de"))));
    const QList<LangModule*> list = dll->LanguagesList();
    QCOMPARE(list.size(), 3);
    // Two separate objects share one Id, so an Id names a file and is not a unique key for a
    // module.
    QVERIFY(list.at(0) != list.at(1));
    QCOMPARE(list.at(0)->Id(), list.at(1)->Id());
}

void LanguageDllTest::translate_data()
{
    // The column italian is what the loaded module must return, sourceModule what the built-in one
    // must return for the same arguments. A count of -1 stands for no count.
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("italian");
    QTest::addColumn<QString>("sourceModule");

    // Null, not merely empty: translate() turns a null comment into a nullptr argument, whereas an
    // empty one would be passed as a pointer to an empty string.
    const QString none;
    QTest::newRow("translated") << "Ctx"
                                << "Open" << none << -1 << "Apri"
                                << "Open";
    QTest::newRow("comment is part of the key") << "Ctx"
                                                << "Open"
                                                << "verb on a door" << -1 << "Aprire"
                                                << "Open";
    // The translator falls back on the entry without comment.
    QTest::newRow("unknown comment") << "Ctx"
                                     << "Open"
                                     << "other" << -1 << "Apri"
                                     << "Open";
    // An unknown context or text is no error; both modules give the source text back.
    QTest::newRow("unknown context") << "Other"
                                     << "Open" << none << -1 << "Open"
                                     << "Open";
    QTest::newRow("missing text") << "Ctx"
                                  << "Print" << none << -1 << "Print"
                                  << "Print";
    // The source-code module has no plural forms and only fills in the number, hence "1 rows"
    // beside the Italian "1 riga".
    QTest::newRow("singular") << "Ctx"
                              << "%n rows" << none << 1 << "1 riga"
                              << "1 rows";
    QTest::newRow("plural") << "Ctx"
                            << "%n rows" << none << 3 << "3 righe"
                            << "3 rows";
    QTest::newRow("zero count") << "Ctx"
                                << "%n rows" << none << 0 << "0 righe"
                                << "0 rows";
    // Without a count the first form is used and its marker is left in place.
    QTest::newRow("no count keeps marker") << "Ctx"
                                           << "%n rows" << none << -1 << "%n riga"
                                           << "%n rows";
    QTest::newRow("other percent signs stay") << "Ctx"
                                              << "Saved %1" << none << 1 << "Salvato 100% di %1"
                                              << "Saved %1";
    // The first %n becomes 7. In "%%n" the first percent sign is kept and the following %n is
    // replaced, giving "%7". "%L" and "%Lx" are no complete markers, and the lone percent sign at
    // the end must not lead the scan past the text.
    QTest::newRow("untranslated counted text")
        << "Ctx"
        << "%n of %%n, %L, %Lx, 5%" << none << 7 << "7 of %7, %L, %Lx, 5%"
        << "7 of %7, %L, %Lx, 5%";
    QTest::newRow("marker at the end") << "Ctx"
                                       << "total %n" << none << 2 << "total 2"
                                       << "total 2";
}

void LanguageDllTest::translate()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, comment);
    QFETCH(int, count);
    QFETCH(QString, italian);
    QFETCH(QString, sourceModule);

    LanguageDll* dll = LanguageDll::GetInstance();
    QVERIFY(dll->LoadTranslator(qm(QStringLiteral("kiv8000it"))));
    // The byte arrays need names because the calls below take raw pointers into them; a temporary
    // would be gone after its own statement.
    const QByteArray ctx = context.toUtf8();
    const QByteArray src = source.toUtf8();
    const QByteArray cmt = comment.toUtf8();
    // Tests for null rather than empty, so that "no comment" reaches the module as nullptr.
    const char* cmtPtr = comment.isNull() ? nullptr : cmt.constData();

    const LangModule* it = dll->LanguagesList().first();
    QCOMPARE(it->translate(ctx.constData(), src.constData(), cmtPtr, count), italian);
    QCOMPARE(
        dll->GetSourceCodeLanguage()->translate(ctx.constData(), src.constData(), cmtPtr, count),
        sourceModule);
    // Leaving the argument out must do the same as passing -1, which pins the default value of the
    // count parameter.
    if (count == -1)
        QCOMPARE(it->translate(ctx.constData(), src.constData(), cmtPtr), italian);
}

void LanguageDllTest::countMarkersUseDefaultLocale()
{
    // German groups digits with dots. Only the %Ln marker follows this locale; %n inserts bare
    // digits, so 12345 gives "12.345" for the one and "12345" for the other.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    LanguageDll* dll = LanguageDll::GetInstance();
    QVERIFY(dll->LoadTranslator(qm(QStringLiteral("kiv8000it"))));
    const LangModule* it = dll->LanguagesList().first();
    QCOMPARE(it->translate("Ctx", "%Ln items", nullptr, 12345), QStringLiteral("12.345 elementi"));
    QCOMPARE(it->translate("Ctx", "%n rows", nullptr, 12345), QStringLiteral("12345 righe"));
    // The stronger check of the two: this module's own locale, en_US, would group with commas, so
    // the dots can only come from the default locale.
    QCOMPARE(dll->GetSourceCodeLanguage()->translate("Ctx", "%Ln items", nullptr, 1234567),
        QStringLiteral("1.234.567 items"));
}

// A Qt text that a loaded module lacks comes back empty, not as its source text as with
// translate(). The caller can thus tell a miss from a hit.
void LanguageDllTest::translateQtText_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");

    // Italian has its own Qt file: only that file answers.
    QTest::newRow("qt file") << "kiv8000it"
                             << "Cancel"
                             << "Annulla";
    // Both files have this entry and the Qt file wins here. With installed translators the order
    // is the reverse; see activation().
    QTest::newRow("qt file before main") << "kiv8000it"
                                         << "Close"
                                         << "Chiudi";
    QTest::newRow("qt file lacks entry") << "kiv8000it"
                                         << "Help"
                                         << "";
    // Swiss German names a Qt file that does not exist: the main file answers.
    QTest::newRow("main file") << "kiv8000dech"
                               << "Cancel"
                               << "Abbrechen (CH)";
    QTest::newRow("main file lacks entry") << "kiv8000dech"
                                           << "Help"
                                           << "";
    QTest::newRow("qt file in a folder below") << "kiv8000fr"
                                               << "Cancel"
                                               << "Annuler (sub)";
    // An empty file name selects the source-code module, which answers with the source text
    // instead of an empty string.
    QTest::newRow("source code module") << ""
                                        << "Cancel"
                                        << "Cancel";
}

void LanguageDllTest::translateQtText()
{
    QFETCH(QString, file);
    QFETCH(QString, source);
    QFETCH(QString, expected);

    LanguageDll* dll = LanguageDll::GetInstance();
    const LangModule* module = dll->GetSourceCodeLanguage();
    if (!file.isEmpty()) {
        QVERIFY(dll->LoadTranslator(qm(file)));
        module = dll->LanguagesList().first();
    }
    const QByteArray src = source.toUtf8();
    // QCOMPARE takes null and empty strings as equal, so a row expecting "" accepts either. The
    // two checks below ask for null explicitly: a null source text must give a null result from
    // every module in the table.
    QCOMPARE(module->translateQtText("QPlatformTheme", src.constData(), nullptr, -1), expected);
    QVERIFY(module->translateQtText("QPlatformTheme", nullptr, nullptr, -1).isNull());
    QVERIFY(module->translate("QPlatformTheme", nullptr, nullptr, -1).isNull());
}

void LanguageDllTest::languageForLocale_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QLocale>("locale");
    // The column strict is for GetLanguageStrict, which finds nothing when no module has the
    // language. The column lenient is for GetLanguage, which then returns the source-code module.
    QTest::addColumn<QString>("strict");
    QTest::addColumn<QString>("lenient");

    const QStringList italianOnly { QStringLiteral("kiv8000it") };
    const QStringList german { QStringLiteral("kiv8000dech"), QStringLiteral("kiv8000de") };
    // Neither the Italian file nor the source-code module has this language, so the country in the
    // Oromo rows must not produce a match.
    const QLocale oromo(QLocale::Oromo, QLocale::Anguilla);

    QTest::newRow("no files, en_US") << QStringList() << QLocale("en_US") << "en_US"
                                     << "en_US";
    // The country may differ even in the strict search: en_GB finds the en_US module.
    QTest::newRow("no files, en_GB") << QStringList() << QLocale("en_GB") << "en_US"
                                     << "en_US";
    QTest::newRow("no files, it") << QStringList() << QLocale("it") << "null"
                                  << "en_US";
    QTest::newRow("exact") << italianOnly << QLocale("it_IT") << "it_IT"
                           << "it_IT";
    QTest::newRow("bare language") << italianOnly << QLocale("it") << "it_IT"
                                   << "it_IT";
    QTest::newRow("other country") << italianOnly << QLocale("it_CH") << "it_IT"
                                   << "it_IT";
    QTest::newRow("unknown language") << italianOnly << oromo << "null"
                                      << "en_US";
    QTest::newRow("unknown language, other country")
        << italianOnly << QLocale(QLocale::Oromo, QLocale::Switzerland) << "null"
        << "en_US";
    // The Swiss file is loaded first, so a search that stopped at the first German module would
    // wrongly give de_CH here. For de_AT below no module matches exactly, and load order decides.
    QTest::newRow("exact wins over first loaded") << german << QLocale("de_DE") << "de_DE"
                                                  << "de_DE";
    QTest::newRow("first loaded of the language") << german << QLocale("de_AT") << "de_CH"
                                                  << "de_CH";
    QTest::newRow("loaded English before source code")
        << QStringList { QStringLiteral("kiv8000en") } << QLocale("en_GB") << "en_US"
        << "en_US";
}

void LanguageDllTest::languageForLocale()
{
    QFETCH(QStringList, files);
    QFETCH(QLocale, locale);
    QFETCH(QString, strict);
    QFETCH(QString, lenient);

    LanguageDll* dll = LanguageDll::GetInstance();
    for (const QString& file : files)
        QVERIFY(dll->LoadTranslator(qm(file)));
    QCOMPARE(moduleName(dll->GetLanguageStrict(locale)), strict);
    QCOMPARE(moduleName(dll->GetLanguage(locale)), lenient);
    // Both English modules are named en_US, so the comparisons above cannot tell which one was
    // found.
    if (files.contains(QStringLiteral("kiv8000en"))) {
        // A loaded English module is found before the built-in one.
        QCOMPARE(dll->GetLanguage(locale)->Language(), QStringLiteral("English (file)"));
    }
}

void LanguageDllTest::cLocaleStandsForSystemLocale()
{
    LanguageDll* dll = LanguageDll::GetInstance();
    QVERIFY(dll->LoadTranslator(qm(QStringLiteral("kiv8000it"))));
    QVERIFY(dll->LoadTranslator(qm(QStringLiteral("kiv8000de"))));
    // The system locale differs between machines, so the results are compared with each other and
    // not with a fixed module. Both may be null in the strict case.
    QCOMPARE(dll->GetLanguageStrict(QLocale::c()), dll->GetLanguageStrict(QLocale::system()));
    QCOMPARE(dll->GetLanguage(QLocale::c()), dll->GetLanguage(QLocale::system()));
}

void LanguageDllTest::defaultLanguage()
{
    LanguageDll* dll = LanguageDll::GetInstance();
    QVERIFY(dll->LoadTranslator(qm(QStringLiteral("kiv8000it"))));
    // Changed after the registry was created, so GetDefaultLanguage has to read the default locale
    // when it is called. The it_CH locale finds the it_IT module by language alone.
    QLocale::setDefault(QLocale("it_CH"));
    QCOMPARE(moduleName(dll->GetDefaultLanguage()), QStringLiteral("it_IT"));
    QLocale::setDefault(QLocale(QLocale::Oromo, QLocale::Ethiopia));
    QCOMPARE(dll->GetDefaultLanguage(), dll->GetSourceCodeLanguage());
}

void LanguageDllTest::activation()
{
    LanguageDll* dll = LanguageDll::GetInstance();
    QVERIFY(dll->LoadTranslator(qm(QStringLiteral("kiv8000it"))));
    QVERIFY(dll->LoadTranslator(qm(QStringLiteral("kiv8000de"))));
    const LangModule* it = dll->LanguagesList().at(0);
    const LangModule* de = dll->LanguagesList().at(1);
    // Baseline: loading alone installs nothing, so the application still shows the source text.
    QCOMPARE(appTranslate("Ctx", "Open"), QStringLiteral("Open"));

    // A locale name goes through the lenient search, so it_CH activates the it_IT module.
    dll->SetActiveLanguage(QStringLiteral("it_CH"));
    QCOMPARE(dll->GetActiveLanguageModule(), it);
    QCOMPARE(appTranslate("Ctx", "Open"), QStringLiteral("Apri"));
    // Both translations are installed, the main file searched first.
    QCOMPARE(appTranslate("QPlatformTheme", "Cancel"), QStringLiteral("Annulla"));
    QCOMPARE(appTranslate("QPlatformTheme", "Close"), QStringLiteral("Chiudi (principale)"));
    QCOMPARE(QCoreApplication::translate("Ctx", "%n rows", nullptr, 4), QStringLiteral("4 righe"));

    // Activating the active module again keeps its translations.
    dll->SetActiveLanguage(it);
    QCOMPARE(appTranslate("Ctx", "Open"), QStringLiteral("Apri"));

    // A module falls back on the installed translations of the active one.
    QCOMPARE(de->translate("Ctx", "%n rows", nullptr, 2), QStringLiteral("2 righe"));

    dll->SetActiveLanguage(QStringLiteral("de"));
    QCOMPARE(dll->GetActiveLanguageModule(), de);
    QCOMPARE(appTranslate("Ctx", "Open"), QStringLiteral("Öffnen"));
    // The German file names no Qt file. "Annulla" here would mean that the Italian Qt translator
    // was still installed after the switch.
    QCOMPARE(appTranslate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));

    // A locale without module makes the source-code language active.
    dll->SetActiveLanguage(QStringLiteral("om_ET"));
    QCOMPARE(dll->GetActiveLanguageModule(), dll->GetSourceCodeLanguage());
    QCOMPARE(appTranslate("Ctx", "Open"), QStringLiteral("Open"));

    // Null only removes the translations of the active module.
    dll->SetActiveLanguage(it);
    // The cast selects the module overload, as SetActiveLanguage also accepts a locale name or an
    // index. Unlike an unknown locale, null leaves no module active, but the loaded modules stay
    // in the list and can be activated again, as the German one is below.
    dll->SetActiveLanguage(static_cast<const LangModule*>(nullptr));
    QCOMPARE(dll->GetActiveLanguageModule(), static_cast<LangModule*>(nullptr));
    QCOMPARE(appTranslate("Ctx", "Open"), QStringLiteral("Open"));
    dll->SetActiveLanguage(de);
    QCOMPARE(appTranslate("Ctx", "Open"), QStringLiteral("Öffnen"));
}

void LanguageDllTest::activationByIndexAndId()
{
    LanguageDll* dll = LanguageDll::GetInstance();
    QVERIFY(dll->LoadTranslator(qm(QStringLiteral("kiv8000it"))));
    QVERIFY(dll->LoadTranslator(qm(QStringLiteral("kiv8000de"))));
    const QList<LangModule*> list = dll->LanguagesList();

    // Indexes follow LanguagesList: 0 Italian, 1 German, 2 source code. Starting from 1 makes an
    // ignored call visible, since a fallback to the source-code module would change the active
    // module. Both 3, the list size, and -1 are out of range and ignored.
    dll->SetActiveLanguage(1);
    QCOMPARE(dll->GetActiveLanguageModule(), list.at(1));
    dll->SetActiveLanguage(list.size());
    QCOMPARE(dll->GetActiveLanguageModule(), list.at(1));
    dll->SetActiveLanguage(-1);
    QCOMPARE(dll->GetActiveLanguageModule(), list.at(1));
    dll->SetActiveLanguage(2);
    QCOMPARE(dll->GetActiveLanguageModule(), dll->GetSourceCodeLanguage());

    dll->SetActiveLanguageById(qm(QStringLiteral("kiv8000it")));
    QCOMPARE(dll->GetActiveLanguageModule(), list.at(0));
    QCOMPARE(appTranslate("Ctx", "Open"), QStringLiteral("Apri"));
    // An Id must match the whole path. The bare file name matches nothing and leaves Italian
    // active, whereas an unknown locale name would activate the source-code module.
    dll->SetActiveLanguageById(QStringLiteral("kiv8000it"));
    QCOMPARE(dll->GetActiveLanguageModule(), list.at(0));
    dll->SetActiveLanguageById(QString());
    QCOMPARE(dll->GetActiveLanguageModule(), dll->GetSourceCodeLanguage());
    QCOMPARE(appTranslate("Ctx", "Open"), QStringLiteral("Open"));
}

void LanguageDllTest::releaseRemovesTranslations()
{
    LanguageDll* dll = LanguageDll::GetInstance();
    QVERIFY(dll->LoadTranslator(qm(QStringLiteral("kiv8000it"))));
    dll->SetActiveLanguage(QStringLiteral("it"));
    QCOMPARE(appTranslate("QPlatformTheme", "Cancel"), QStringLiteral("Annulla"));

    // Empties the registry but keeps the instance: even the source-code module is gone, so the
    // getters return null and a strict search on the empty list finds nothing. Both installed
    // translators, main and Qt, must leave the application too.
    dll->ReleaseTranslators();
    QVERIFY(dll->LanguagesList().isEmpty());
    QVERIFY(!dll->GetActiveLanguageModule());
    QVERIFY(!dll->GetSourceCodeLanguage());
    QVERIFY(!dll->GetLanguageStrict(QLocale("it")));
    QCOMPARE(appTranslate("Ctx", "Open"), QStringLiteral("Open"));
    QCOMPARE(appTranslate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));

    // The pointer dll must not be used from here on. The new instance may get the same address, so
    // the checks look at its contents instead of comparing pointers.
    LanguageDll::ReleaseInstance();
    LanguageDll* fresh = LanguageDll::GetInstance();
    QCOMPARE(fresh->LanguagesList().size(), 1);
    QCOMPARE(fresh->GetActiveLanguageModule(), fresh->GetSourceCodeLanguage());
}

void LanguageDllTest::localeFromLangId_data()
{
    QTest::addColumn<int>("langId");
    QTest::addColumn<QLocale>("expected");

    // A Windows language identifier holds the primary language in its low ten bits and the
    // sublanguage above them. So 1034 is 1 * 1024 + 10, 2058 is 2 * 1024 + 10 and 3082 is 3 * 1024
    // + 10, all Spanish. 0x2C0A is 11 * 1024 + 10, a sublanguage without a country of its own
    // here.
    QTest::newRow("Spanish, Spain") << 1034 << QLocale(QLocale::Spanish, QLocale::Spain);
    QTest::newRow("Spanish, modern sort") << 3082 << QLocale(QLocale::Spanish, QLocale::Spain);
    QTest::newRow("Spanish, Mexico") << 2058 << QLocale(QLocale::Spanish, QLocale::Mexico);
    QTest::newRow("Spanish, other") << 0x2C0A << QLocale(QLocale::Spanish);
    QTest::newRow("Portuguese, Brazil") << 1046 << QLocale(QLocale::Portuguese, QLocale::Brazil);
    QTest::newRow("Portuguese, Portugal")
        << 2070 << QLocale(QLocale::Portuguese, QLocale::Portugal);
    QTest::newRow("Portuguese, bare") << 22 << QLocale(QLocale::Portuguese);
    // For German the sublanguage is dropped: 1031 and 2055 both have the primary language 7 and
    // give the same locale.
    QTest::newRow("German, Germany") << 1031 << QLocale(QLocale::German);
    QTest::newRow("German, Switzerland") << 2055 << QLocale(QLocale::German);
    QTest::newRow("Chinese, Taiwan") << 1028 << QLocale(QLocale::Chinese);
    QTest::newRow("Norwegian") << 1044 << QLocale(QLocale::NorwegianBokmal);
    QTest::newRow("Arabic") << 1 << QLocale(QLocale::Arabic);
    QTest::newRow("Turkish") << 31 << QLocale(QLocale::Turkish);
    // Zero, negative values and languages outside the supported set all give the C locale. Catalan
    // and Czech are real Windows languages, so a valid identifier is not enough.
    QTest::newRow("zero") << 0 << QLocale::c();
    QTest::newRow("Catalan") << 1027 << QLocale::c();
    QTest::newRow("Czech") << 5 << QLocale::c();
    QTest::newRow("negative") << -1 << QLocale::c();
}

void LanguageDllTest::localeFromLangId()
{
    QFETCH(int, langId);
    QFETCH(QLocale, expected);
    QCOMPARE(LanguageDll::LocaleFromLangId(langId), expected);
}

void LanguageDllTest::localeToLangId_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("expected");

    // Argentina has no identifier of its own here, so the result is the primary language alone,
    // 10. Spain and Mexico add 1 * 1024 and 2 * 1024.
    QTest::newRow("Spanish, Argentina") << QLocale(QLocale::Spanish, QLocale::Argentina) << 10;
    QTest::newRow("Spanish, Spain") << QLocale(QLocale::Spanish, QLocale::Spain) << 1034;
    QTest::newRow("Spanish, Mexico") << QLocale(QLocale::Spanish, QLocale::Mexico) << 2058;
    QTest::newRow("Portuguese, Angola") << QLocale(QLocale::Portuguese, QLocale::Angola) << 22;
    QTest::newRow("Portuguese, Brazil") << QLocale(QLocale::Portuguese, QLocale::Brazil) << 1046;
    QTest::newRow("Portuguese, Portugal")
        << QLocale(QLocale::Portuguese, QLocale::Portugal) << 2070;
    // Apart from Spanish and Portuguese, these rows drop the country: Swiss German gives 7, and
    // en_US gives 9 without a sublanguage.
    QTest::newRow("German, Switzerland") << QLocale(QLocale::German, QLocale::Switzerland) << 7;
    QTest::newRow("Italian, Switzerland") << QLocale("it_CH") << 16;
    QTest::newRow("English, US") << QLocale("en_US") << 9;
    QTest::newRow("Norwegian") << QLocale("nb_NO") << 20;
    QTest::newRow("Hebrew") << QLocale("he_IL") << 13;
    QTest::newRow("Chinese") << QLocale("zh_TW") << 4;
    // 0 means "no identifier" and covers both an unsupported language and the C locale.
    QTest::newRow("Catalan") << QLocale(QLocale::Catalan) << 0;
    QTest::newRow("C") << QLocale::c() << 0;
}

void LanguageDllTest::localeToLangId()
{
    QFETCH(QLocale, locale);
    QFETCH(int, expected);
    QCOMPARE(LanguageDll::LocaleToLangId(locale), expected);
    // Every identifier written reads back as the same language.
    if (expected != 0)
        QCOMPARE(LanguageDll::LocaleFromLangId(expected).language(), locale.language());
}

KIVARA_REGISTER_TEST(LanguageDllTest)

#include "tst_languagedll.moc"
