/*
 * Checks how a TextDef turns into a QString: the source text is translated, a count replaces %n
 * and arguments replace the numbered markers. The definitions come from the real catalogues
 * SystemMsg and SystemText and from a small one defined here. An Italian translation is compiled
 * once into a temporary directory; the tests that need it load it into the LanguageDll singleton,
 * which is released after each test so that no language carries over. The last table is
 * independent of all this and checks how TextUtils strips menu texts.
 */
#include "devtools/testregistry.h"
#include "system/langmodule.h"
#include "system/languagedll.h"
#include "system/systemmsg.h"
#include "system/systemtext.h"
#include "system/textdef.h"
#include "system/textutils.h"
#include "tests/support/translationfiles.h"

#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <memory>

// Lets QVariant hold a TextDef, which the test tables need for their TextDef columns and QFETCH.
Q_DECLARE_METATYPE(TextDef)

namespace {

// A catalogue built the way every module builds its own.
class TstMsg : public TextDef
{
public:
    enum TextId { IMPORTA_VALOREESISTENTE, RIGHE, EMPTY };

    // The count goes straight to the base class. A negative one, by habit -1, means that there is
    // no count and leaves %n in the text.
    TstMsg(TextId id, int count)
        : TextDef("TstMsg", count)
    {
        switch (id) {
        case IMPORTA_VALOREESISTENTE:
            setRow("IMPORTA_VALOREESISTENTE",
                "A %1 with the name %2 already exist. Select the desired action.", nullptr, true);
            break;
        case RIGHE:
            // The third value is the translation comment. The Italian message added in
            // initTestCase has the same context "TstMsg", source and comment; all three must be
            // kept equal for the translation to be found.
            setRow("RIGHE", "%n rows", "rows selected", true);
            break;
        case EMPTY:
            // An empty source makes the whole definition empty: although a key is given here, id()
            // and helpId() are expected to return nothing.
            setRow("EMPTY", "");
            break;
        }
    }

    // A row with any source text, for the argument rules.
    explicit TstMsg(const char* source)
        : TextDef("TstMsg", -1)
    {
        setRow("FREE", source);
    }
};

} // namespace

class TextDefTest : public QObject
{
    Q_OBJECT

private:
    // Owns the directory with the compiled translation and deletes it when destroyed, so m_italian
    // names an existing file only as long as this lives.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Path of the compiled Italian file, set once by initTestCase and loaded by the tests that
    // translate.
    QString m_italian;

private slots:
    void initTestCase();
    void cleanup();

    // QtTest calls the slot with the suffix _data first to fill a table, then runs the slot of the
    // same name once for each row.
    void definitions_data();
    void definitions();
    void clearEmptiesDefinition();
    void copiesKeepArguments();
    void addArgForms_data();
    void addArgForms();
    void arguments_data();
    void arguments();
    void translationFollowsLanguage();
    void counts();
    void strippedTextMenu_data();
    void strippedTextMenu();
};

// Runs once before the tests. If a check fails here, QtTest runs none of them, so they can rely on
// m_italian.
void TextDefTest::initTestCase()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVector<TsMessage> it = tsModuleInfo(QStringLiteral("it_IT"), QString());
    // The translation names %2 before %1. Arguments must therefore follow the marker numbers and
    // not their place in the text: "conto" and "1000" give "Il nome 1000 esiste già per un conto."
    it.append({ QStringLiteral("TstMsg"),
        QStringLiteral("A %1 with the name %2 already exist. Select the desired action."), {},
        { QStringLiteral("Il nome %2 esiste già per un %1. Scegliere l'azione.") } });
    // The two forms are singular and plural; the count of the definition picks one, as counts()
    // checks.
    it.append(
        { QStringLiteral("TstMsg"), QStringLiteral("%n rows"), QStringLiteral("rows selected"),
            { QStringLiteral("%n riga"), QStringLiteral("%n righe") }, true });
    // A text of the real catalogue, to show that its definitions are translated by the same route
    // as those of the test's own.
    it.append({ QStringLiteral("SystemMsg"), QStringLiteral("File not found"), {},
        { QStringLiteral("File non trovato") } });
    m_italian = compileTranslation(
        m_dir->path(), QStringLiteral("kiv8000it"), QStringLiteral("it_IT"), it);
    QVERIFY(!m_italian.isEmpty());
}

// QtTest calls this after each test function and each table row. counts() ends with Italian
// active, for example, and without the release that would reach whatever runs next.
void TextDefTest::cleanup()
{
    LanguageDll::ReleaseInstance();
}

void TextDefTest::definitions_data()
{
    QTest::addColumn<TextDef>("def");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("helpId");

    // Converting to TextDef keeps only the base part of the catalogue object, so all that the
    // checks ask for must be stored in TextDef itself.
    QTest::newRow("message") << TextDef(SystemMsg(SystemMsg::ERR_FILENONTROVATO, -1))
                             << "File not found"
                             << "File not found"
                             << "SystemMsg::ERR_FILENONTROVATO"
                             << "SystemMsg::ERR_FILENONTROVATO";
    // One past this id must be no message of the catalogue. A message added directly behind it
    // gives the value a text and makes this row fail.
    QTest::newRow("unknown message") << TextDef(
        SystemMsg(static_cast<SystemMsg::TextId>(SystemMsg::ERR_XMLDICHIARAZIONIPROPRIE + 1), -1))
                                     << ""
                                     << ""
                                     << ""
                                     << "";

    const struct
    {
        SystemText::TextId id;
        const char* text;
        const char* key;
    } texts[] = {
        { SystemText::NAME_APP, "Kivara Accounting", "NAME_APP" },
        { SystemText::CAPTION_APP, "Kivara", "CAPTION_APP" },
        { SystemText::CAPTION_APP_STAMPA, "Kivara", "CAPTION_APP_STAMPA" },
        { SystemText::NAME_APP_EXPERIMENTAL, "Kivara Experimental", "NAME_APP_EXPERIMENTAL" },
        { SystemText::CAPTION_APP_EXPERIMENTAL, "Kivara Experimental", "CAPTION_APP_EXPERIMENTAL" },
        { SystemText::CAPTION_APP_EXPERIMENTAL_STAMPA, "Kivara Experimental",
            "CAPTION_APP_EXPERIMENTAL_STAMPA" },
    };
    // These texts have an id but no help id, unlike the messages above, whose two ids are the
    // same.
    for (const auto& row : texts) {
        QTest::newRow(row.key) << TextDef(SystemText(row.id, -1)) << row.text << row.text
                               << QStringLiteral("SystemText::") + QLatin1String(row.key)
                               << QString();
    }
    QTest::newRow("unknown text") << TextDef(SystemText(static_cast<SystemText::TextId>(-1), -1))
                                  << ""
                                  << ""
                                  << ""
                                  << "";
    QTest::newRow("empty source with key") << TextDef(TstMsg(TstMsg::EMPTY, -1)) << ""
                                           << ""
                                           << ""
                                           << "";
    QTest::newRow("empty definition") << TextDef() << ""
                                      << ""
                                      << ""
                                      << "";
    // Arguments change the converted text and not source(), which keeps both markers. With one
    // argument given, %2 stays in the text as well.
    QTest::newRow("with arguments")
        << TextDef(TstMsg(TstMsg::IMPORTA_VALOREESISTENTE, -1).addArg(QStringLiteral("table")))
        << "A table with the name %2 already exist. Select the desired action."
        << "A %1 with the name %2 already exist. Select the desired action."
        << "TstMsg::IMPORTA_VALOREESISTENTE"
        << "TstMsg::IMPORTA_VALOREESISTENTE";
}

void TextDefTest::definitions()
{
    QFETCH(TextDef, def);
    QFETCH(QString, text);
    QFETCH(QString, source);
    QFETCH(QString, id);
    QFETCH(QString, helpId);

    // No translation is loaded here, so the implicit conversion, a null language and the source
    // language must all give the English text.
    QCOMPARE(QString(def), text);
    QCOMPARE(def.translate(nullptr), text);
    QCOMPARE(def.translate(LanguageDll::GetInstance()->GetSourceCodeLanguage()), text);
    QCOMPARE(def.source(), source);
    QCOMPARE(def.id(), id);
    QCOMPARE(def.helpId(), helpId);
    // A definition counts as empty exactly when it has no id.
    QCOMPARE(def.isEmpty(), id.isEmpty());
}

void TextDefTest::clearEmptiesDefinition()
{
    SystemMsg msg(SystemMsg::ERR_FILENONTROVATO, -1);
    // The argument makes sure that clear() also copes with a definition that already holds one.
    msg.addArg(1);
    QVERIFY(!msg.isEmpty());
    msg.clear();
    QVERIFY(msg.isEmpty());
    QCOMPARE(msg.id(), QString());
    QCOMPARE(msg.helpId(), QString());
    QCOMPARE(QString(msg), QString());
    QCOMPARE(msg.source(), QString());
}

void TextDefTest::copiesKeepArguments()
{
    TstMsg original(TstMsg::IMPORTA_VALOREESISTENTE, -1);
    original.addArg(QStringLiteral("a")).addArg(QStringLiteral("b"));
    TextDef copy = original;
    // The text has two markers, both filled before the copy was made, so a third argument must
    // change neither the copy's text nor the original's.
    copy.addArg(QStringLiteral("surplus"));
    const QString expected
        = QStringLiteral("A a with the name b already exist. Select the desired action.");
    QCOMPARE(QString(copy), expected);
    QCOMPARE(QString(original), expected);
    QCOMPARE(copy.id(), original.id());
    QCOMPARE(copy.helpId(), original.helpId());
}

void TextDefTest::addArgForms_data()
{
    QTest::addColumn<TextDef>("def");
    QTest::addColumn<QString>("expected");

    // Static, because the rows are converted in addArgForms, after this function has returned; the
    // characters must still exist then.
    static const char marker[] = "<%1>";
    QTest::newRow("int") << TextDef(TstMsg(marker).addArg(-34)) << "<-34>";
    QTest::newRow("int min") << TextDef(TstMsg(marker).addArg(INT_MIN)) << "<-2147483648>";
    QTest::newRow("unsigned") << TextDef(TstMsg(marker).addArg(4294967295u)) << "<4294967295>";
    // This value and the expected text for ULONG_MAX below need a 64-bit long.
    QTest::newRow("long") << TextDef(TstMsg(marker).addArg(-9000000000L)) << "<-9000000000>";
    QTest::newRow("unsigned long")
        << TextDef(TstMsg(marker).addArg(ULONG_MAX)) << "<18446744073709551615>";
    QTest::newRow("no grouping") << TextDef(TstMsg(marker).addArg(1234567)) << "<1234567>";
    QTest::newRow("half") << TextDef(TstMsg(marker).addArg(0.5)) << "<0.5>";
    // Doubles are written with six significant digits and without trailing zeros: 1234567.0 is
    // rounded to 1.23457e+06, while the int 1234567 above keeps all its digits.
    QTest::newRow("six digits") << TextDef(TstMsg(marker).addArg(1234567.0)) << "<1.23457e+06>";
    QTest::newRow("exponent") << TextDef(TstMsg(marker).addArg(10000000.0)) << "<1e+07>";
    QTest::newRow("whole double") << TextDef(TstMsg(marker).addArg(-3.0)) << "<-3>";
    QTest::newRow("string") << TextDef(TstMsg(marker).addArg(QStringLiteral("x y"))) << "<x y>";
}

void TextDefTest::addArgForms()
{
    QFETCH(TextDef, def);
    QFETCH(QString, expected);
    // Grouping and decimal point never follow the locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The conversion has to happen here, while German is the default; that locale would write 0,5
    // and 1.234.567.
    const QString text = def;
    // Restored before the comparison, because a failing QCOMPARE returns at once and would leave
    // German set for later tests.
    QLocale::setDefault(QLocale::c());
    QCOMPARE(text, expected);
}

void TextDefTest::arguments_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("expected");

    QTest::newRow("in order") << QByteArray("%1 and %2") << QStringList { "a", "b" } << "a and b";
    QTest::newRow("reordered") << QByteArray("%2 and %1") << QStringList { "a", "b" } << "b and a";
    QTest::newRow("repeated marker")
        << QByteArray("%1, %2, %1") << QStringList { "a", "b" } << "a, b, a";
    // Arguments go to the marker numbers in ascending order, whatever the numbers are: %3 is the
    // lowest and takes "a", %5 takes "b".
    QTest::newRow("gaps go to the lowest")
        << QByteArray("%5 then %3") << QStringList { "a", "b" } << "b then a";
    QTest::newRow("missing argument keeps marker")
        << QByteArray("%1 and %2") << QStringList { "a" } << "a and %2";
    QTest::newRow("surplus argument ignored")
        << QByteArray("%1") << QStringList { "a", "b" } << "a";
    QTest::newRow("no marker") << QByteArray("plain") << QStringList { "a" } << "plain";
    // Argument values are never searched for markers.
    QTest::newRow("argument holding a marker")
        << QByteArray("%1 and %2") << QStringList { "%2", "b" } << "%2 and b";
    QTest::newRow("argument holding its own marker")
        << QByteArray("%1 and %2") << QStringList { "%1%1", "%1" } << "%1%1 and %1";
    // At most two digits belong to a marker. %10 is marker ten, not marker one followed by a zero,
    // so %1 is lower and takes "a".
    QTest::newRow("two digits") << QByteArray("%10 %1") << QStringList { "a", "b" } << "b a";
    // Read as %10 and a plain 0, hence "a0".
    QTest::newRow("three digits read as two") << QByteArray("%100") << QStringList { "a" } << "a0";
    QTest::newRow("locale form") << QByteArray("%L1 and %2") << QStringList { "a", "b" }
                                 << "a and b";
    // Marker numbers start at 1 and need a digit after the percent sign, so none of these takes
    // the argument.
    QTest::newRow("not markers") << QByteArray("100% %0 %x %L %% %") << QStringList { "a" }
                                 << "100% %0 %x %L %% %";
    // A percent sign is not escaped by doubling: the first is plain text, and the second starts
    // the marker %1.
    QTest::newRow("doubled percent") << QByteArray("%%1") << QStringList { "a" } << "%a";
    QTest::newRow("99 and beyond") << QByteArray("%99 %1") << QStringList { "a", "b" } << "b a";
    // The literal is split after \x9f because a hex escape takes in all hex digits that follow,
    // and the "e" would become part of it.
    QTest::newRow("UTF-8 source") << QByteArray("Gr\xc3\xbc\xc3\x9f"
                                                "e %1")
                                  << QStringList { "x" } << "Grüße x";
    QTest::newRow("empty argument") << QByteArray("[%1]") << QStringList { "" } << "[]";
}

void TextDefTest::arguments()
{
    QFETCH(QByteArray, source);
    QFETCH(QStringList, args);
    QFETCH(QString, expected);

    // The bytes belong to the fetched QByteArray, which outlives the definition made from them.
    TstMsg def(source.constData());
    for (const QString& arg : args)
        def.addArg(arg);
    QCOMPARE(QString(def), expected);
}

void TextDefTest::translationFollowsLanguage()
{
    LanguageDll* dll = LanguageDll::GetInstance();
    QVERIFY(dll->LoadTranslator(m_italian));
    // The list is expected to start with the module just loaded, not with the source language.
    const LangModule* italian = dll->LanguagesList().first();

    TstMsg msg(TstMsg::IMPORTA_VALOREESISTENTE, -1);
    msg.addArg(QStringLiteral("conto")).addArg(QStringLiteral("1000"));
    const QString english
        = QStringLiteral("A conto with the name 1000 already exist. Select the desired action.");
    const QString translated
        = QStringLiteral("Il nome 1000 esiste già per un conto. Scegliere l'azione.");

    // Loading a translation does not activate it: the plain conversion stays English, while
    // translate() reaches Italian when given the module.
    QCOMPARE(QString(msg), english);
    QCOMPARE(msg.translate(italian), translated);
    QCOMPARE(msg.translate(dll->GetSourceCodeLanguage()), english);

    // The active language is read at every conversion.
    dll->SetActiveLanguage(QStringLiteral("it"));
    QCOMPARE(QString(msg), translated);
    QCOMPARE(
        QString(SystemMsg(SystemMsg::ERR_FILENONTROVATO, -1)), QStringLiteral("File non trovato"));
    // A language passed to translate() takes precedence over the active one, here Italian.
    QCOMPARE(msg.translate(dll->GetSourceCodeLanguage()), english);
    dll->SetActiveLanguage(QStringLiteral("en"));
    QCOMPARE(QString(msg), english);

    // One argument only: the second marker stays, in the translation too.
    TstMsg one(TstMsg::IMPORTA_VALOREESISTENTE, -1);
    one.addArg(QStringLiteral("conto"));
    QCOMPARE(one.translate(italian),
        QStringLiteral("Il nome %2 esiste già per un conto. Scegliere l'azione."));
}

void TextDefTest::counts()
{
    LanguageDll* dll = LanguageDll::GetInstance();
    QVERIFY(dll->LoadTranslator(m_italian));
    const LangModule* italian = dll->LanguagesList().first();

    // A count of zero or more replaces %n, zero included; the negative counts below leave the
    // marker visible.
    QCOMPARE(QString(TstMsg(TstMsg::RIGHE, 3)), QStringLiteral("3 rows"));
    QCOMPARE(QString(TstMsg(TstMsg::RIGHE, 0)), QStringLiteral("0 rows"));
    QCOMPARE(QString(TstMsg(TstMsg::RIGHE, -1)), QStringLiteral("%n rows"));
    QCOMPARE(QString(TstMsg(TstMsg::RIGHE, -7)), QStringLiteral("%n rows"));
    // One selects the form "%n riga", three the form "%n righe"; then %n is replaced in the form
    // chosen.
    QCOMPARE(TstMsg(TstMsg::RIGHE, 1).translate(italian), QStringLiteral("1 riga"));
    QCOMPARE(TstMsg(TstMsg::RIGHE, 3).translate(italian), QStringLiteral("3 righe"));
    dll->SetActiveLanguage(QStringLiteral("it"));
    // The implicit conversion must pick the plural form of the active language as well.
    QCOMPARE(QString(TstMsg(TstMsg::RIGHE, 12)), QStringLiteral("12 righe"));
}

void TextDefTest::strippedTextMenu_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // Three dots are removed and a single ampersand is dropped, while the letter after it stays.
    QTest::newRow("dots and accelerator") << "Save &as..."
                                          << "Save as";
    QTest::newRow("blanks around") << "  &Print...\t"
                                   << "Print";
    QTest::newRow("doubled ampersand") << "Find && Replace"
                                       << "Find & Replace";
    // Read from the left in pairs: the first two ampersands give one literal "&", and the third
    // marks the T and is dropped.
    QTest::newRow("doubled before accelerator") << "&&&Tools"
                                                << "&Tools";
    // Four ampersands are two pairs and give two literal ones.
    QTest::newRow("accelerator is an ampersand") << "a&&&&b"
                                                 << "a&&b";
    QTest::newRow("accelerator letter not examined") << "&&x&&"
                                                     << "&x&";
    QTest::newRow("one ampersand") << "&"
                                   << "";
    // An ampersand with nothing after it is dropped, without reading past the end of the text.
    QTest::newRow("trailing ampersand") << "Undo&"
                                        << "Undo";
    // One group of three dots is removed and the fourth dot stays.
    QTest::newRow("four dots") << "Wait...."
                               << "Wait.";
    // The dots need not stand at the end to be removed.
    QTest::newRow("dots inside") << "a...b"
                                 << "ab";
    QTest::newRow("plain") << "Undo"
                           << "Undo";
    QTest::newRow("empty") << ""
                           << "";
}

void TextDefTest::strippedTextMenu()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(TextUtils::StrippedTextMenu(text), expected);
}

KIVARA_REGISTER_TEST(TextDefTest)

#include "tst_textdef.moc"
