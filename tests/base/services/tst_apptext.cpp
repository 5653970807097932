/*
 * Checks the two text catalogues, AppText and AppMsg, from the lookup by enum value to the
 * finished text. Data rows compare chosen entries with their text, key and help id, while loops
 * over the whole enum ranges check that keys are unique and which entries carry help. Further
 * tests cover values outside the range and the filling of numbered markers. The last one loads a
 * small Italian file, compiled once before the tests, to prove that context, source text and
 * comment together select a translation.
 */
#include "base/services/appmsg.h"
#include "base/services/apptext.h"
#include "devtools/testregistry.h"
#include "system/langmodule.h"
#include "system/languagedll.h"
#include "tests/support/translationfiles.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Lets a TextDef travel inside a QVariant, which the test data columns and QFETCH below need.
Q_DECLARE_METATYPE(TextDef)

class AppCatalogueTest : public QObject
{
    Q_OBJECT

private:
    // Owns the folder with the compiled translation. It has to live as long as the fixture,
    // because translationKeys loads the file long after initTestCase has ended.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Path of the compiled Italian file; empty means that compiling failed.
    QString m_italian;

private slots:
    void initTestCase();
    void cleanup();

    void rows_data();
    void rows();
    void everyRowHasUniqueKey();
    void messageFlags();
    void unknownIdIsEmpty();
    void arguments_data();
    void arguments();
    void translationKeys();
};

void AppCatalogueTest::initTestCase()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVector<TsMessage> it = tsModuleInfo(QStringLiteral("it_IT"), QString());
    // Source and translation are read as UTF-8 because they may hold accented letters, as "già"
    // below. Context and comment are plain identifiers or words, for which Latin-1 is enough.
    const auto add = [&it](const char* context, const char* source, const char* comment,
                         const char* translation) {
        it.append({ QLatin1String(context), QString::fromUtf8(source), QLatin1String(comment),
            { QString::fromUtf8(translation) } });
    };
    add("AppText", "Default", "Composition", "Predefinito");
    // The same source without the comment is another entry.
    add("AppText", "Default", "", "Senza commento");
    add("AppText", "Base", "Composition", "Con commento");
    add("AppText", "Base", "", "Di base");
    // The translation names %2 before %1, so arguments have to go in by marker number and not by
    // their place in the sentence.
    add("AppText", "A %1 with the name %2 already exist. Select the desired action.", "",
        "Il nome %2 esiste già per un %1. Scegliere l'azione.");
    add("AppMsg", "Invalid file format", "", "Formato file non valido");
    // A text of one catalogue is not found under the other's context.
    add("AppMsg", "Read only", "", "Sbagliato");
    m_italian = compileTranslation(
        m_dir->path(), QStringLiteral("kiv8000it"), QStringLiteral("it_IT"), it);
    QVERIFY(!m_italian.isEmpty());
}

void AppCatalogueTest::cleanup()
{
    // The language object is shared by the whole process. Releasing it after each test keeps an
    // active Italian from reaching tests that compare English texts.
    LanguageDll::ReleaseInstance();
}

void AppCatalogueTest::rows_data()
{
    QTest::addColumn<TextDef>("def");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("message");

    // Builds one row. The expected id is the class name, two colons and the enum name, and the
    // message column tells whether the help id repeats that id or stays empty.
    const auto text = [](AppText::TextId id, const char* name, const char* expected,
                          const char* key, bool message) {
        QTest::newRow(name) << TextDef(AppText(id, -1)) << QString::fromUtf8(expected)
                            << QStringLiteral("AppText::") + QLatin1String(key) << message;
    };
    text(AppText::ICON_BOLD_TEXT, "first text", "B", "ICON_BOLD_TEXT", false);
    text(AppText::WAIT_LETTURAFILE, "progress", "Reading file: please wait", "WAIT_LETTURAFILE",
        false);
    text(AppText::STATISTICA_NOMETAB, "table name", "FileInfo;Info file", "STATISTICA_NOMETAB",
        false);
    text(AppText::UNDO_DEFAULT, "accelerator", "&Undo", "UNDO_DEFAULT", false);
    text(AppText::PREFERITI_DA_VERSIONE_PRECEDENTE, "favourite", "From Kivara %1",
        "PREFERITI_DA_VERSIONE_PRECEDENTE", false);
    text(AppText::STAT_VARIA_LOCK_TITOLO, "plain entry", "LockTransactions",
        "STAT_VARIA_LOCK_TITOLO", false);
    // Catalogue entries with semicolons come back whole; splitting them is not done at this level.
    text(AppText::STAT_BASE_ADDR_VATNUMBER, "three parts",
        "VatNumber;VAT Number; VAT/Sales tax number", "STAT_BASE_ADDR_VATNUMBER", false);
    // One of only two AppText entries with a help id; messageFlags names both.
    text(AppText::RINOMINA_VALOREESISTENTE, "text prompt",
        "The value already exists. Do you want to continue anyway?", "RINOMINA_VALOREESISTENTE",
        true);
    // No argument is given, so the marker stays visible in the text.
    text(AppText::TXT_VISUALIZZAINMENU, "quote and accelerator", "Show in '%1' &command",
        "TXT_VISUALIZZAINMENU", false);
    text(AppText::MENUITEM, "last text", "Label", "MENUITEM", false);

    const auto msg = [](AppMsg::TextId id, const char* name, const char* expected, const char* key,
                         bool message) {
        QTest::newRow(name) << TextDef(AppMsg(id, -1)) << QString::fromUtf8(expected)
                            << QStringLiteral("AppMsg::") + QLatin1String(key) << message;
    };
    msg(AppMsg::ERR_FILENONVALIDO, "first message", "Invalid file format", "ERR_FILENONVALIDO",
        true);
    // Being an error is not enough to have a help id: this entry has none, unlike the error in the
    // row before.
    msg(AppMsg::ERR_MANCANOMEFILE, "error without help", "Error: No file name", "ERR_MANCANOMEFILE",
        false);
    msg(AppMsg::WRN_AUTOBACKUP_FOUND, "line feed",
        "Warning: An autosave file with unsaved changes was found.\nYou can recover the "
        "autosave file '%1' renaming it manually.",
        "WRN_AUTOBACKUP_FOUND", true);
    msg(AppMsg::VERSIONEFILECHANGED_AGGIORNA, "two line feeds",
        "Required minimum program version: %1\nIt is strongly advised to update the program "
        "before opening this file.\nContinue opening the file?",
        "VERSIONEFILECHANGED_AGGIORNA", true);
    msg(AppMsg::APERTURAFILE, "progress message", "Opening file: %1", "APERTURAFILE", false);
    msg(AppMsg::SALVAREKIVAPP, "question",
        "The document %1 has been modified.\nDo you want to save your changes?", "SALVAREKIVAPP",
        false);
    msg(AppMsg::ERR_CAMPONONTROVATO, "other row", "Column not found", "ERR_CAMPONONTROVATO", true);
    msg(AppMsg::ADDONS_DOCTYPE_MISSING, "at sign", "@doctype is missing", "ADDONS_DOCTYPE_MISSING",
        true);
    msg(AppMsg::ADDONS_FILE_NO_EXISTS, "last message", "File %1 does not exist",
        "ADDONS_FILE_NO_EXISTS", true);
}

void AppCatalogueTest::rows()
{
    QFETCH(TextDef, def);
    QFETCH(QString, text);
    QFETCH(QString, id);
    QFETCH(bool, message);

    // With no argument added and no language active, the converted text and the source text are
    // the same.
    QCOMPARE(QString(def), text);
    QCOMPARE(def.source(), text);
    QCOMPARE(def.id(), id);
    QCOMPARE(def.helpId(), message ? id : QString());
    QVERIFY(!def.isEmpty());
}

void AppCatalogueTest::everyRowHasUniqueKey()
{
    QSet<QString> ids;
    // The loop takes the enum to run without gaps from 0 to MENUITEM. An entry added after
    // MENUITEM would not be visited, so the limit has to move with the last entry.
    for (int row = 0; row <= AppText::MENUITEM; ++row) {
        const AppText text(static_cast<AppText::TextId>(row), -1);
        if (row == AppText::EMPTY) {
            // A key but no text: it gives no id.
            QCOMPARE(QString(text), QString());
            QCOMPARE(text.id(), QString());
            QVERIFY(text.isEmpty());
            continue;
        }
        const QString id = text.id();
        // The prefix is nine characters long, so a longer id proves that a name follows it.
        QVERIFY2(id.startsWith(QLatin1String("AppText::")) && id.size() > 9, qPrintable(id));
        QVERIFY2(!ids.contains(id), qPrintable(id));
        ids.insert(id);
    }
    // Rows 0 to 152 make 153, less the one for EMPTY. Adding or removing a text changes this
    // number and the sum further down.
    QCOMPARE(ids.size(), 152);

    for (int row = 0; row <= AppMsg::ADDONS_FILE_NO_EXISTS; ++row) {
        const AppMsg msg(static_cast<AppMsg::TextId>(row), -1);
        const QString id = msg.id();
        QVERIFY2(id.startsWith(QLatin1String("AppMsg::")) && id.size() > 8, qPrintable(id));
        QVERIFY2(!QString(msg).isEmpty(), qPrintable(id));
        QVERIFY2(!ids.contains(id), qPrintable(id));
        ids.insert(id);
    }
    // The same set is used for both catalogues, so this also shows that no message id equals a
    // text id.
    QCOMPARE(ids.size(), 152 + 97);
}

void AppCatalogueTest::messageFlags()
{
    QStringList textPrompts;
    for (int row = 0; row <= AppText::MENUITEM; ++row) {
        const QString helpId = AppText(static_cast<AppText::TextId>(row), -1).helpId();
        if (!helpId.isEmpty())
            textPrompts << helpId;
    }
    // The list is gathered in enum order, so moving either entry in the enum past the other breaks
    // the comparison even when the flags are right.
    QCOMPARE(textPrompts,
        QStringList({ QStringLiteral("AppText::RINOMINA_VALOREESISTENTE"),
            QStringLiteral("AppText::IMPORTA_VALOREESISTENTE") }));

    QStringList withoutHelp;
    for (int row = 0; row <= AppMsg::ADDONS_FILE_NO_EXISTS; ++row) {
        const AppMsg msg(static_cast<AppMsg::TextId>(row), -1);
        // Cuts off the eight characters of "AppMsg::", which leaves the bare names used in the
        // list below.
        if (msg.helpId().isEmpty())
            withoutHelp << msg.id().mid(8);
        else
            QCOMPARE(msg.helpId(), msg.id());
    }
    // The pieces join into one string that is split at blanks. Each piece but the last therefore
    // ends in a blank, and a blank after the last name would add an empty item. The names stand in
    // enum order.
    const QStringList questionsAndProgress = QStringLiteral(
        "ERR_MANCANOMEFILE ERR_FILEGIAESISTERISCRIVI APERTURAFILE LETTURAFILE SALVAFILE "
        "SALVAREKIVAPP VERSIONEPIURECENTEDISPONIBILE VERSIONEPIURECENTEINSTALLATA "
        "VERSIONEPIURECENTEIMPVERIFICARE RICALCOLOINTER RICALCOLOINCORSO RICALCOLOAVANZATO "
        "PREPARADATI ESPORTADATI CONVERSIONEDATI RIPRISTINODATI UINIONECOPIADATIBASE "
        "INSERIREDATA CONVERTINUOVA TXT_AGGIUNGINUOVAFUNZIONALITA")
                                                 .split(QLatin1Char(' '));
    QCOMPARE(withoutHelp, questionsAndProgress);
}

void AppCatalogueTest::unknownIdIsEmpty()
{
    // One past the last text and one before the first message: a value outside the range on either
    // side must give an empty result and not read beyond the table.
    const AppText text(static_cast<AppText::TextId>(AppText::MENUITEM + 1), -1);
    const AppMsg msg(static_cast<AppMsg::TextId>(-1), -1);
    for (const TextDef& def : { TextDef(text), TextDef(msg) }) {
        QCOMPARE(QString(def), QString());
        QCOMPARE(def.id(), QString());
        QCOMPARE(def.helpId(), QString());
        QVERIFY(def.isEmpty());
    }
}

void AppCatalogueTest::arguments_data()
{
    QTest::addColumn<TextDef>("def");
    QTest::addColumn<QString>("text");

    // Arguments fill the markers in the order they are added, %1 with "table" and %2 with 7, and a
    // number is accepted as well as a string.
    QTest::newRow("two markers") << TextDef(
        AppText(AppText::IMPORTA_VALOREESISTENTE, -1).addArg(QStringLiteral("table")).addArg(7))
                                 << "A table with the name 7 already exist. Select the desired "
                                    "action.";
    // A marker without an argument stays in the text as it is.
    QTest::newRow("one of two markers")
        << TextDef(AppText(AppText::IMPORTA_VALOREESISTENTE, -1).addArg(QStringLiteral("view")))
        << "A view with the name %2 already exist. Select the desired action.";
    QTest::newRow("three markers")
        << TextDef(AppMsg(AppMsg::ERR_WEBSERVER_CANNOTSTART, -1)
                       .addArg(QStringLiteral("localhost"))
                       .addArg(8081)
                       .addArg(QStringLiteral("address in use")))
        << "Could not start web server on host localhost, port 8081: address in use";
    QTest::newRow("accelerator kept")
        << TextDef(AppText(AppText::UNDO_COMPOSE, -1).addArg(QStringLiteral("Paste")))
        << "&Undo: Paste";
    // The "%2" comes in with the argument and must come out unchanged, not be taken for a marker
    // of the text.
    QTest::newRow("argument holding a marker")
        << TextDef(AppText(AppText::ARCHIVIA_TO, -1).addArg(QStringLiteral("%2 50%")))
        << "Export to %2 50%";
    // The text has one marker, so the second argument is dropped without a trace.
    QTest::newRow("surplus argument") << TextDef(AppMsg(AppMsg::ERR_CMDFILENONTROVATO, -1)
                                                     .addArg(QStringLiteral("a.ac2"))
                                                     .addArg(QStringLiteral("b")))
                                      << "File not found: a.ac2";
    QTest::newRow("no marker") << TextDef(
        AppMsg(AppMsg::ERR_PASSWORDERRATA, -1).addArg(QStringLiteral("x")))
                               << "Invalid password";
}

void AppCatalogueTest::arguments()
{
    QFETCH(TextDef, def);
    QFETCH(QString, text);
    QCOMPARE(QString(def), text);
}

// The translation files are keyed by context, source text and comment: the
// catalogues must hand over exactly these.
void AppCatalogueTest::translationKeys()
{
    LanguageDll* dll = LanguageDll::GetInstance();
    QVERIFY(dll->LoadTranslator(m_italian));
    // Relies on the module just loaded being the first in the list. The release after each earlier
    // test means that no language loaded there is still in it.
    const LangModule* italian = dll->LanguagesList().first();

    // The module is passed in, so the translation is found although Italian is not yet the active
    // language.
    QCOMPARE(
        AppText(AppText::PREFERITI_DEFAULT, -1).translate(italian), QStringLiteral("Predefinito"));
    // The file holds "Base" with and without a comment, and this text must find the one without.
    QCOMPARE(
        AppText(AppText::RIGALIST_LIST_BASE, -1).translate(italian), QStringLiteral("Di base"));
    QCOMPARE(AppMsg(AppMsg::ERR_FILENONVALIDO, -1).translate(italian),
        QStringLiteral("Formato file non valido"));
    // The only "Read only" in the file belongs to the AppMsg context, so the AppText entry falls
    // back to its English source.
    QCOMPARE(
        AppText(AppText::CAPTION_FILEREADONLY, -1).translate(italian), QStringLiteral("Read only"));
    // The translation is looked up by the text with its markers still open and filled afterwards:
    // %1 is "conto" and %2 is "1000", whichever comes first in the Italian sentence.
    QCOMPARE(AppText(AppText::IMPORTA_VALOREESISTENTE, -1)
                 .addArg(QStringLiteral("conto"))
                 .addArg(QStringLiteral("1000"))
                 .translate(italian),
        QStringLiteral("Il nome 1000 esiste già per un conto. Scegliere l'azione."));

    // From here on the plain conversion to QString follows the active language, with no module
    // passed in.
    dll->SetActiveLanguage(QStringLiteral("it"));
    QCOMPARE(
        QString(AppMsg(AppMsg::ERR_FILENONVALIDO, -1)), QStringLiteral("Formato file non valido"));
    // An empty source must stay empty under an active translation too.
    QCOMPARE(QString(AppText(AppText::EMPTY, -1)), QString());
}

KIVARA_REGISTER_TEST(AppCatalogueTest)

#include "tst_apptext.moc"
