/*
 * Checks how add-on scripts are loaded and described: the "// @name = value" header attributes,
 * text encodings, plain files, resource packages, script messages and the names under which
 * included libraries are known to the engines. Header tests construct a ScriptFilter straight from
 * text, while file tests write into a temporary folder first. Package tests run Qt's rcc to build
 * a real binary package, and several then patch its bytes and expect the result to be refused. A
 * package is mounted while a filter or a copy of it exists, which the tests observe through the
 * resource path returned by GetRootFolder.
 */
#include "base/document/kivcartella.h"
#include "base/tables/campomimetype.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"
#include "kivapp/filtri/ifilter.h"
#include "kivapp/filtri/jsscripts/jsscriptfilter.h"
#include "kivapp/filtri/scriptmsg.h"
#include "kivapp/filtri/scriptobjects/scriptfilter.h"
#include "system/langmodule.h"
#include "system/languagedll.h"
#include "tests/support/documentbuilder.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCodec>

#include <memory>

namespace {

// Creates the parent folders and replaces the file's content. It returns false when the file
// cannot be opened or the write is short; an empty array counts as written, which the
// empty-package case relies on. The file is closed on return, so it can be read right away.
bool write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Looks for an executable rcc beside the test program first and then in Qt's own binaries folder.
// The result is empty when neither has one; tests that need packages fail then instead of being
// skipped.
QString resourceCompiler()
{
    const QStringList candidates {
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("rcc")),
        QDir(QLibraryInfo::location(QLibraryInfo::BinariesPath))
            .absoluteFilePath(QStringLiteral("rcc"))
    };
    for (const QString& candidate : candidates) {
        const QFileInfo info(candidate);
        if (info.isFile() && info.isExecutable())
            return candidate;
    }
    return QString();
}

// Compiles the files (name to content) into a binary package; empty on failure.
QString compilePackage(const QString& folder, const QString& name,
    const QList<QPair<QString, QByteArray>>& files, const QStringList& options = QStringList())
{
    // The source folder is named after the package, so app.sqpa and other.rcc built in one folder
    // keep their files apart.
    const QString source = QDir(folder).filePath(name + QStringLiteral(".src"));
    // The "/" prefix puts the files at the package's root, so "lib/tools.js" in the list is also
    // its path inside the package.
    QByteArray qrc = "<RCC><qresource prefix=\"/\">";
    for (const auto& file : files) {
        if (!write(QDir(source).filePath(file.first), file.second))
            return QString();
        // Names go into the XML unescaped and therefore must not contain markup characters.
        qrc += "<file>" + file.first.toUtf8() + "</file>";
    }
    qrc += "</qresource></RCC>";
    const QString qrcPath = QDir(source).filePath(QStringLiteral("package.qrc"));
    if (!write(qrcPath, qrc))
        return QString();
    const QString output = QDir(folder).filePath(name);
    QProcess rcc;
    rcc.setWorkingDirectory(source);
    rcc.start(
        resourceCompiler(),
        options + QStringList { QStringLiteral("--binary"), qrcPath, QStringLiteral("-o"), output });
    // A compiler that cannot start, runs longer than 30 seconds or reports an error leads to the
    // same empty result.
    if (!rcc.waitForFinished(30000) || rcc.exitCode() != 0)
        return QString();
    return output;
}

// An unreadable file and an empty one give the same result, so a caller that cares must check the
// size.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Add-ons read from scripts and packages, their header attributes, tasks,
// run contexts and the script messages.
class ScriptFilterTest : public QObject
{
    Q_OBJECT

private slots:
    void taskNames();
    void defaultDecodingFallsBackToLatin1();
    void contextSelectsItsRow();
    void descriptionOrder();
    void scriptMessages();
    void emptyHeaderDefaults();
    void attributeLookups_data();
    void attributeLookups();
    void localizedDescription();
    void docTypes_data();
    void docTypes();
    void encodings();
    void badHeadersDoNotBreak();
    void plainFiles();
    void packages();
    void damagedPackagesAreRefused_data();
    void damagedPackagesAreRefused();
    void copiesShareTheMount();
    void packagesThatInflatePastTheLimitAreRefused_data();
    void packagesThatInflatePastTheLimitAreRefused();
    void twoEntriesOfOneNameInAFolderAreRefused_data();
    void twoEntriesOfOneNameInAFolderAreRefused();
    void librariesAreNamedByTheirLocalFile_data();
    void librariesAreNamedByTheirLocalFile();
};

void ScriptFilterTest::taskNames()
{
    // The names follow a fixed order of the tasks: export.file comes last although its flag is
    // written first.
    QCOMPARE(IFilter::TasksToString(
                 IFilter::TASK_EXPORT_FILE | IFilter::TASK_IMPORT_ROWS | IFilter::TASK_APP_COMMAND),
        QStringLiteral("app.command, import.rows, export.file"));
    QCOMPARE(IFilter::TaskToString(IFilter::TASK_IMPORT_FILE), QStringLiteral("import.file"));
    QCOMPARE(IFilter::TaskToString(IFilter::TASK_UNKNOWN), QString());
    // 0x204 has two bits set, so it is no single task and has no name.
    QCOMPARE(IFilter::TaskToString(IFilter::Task(0x204)), QString());
    // The value for everything is not expanded into a list; it gives an empty text, just like no
    // task.
    QCOMPARE(IFilter::TasksToString(IFilter::TASK_ALL), QString());
    QCOMPARE(IFilter::TasksToString(IFilter::Tasks()), QString());
    QCOMPARE(
        IFilter::GetTasksDescription(IFilter::TASK_REPORT_GENERAL | IFilter::TASK_IMPORT_VATCODES),
        QStringLiteral("Import VAT Codes, Report script"));
}

void ScriptFilterTest::defaultDecodingFallsBackToLatin1()
{
    // With no header there is no declared encoding, so the defaults are what is tested here.
    ScriptFilter filter { QString(), QString() };
    // The Latin-1 bytes for these letters are not valid UTF-8, which is what triggers the
    // fallback. The same text in UTF-8, below, must not be taken for Latin-1.
    QByteArray latin1
        = QTextCodec::codecForName("latin1")->fromUnicode(QStringLiteral("Testo éüè"));
    QCOMPARE(filter.Decodifica(&latin1), QStringLiteral("Testo éüè"));
    QByteArray utf8 = QStringLiteral("Testo éüè").toUtf8();
    QCOMPARE(filter.Decodifica(&utf8), QStringLiteral("Testo éüè"));
    // FF FE is the byte order mark of little-endian UTF-16. The literal is split because an A
    // right after \xFE would be read as part of the hex escape, and the length is passed because
    // the text contains zero bytes.
    QByteArray utf16("\xFF\xFE"
                     "A\0b\0",
        6);
    QCOMPARE(filter.Decodifica(&utf16), QStringLiteral("Ab"));
    // A null pointer is accepted and decodes to an empty text.
    QCOMPARE(filter.Decodifica(nullptr), QString());
    // Encoding without a header gives UTF-8, two bytes for this letter.
    QCOMPARE(filter.Codifica(QStringLiteral("é")), QByteArray("\xC3\xA9"));
}

// A context made with a row number uses it for the cursor and for both ends of the selection;
// input, output and the pointers to a document or test logger start empty.
void ScriptFilterTest::contextSelectsItsRow()
{
    FilterContext context(nullptr, QStringLiteral("Accounts"), 5, QStringLiteral("Description"));
    QCOMPARE(context.selectionTop, 5);
    QCOMPARE(context.selectionBottom, 5);
    QCOMPARE(context.cursorRow, 5);
    QVERIFY(context.inData.isEmpty() && context.outData.isEmpty());
    QVERIFY(!context.inDocument && !context.scriptTestLogger && !context.jsTestLogger);
    // This constructor takes the input text first. A row of -1 is passed on to the selection as it
    // is.
    FilterContext withText(QStringLiteral("in"), nullptr, QString(), -1, QString());
    QCOMPARE(withText.inData, QStringLiteral("in"));
    QCOMPARE(withText.selectionTop, -1);
}

// The comparison must be a strict order to be usable for sorting: two equal descriptions are not
// less than each other in either direction, and a null filter comes before a real one.
void ScriptFilterTest::descriptionOrder()
{
    ScriptFilter a(QStringLiteral("// @description = Alpha"), QString());
    ScriptFilter b(QStringLiteral("// @description = Beta"), QString());
    ScriptFilter b2(QStringLiteral("// @description = Beta"), QString());
    QVERIFY(IFilter::FilterDescrLessThan(&a, &b));
    QVERIFY(!IFilter::FilterDescrLessThan(&b, &a));
    QVERIFY(!IFilter::FilterDescrLessThan(&b, &b2));
    QVERIFY(!IFilter::FilterDescrLessThan(&b2, &b));
    QVERIFY(IFilter::FilterDescrLessThan(nullptr, &a));
    QVERIFY(!IFilter::FilterDescrLessThan(&a, nullptr));
}

void ScriptFilterTest::scriptMessages()
{
    // Ids that have no message give an empty text, and the same goes for the help id of -1.
    QCOMPARE(QString(ScriptText(ScriptText::TextId(1))), QString());
    QCOMPARE(QString(ScriptMsg(ScriptMsg::TextId(11))), QString());
    QCOMPARE(ScriptMsg(ScriptMsg::TextId(-1)).helpId(), QString());
    QCOMPARE(ScriptMsg(ScriptMsg::ERROR_SCRIPT_FILE_NOT_FOUND).helpId(),
        QStringLiteral("ScriptMsg::ERROR_SCRIPT_FILE_NOT_FOUND"));
    // A user's abort is a known message but has no help id, unlike the error above it.
    QCOMPARE(ScriptMsg(ScriptMsg::SCRIPT_ABORTED_BY_USER).helpId(), QString());
    // Each addArg fills the next placeholder, so the file name has to be added before the reason.
    QCOMPARE(QString(ScriptMsg(ScriptMsg::ERROR_SCRIPT_FILE_CANNOT_OPEN)
                         .addArg(QStringLiteral("a.js"))
                         .addArg(QStringLiteral("No such file"))),
        QStringLiteral("Unable to open file: a.js, No such file"));
    QCOMPARE(QString(ScriptMsg(ScriptMsg::ERROR_SCRIPT_API_VERSION).addArg("2.0").addArg("1.0")),
        QStringLiteral("Script requires API version 2.0.\nApplication API Version is 1.0."));
    QCOMPARE(QString(ScriptText(ScriptText::LINE_NUMBER).addArg(7)), QStringLiteral("Line: 7"));
}

// Records what the getters answer when a script has no header at all. Several of these defaults
// differ from the answer for an attribute that is present but not understood.
void ScriptFilterTest::emptyHeaderDefaults()
{
    ScriptFilter filter(QStringLiteral("function exec() {}"), QStringLiteral("/x"));
    QVERIFY(filter.GetApiVersion().isEmpty());
    QVERIFY(filter.GetId().isEmpty());
    // Without an id the filter is not valid, yet it can be run, as the end of this test shows.
    QVERIFY(!filter.IsValid());
    QVERIFY(filter.GetDescrizione().isEmpty());
    QVERIFY(filter.GetInputFileFilter().isEmpty());
    QVERIFY(filter.GetInputFilePath().isEmpty());
    QVERIFY(filter.GetExportFileName().isEmpty());
    QVERIFY(filter.GetExportFileType().isEmpty());
    QCOMPARE(filter.GetInputDataSource(), IFilter::INPUT_SOURCE_OPEN_FILE_DIALOG);
    QCOMPARE(filter.GetInputFormat(), IFilter::INPUT_FORMAT_TEXT);
    QCOMPARE(filter.GetOutputFormat(), IFilter::OUTPUT_FORMAT_TABLE_HEADERS);
    QCOMPARE(filter.GetTask(), IFilter::TASK_APP_COMMAND);
    // 2000 applies when the attribute is missing; a value that is no number gives 0 instead.
    QCOMPARE(filter.GetTimeOut(), 2000);
    // The set is not empty: it holds one empty string.
    QCOMPARE(filter.GetDocProperties(), QSet<QString> { QString() });
    QCOMPARE(filter.GetDettagli(), QStringList { QStringLiteral("Publication date: ") });
    // The list starts with an entry to show that GetDocType clears what the caller passes in.
    QList<CartellaAppDes> types { CartellaAppDes(1, 1, 1) };
    QCOMPARE(filter.GetDocType(types), int(IFilter::DOCTYPE_NOT_DEFINED));
    QVERIFY(types.isEmpty());
    // Text given as such is neither read nor an error.
    QVERIFY(filter.GetErrorMsg().isEmpty());
    QCOMPARE(filter.GetRootFolder(), QStringLiteral("/x"));

    // The default description stands in when the header gives none.
    filter.SetDescrizioneDefault(QStringLiteral("Fallback"));
    QCOMPARE(filter.GetDescrizione(), QStringLiteral("Fallback"));
    FilterContext context(nullptr, QString(), 0, QString());
    context.outData = QStringLiteral("old");
    // The run needs no header: the entry function's result replaces outData.
    QVERIFY(filter.Esegui(context));
    // exec returns nothing, and JavaScript's undefined arrives as the word, replacing "old".
    QCOMPARE(context.outData, QStringLiteral("undefined"));
}

// For each text and attribute name the columns give the answer of the three lookups: the first
// value, whether the attribute exists, and the list of values from repeated lines.
void ScriptFilterTest::attributeLookups_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("plain") << "// @id = ch.app\n"
                           << "id"
                           << "ch.app" << true << QStringList { "ch.app" };
    QTest::newRow("no spaces") << "//@id=x"
                               << "id"
                               << "x" << true << QStringList { "x" };
    // An attribute may follow code on its line, and the carriage return before the line feed is
    // not part of the value.
    QTest::newRow("after code") << "var a = 1; // @id = late\r\n"
                                << "id"
                                << "late" << true << QStringList { "late" };
    // The lookups differ here: without "=" the single value is empty, while the list still
    // contains "value".
    QTest::newRow("no equals") << "// @id value\n"
                               << "id"
                               << "" << true << QStringList { "value" };
    // Blanks between the slashes and the @ are accepted, but a tab is not.
    QTest::newRow("tab") << "//\t@id = x\n"
                         << "id"
                         << "" << false << QStringList();
    // Asking for description must not pick up description.de; the name has to end where the
    // attribute's name ends.
    QTest::newRow("longer name") << "// @description.de = Filter\n"
                                 << "description"
                                 << "" << false << QStringList();
    // The list keeps the empty entry in the middle, so positions match the header lines, and the
    // blank after b.js is trimmed.
    QTest::newRow("repeated") << "// @includejs = a.js\n// @includejs =\n// @includejs = b.js \n"
                              << "includejs"
                              << "a.js" << true << QStringList { "a.js", "", "b.js" };
    // A lone carriage return ends a line too; otherwise the second attribute would become part of
    // the first one's value.
    QTest::newRow("CR only") << "// @id = a\r// @task = import.rows\r"
                             << "task"
                             << "import.rows" << true << QStringList { "import.rows" };
    QTest::newRow("empty name") << "// @ = x\n"
                                << ""
                                << "" << false << QStringList();
    // A dot in the requested name matches any character, so description.de also finds
    // descriptionXde.
    QTest::newRow("dot is any") << "// @descriptionXde = y\n"
                                << "description.de"
                                << "y" << true << QStringList { "y" };
    // The name is an expression as written: an invalid one finds nothing,
    // and its own groups do not take the value's place.
    QTest::newRow("invalid name") << "// @a(b = y\n"
                                  << "a(b"
                                  << "" << false << QStringList();
    // "x(y)?z" matches xz with its own group unused. The value must still be v, whatever number of
    // groups the name brings along.
    QTest::newRow("group in name") << "// @xz = v\n"
                                   << "x(y)?z"
                                   << "v" << true << QStringList { "v" };
    // A byte order mark before the first attribute does not hide it, and a zero character does not
    // cut the value short.
    const QString withNul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    QTest::newRow("nul and bom") << QString(
        QChar(0xFEFF) + QStringLiteral("// @id = ") + withNul + "\n")
                                 << "id" << withNul << true << QStringList { withNul };
}

void ScriptFilterTest::attributeLookups()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(bool, exists);
    QFETCH(QStringList, values);
    ScriptFilter filter(text, QString());
    QCOMPARE(filter.GetParamValue(name), value);
    QCOMPARE(filter.ExistsParam(name), exists);
    QCOMPARE(filter.GetParamValues(name), values);
    // The static lookup works on bare text without a filter and must return the same list,
    // including the empty entry.
    if (name == QLatin1String("includejs"))
        QCOMPARE(ScriptFilter::GetIncludedScripts(text), values);
}

void ScriptFilterTest::localizedDescription()
{
    // Works out the language the filter should prefer: that of the active language module, or the
    // default locale when there is none, reduced to its two-letter code.
    const LangModule* module = LanguageDll::GetInstance()->GetActiveLanguageModule();
    const QString code = (module ? module->Locale() : QLocale()).name().left(2);
    // The second code only has to differ from the active one, so that the test holds in whatever
    // language it runs.
    const QString other = code == QLatin1String("xx") ? QStringLiteral("yy") : QStringLiteral("xx");
    const QString base
        = QStringLiteral("// @description = Plain\n// @description.%1 = Other\n").arg(other);
    // A description in a foreign language is ignored in favour of the plain one; once the active
    // language has its own, that one wins.
    QCOMPARE(ScriptFilter(base, QString()).GetDescrizione(), QStringLiteral("Plain"));
    const QString localized = base + QStringLiteral("// @description.%1 = Mine\n").arg(code);
    QCOMPARE(ScriptFilter(localized, QString()).GetDescrizione(), QStringLiteral("Mine"));

    ScriptFilter values(QStringLiteral("// @id = a\n// @task = import.file\n// @timeout = -1\n"
                                       "// @exportfilename = Datev<Date>.csv\n"
                                       "// @pubdate = 2013-11-22\n// @inputformat = ac2\n"
                                       "// @outputformat = transactions.simple\n"
                                       "// @inputdatasource = fixedfilepath\n"
                                       "// @docproperties = a;;b \n"),
        QString());
    // TaskToString gives this name for TASK_IMPORT_FILE, but as a header value it is not
    // recognized as a task.
    QCOMPARE(values.GetTask(), IFilter::TASK_UNKNOWN);
    // A negative timeout is passed through unchanged.
    QCOMPARE(values.GetTimeOut(), -1);
    const QString name = values.GetExportFileName();
    // <Date> is replaced by eight digits, a hyphen and four digits, while the rest of the name
    // stays.
    QVERIFY2(
        QRegExp(QStringLiteral("Datev\\d{8}-\\d{4}\\.csv")).exactMatch(name), qPrintable(name));
    // Skips the five letters of "Datev" to get at the date. In yyyyMMdd form text order equals
    // date order, and the day of slack lets a run across midnight pass.
    QVERIFY(name.mid(5, 8) >= QDate::currentDate().addDays(-1).toString("yyyyMMdd"));
    QCOMPARE(values.GetDettagli(),
        QStringList { QStringLiteral("Publication date: ")
            + QLocale::system().toString(QDate(2013, 11, 22), QLocale::ShortFormat) });
    QCOMPARE(values.GetInputFormat(), IFilter::INPUT_FORMAT_DOCUMENT);
    QCOMPARE(values.GetOutputFormat(), IFilter::OUTPUT_FORMAT_TRANSACTION_SIMPLE);
    QCOMPARE(values.GetInputDataSource(), IFilter::INPUT_SOURCE_FIXED_FILE_PATH);
    // The empty part between the two semicolons stays in the set, and the blank after b is
    // trimmed.
    QCOMPARE(values.GetDocProperties(), (QSet<QString> { "a", "", "b" }));
    QCOMPARE(ScriptFilter(QStringLiteral("// @timeout = soon"), QString()).GetTimeOut(), 0);
    QCOMPARE(ScriptFilter(QStringLiteral("// @task = import.transactions"), QString()).GetTask(),
        IFilter::TASK_IMPORT_TRANSACTIONS);
    // A format that is not known gives NONE, whereas a missing attribute gives the table headers
    // format.
    QCOMPARE(ScriptFilter(QStringLiteral("// @outputformat = other"), QString()).GetOutputFormat(),
        IFilter::OUTPUT_FORMAT_NONE);
    // The same distinction applies to the data source, whose default is the open file dialog.
    QCOMPARE(
        ScriptFilter(QStringLiteral("// @inputdatasource = x"), QString()).GetInputDataSource(),
        IFilter::INPUT_SOURCE_NONE);
}

// kind is the number GetDocType returns and types the list it fills, written as
// group.number.version with blanks between the entries.
void ScriptFilterTest::docTypes_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("types");
    QTest::newRow("any") << "*" << 0 << "";
    // A star as the number becomes 0, and the version is 100 when the header gives none: "100.*"
    // turns into 100.0.100.
    QTest::newRow("two") << "100.*;110.100" << 0 << "100.0.100 110.100.100";
    // One lone star makes the add-on fit any document, so the entries before and after it are
    // dropped from the list.
    QTest::newRow("any among") << "100.*;*;110.100" << 0 << "";
    // Empty parts between semicolons are skipped and do not become entries of zeros.
    QTest::newRow("empty parts") << ";100.110;;" << 0 << "100.110.100";
    QTest::newRow("no document") << "nodocument" << 1 << "";
    // Letters read as 0. The third part of the value does not become the version, which stays 100.
    QTest::newRow("letters") << "abc.1.2" << 0 << "0.1.100";
}

void ScriptFilterTest::docTypes()
{
    QFETCH(QString, value);
    QFETCH(int, kind);
    QFETCH(QString, types);
    ScriptFilter filter(QStringLiteral("// @doctype = ") + value + QLatin1Char('\n'), QString());
    QList<CartellaAppDes> list;
    QCOMPARE(filter.GetDocType(list), kind);
    QStringList written;
    for (const CartellaAppDes& type : list)
        written << QStringLiteral("%1.%2.%3").arg(type.gruppo).arg(type.numero).arg(type.versione);
    QCOMPARE(written.join(QLatin1Char(' ')), types);
}

void ScriptFilterTest::encodings()
{
    // Input and output are given different encodings here, so a mix-up of the two would show in
    // one of the checks.
    ScriptFilter latin(
        QStringLiteral("// @outputencoding = latin1\n// @inputencoding = utf-8\n"), QString());
    QCOMPARE(latin.Codifica(QStringLiteral("Testo éüè")), QByteArray("Testo \xE9\xFC\xE8"));
    QByteArray utf8 = QStringLiteral("Testo éüè").toUtf8();
    QCOMPARE(latin.Decodifica(&utf8), QStringLiteral("Testo éüè"));
    ScriptFilter plain { QString(), QString() };
    QCOMPARE(plain.Codifica(QStringLiteral("Testo éüè")), utf8);
    // A single encoding attribute applies in both directions.
    ScriptFilter both(QStringLiteral("// @encoding = latin1\n"), QString());
    QByteArray latinBytes("\xE9");
    QCOMPARE(both.Decodifica(&latinBytes), QStringLiteral("é"));
    QCOMPARE(both.Codifica(QStringLiteral("é")), latinBytes);
    // A codec name that Qt does not know leaves the default in place, so the text is written as
    // UTF-8.
    ScriptFilter unknown(QStringLiteral("// @encoding = no-such-codec\n"), QString());
    QCOMPARE(unknown.Codifica(QStringLiteral("é")), QByteArray("\xC3\xA9"));
}

void ScriptFilterTest::badHeadersDoNotBreak()
{
    // Whatever the text, every getter answers.
    const QStringList texts { QStringLiteral("//"), QStringLiteral("// @"),
        QStringLiteral("// @id"), QStringLiteral("// @id ="),
        QStringLiteral("// @doctype = ..;.;*.*"),
        QString(20000, QLatin1Char('/')) + QStringLiteral("@id = x"),
        QStringLiteral("// @timeout = 99999999999999") };
    for (const QString& text : texts) {
        ScriptFilter filter(text, QString());
        QList<CartellaAppDes> list;
        filter.GetDocType(list);
        filter.GetDescrizione();
        filter.GetTimeOut();
        filter.GetParamValues(QStringLiteral("id"));
        // The doctype line made of dots and stars must leave the list empty too.
        QVERIFY(list.isEmpty());
    }
    QCOMPARE(ScriptFilter(QStringLiteral("// @id ="), QString()).GetId(), QString());
}

void ScriptFilterTest::plainFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString script = dir.filePath(QStringLiteral("app.js"));
    // The file starts with a UTF-8 byte order mark and contains a two-byte letter, so a correct id
    // and description show that the mark is skipped and the rest decoded as UTF-8.
    QVERIFY(write(
        script, "\xEF\xBB\xBF// @id = ch.app\n// @description = Caf\xC3\xA9\nfunction exec(){}\n"));
    ScriptFilter filter(script);
    QVERIFY(filter.IsValid());
    QCOMPARE(filter.GetDescrizione(), QStringLiteral("Café"));
    QCOMPARE(filter.GetFilterPath(), script);
    QCOMPARE(filter.GetRootFolder(), dir.path());
    QVERIFY(filter.GetErrorMsg().isEmpty());

    // A ".sqpa" that is a plain script is read as one.
    const QString plainPackage = dir.filePath(QStringLiteral("plain.sqpa"));
    // The content decides and not the extension: without a package's signature the file is handled
    // as text, and its root is the folder it lies in.
    QVERIFY(write(plainPackage, "// @id = plain\n"));
    ScriptFilter plain(plainPackage);
    QCOMPARE(plain.GetId(), QStringLiteral("plain"));
    QCOMPARE(plain.GetRootFolder(), dir.path());

    const QString noId = dir.filePath(QStringLiteral("noid.js"));
    QVERIFY(write(noId, "function exec(){}"));
    // A missing id makes the filter invalid and sets an error, but the text that was read stays
    // available.
    ScriptFilter withoutId(noId);
    QVERIFY(!withoutId.IsValid());
    QCOMPARE(withoutId.GetErrorMsg(), QStringLiteral("Script id is not defined."));
    QVERIFY(!withoutId.GetScriptText().isEmpty());

    const QString missing = dir.filePath(QStringLiteral("missing.js"));
    ScriptFilter notFound(missing);
    QVERIFY(!notFound.IsValid());
    QCOMPARE(notFound.GetErrorMsg(), QStringLiteral("File not found: ") + missing);
    QCOMPARE(
        notFound.GetErrorTextMsg().id(), QStringLiteral("ScriptMsg::ERROR_SCRIPT_FILE_NOT_FOUND"));

    // A folder exists but is no file, so it gets the same error as a missing path.
    ScriptFilter folder(dir.path());
    QCOMPARE(folder.GetErrorMsg(), QStringLiteral("File not found: ") + dir.path());

    // A pipe is not waited on.
    const QString fifo = dir.filePath(QStringLiteral("pipe.js"));
    // Opening a pipe for reading blocks until something writes to it, so the test would hang here
    // if the filter opened the path before looking at its type.
    QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"), { fifo }), 0);
    ScriptFilter pipe(fifo);
    QCOMPARE(pipe.GetErrorMsg(), QStringLiteral("File not found: ") + fifo);

    const QString big = dir.filePath(QStringLiteral("big.js"));
    {
        // Resizing produces a file one byte over the limit without writing its content. The inner
        // block closes it before the filter looks at it.
        QFile file(big);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(ScriptFilter::MaxScriptSize + 1));
    }
    ScriptFilter tooLarge(big);
    QVERIFY(tooLarge.GetScriptText().isEmpty());
    // Just the beginning is compared, because a reason follows the path.
    QVERIFY2(tooLarge.GetErrorMsg().startsWith(QStringLiteral("Unable to open file: ") + big),
        qPrintable(tooLarge.GetErrorMsg()));
}

void ScriptFilterTest::packages()
{
    if (resourceCompiler().isEmpty())
        QFAIL("rcc is missing: packages cannot be built");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The two scripts have different ids, so the id that comes back tells which of them was read.
    // A package path on its own means its main.js.
    const QString package = compilePackage(dir.path(), QStringLiteral("app.sqpa"),
        { { QStringLiteral("main.js"), "// @id = ch.package\n// @includejs = lib/tools.js\n" },
            { QStringLiteral("lib/tools.js"), "// @id = ch.tools\n" } });
    QVERIFY(!package.isEmpty());
    QVERIFY(ScriptFilter::IsValidResourcePackage(package));
    QString root;
    {
        ScriptFilter filter(package);
        QCOMPARE(filter.GetId(), QStringLiteral("ch.package"));
        root = filter.GetRootFolder();
        QVERIFY2(root.startsWith(QStringLiteral(":/scripts/")), qPrintable(root));
        // ":/scripts/" has 10 characters, and the 32 after it are the package's own part of the
        // path.
        QCOMPARE(root.size(), 10 + 32);
        QVERIFY(QFileInfo::exists(root + QStringLiteral("/lib/tools.js")));

        // A path that goes on behind the package's name selects a file inside it. The package is
        // already mounted by the first filter, so the root is the same, while GetFilterPath keeps
        // the path as it was given.
        ScriptFilter inside(package + QStringLiteral("/lib/tools.js"));
        QCOMPARE(inside.GetId(), QStringLiteral("ch.tools"));
        QCOMPARE(inside.GetRootFolder(), root);
        QCOMPARE(inside.GetFilterPath(), package + QStringLiteral("/lib/tools.js"));

        ScriptFilter absent(package + QStringLiteral("/none.js"));
        QVERIFY(!absent.IsValid());
        // The error shows the path the caller used and not the internal resource path.
        QCOMPARE(absent.GetErrorMsg(), QStringLiteral("File not found: ") + package + "/none.js");
    }
    // The last holder unmounted it.
    QVERIFY(!QFileInfo::exists(root + QStringLiteral("/main.js")));

    // The .rcc extension works like .sqpa, with and without the inner path.
    const QString rcc = compilePackage(dir.path(), QStringLiteral("other.rcc"),
        { { QStringLiteral("main.js"), "// @id = ch.rcc\n" } });
    QVERIFY(!rcc.isEmpty());
    QCOMPARE(ScriptFilter(rcc).GetId(), QStringLiteral("ch.rcc"));
    QCOMPARE(ScriptFilter(rcc + QStringLiteral("/main.js")).GetId(), QStringLiteral("ch.rcc"));
}

// The names here are keys: the test itself picks the bytes to change for each kind of damage.
void ScriptFilterTest::damagedPackagesAreRefused_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("empty") << "empty";
    QTest::newRow("header only") << "header";
    QTest::newRow("truncated") << "truncated";
    QTest::newRow("tree offset") << "tree";
    QTest::newRow("data offset") << "data";
    QTest::newRow("names offset") << "names";
    QTest::newRow("child index") << "child";
    QTest::newRow("version") << "version";
    QTest::newRow("empty name") << "emptyname";
    QTest::newRow("name ..") << "dotdot";
    QTest::newRow("name with /") << "slash";
    QTest::newRow("child of two folders") << "shared";
}

// Builds a good package, confirms that it is accepted, changes one thing in it and expects a
// refusal. The first acceptance matters: without it a refusal could come from the build and not
// from the damage.
void ScriptFilterTest::damagedPackagesAreRefused()
{
    QFETCH(QString, damage);
    if (resourceCompiler().isEmpty())
        QFAIL("rcc is missing: packages cannot be built");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QList<QPair<QString, QByteArray>> files { { QStringLiteral("main.js"), "// @id = ch.good\n" } };
    // This damage needs two folders, and the other kinds make do with a single file.
    if (damage == QLatin1String("shared"))
        files += { { QStringLiteral("a/x.js"), "// @id = ch.x\n" },
            { QStringLiteral("b/y.js"), "// @id = ch.y\n" } };
    const QString good = compilePackage(dir.path(), QStringLiteral("good.sqpa"), files);
    QVERIFY(!good.isEmpty());
    QVERIFY(ScriptFilter::IsValidResourcePackage(good));
    QByteArray bytes = readAll(good);
    // Ensures that the header fields read and patched below lie within the array.
    QVERIFY(bytes.size() > 40);
    // Numbers in the package are big-endian: for i = 0 the shift is 24, so the highest byte goes
    // first.
    auto put32 = [&bytes](int at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char(value >> (24 - 8 * i));
    };
    auto get32 = [&bytes](int at) {
        return quint32((uchar(bytes[at]) << 24) | (uchar(bytes[at + 1]) << 16)
            | (uchar(bytes[at + 2]) << 8) | uchar(bytes[at + 3]));
    };
    // Version 2 and later nodes: name offset, flags, then a folder's count
    // and first child or a file's locale and data offset.
    const int tree = int(get32(8));
    const int names = int(get32(16));
    // Nodes are 22 bytes long. Node 0 is the root folder and node 1 its first child.
    const auto node = [tree](int index) { return tree + 22 * index; };
    // The name of the root folder's first child: length, hash, UTF-16 text.
    const int firstName = names + int(get32(node(1)));
    if (damage == QLatin1String("empty"))
        bytes.clear();
    else if (damage == QLatin1String("header"))
        bytes.truncate(8);
    else if (damage == QLatin1String("truncated"))
        bytes.truncate(bytes.size() - 5);
    else if (damage == QLatin1String("tree"))
        put32(8, 0x7fffff00);
    else if (damage == QLatin1String("data"))
        put32(12, quint32(bytes.size()) - 2);
    else if (damage == QLatin1String("names"))
        put32(16, 0xfffffff0);
    else if (damage == QLatin1String("child")) {
        // The root folder's first child points far past the file.
        const quint32 tree = (uchar(bytes[8]) << 24) | (uchar(bytes[9]) << 16)
            | (uchar(bytes[10]) << 8) | uchar(bytes[11]);
        put32(int(tree) + 10, 0x00ffffff);
    } else if (damage == QLatin1String("version")) {
        // The format version is the number right after the four-byte signature.
        put32(4, 9);
    } else if (damage == QLatin1String("emptyname")) {
        // Sets the two length bytes to 0; the hash and the old text stay behind them.
        bytes[firstName] = 0;
        bytes[firstName + 1] = 0;
    } else if (damage == QLatin1String("dotdot")) {
        // Declares a length of 2 and writes two dots as UTF-16. The text starts at byte 6, after
        // two bytes of length and four of hash, so bytes 6 to 9 become 0, '.', 0, '.'.
        bytes[firstName] = 0;
        bytes[firstName + 1] = 2;
        for (int i = 0; i < 2; ++i) {
            bytes[firstName + 6 + 2 * i] = 0;
            bytes[firstName + 7 + 2 * i] = '.';
        }
    } else if (damage == QLatin1String("slash")) {
        // Replaces the first character alone, so main.js turns into "/ain.js".
        bytes[firstName + 6] = 0;
        bytes[firstName + 7] = '/';
    } else if (damage == QLatin1String("shared")) {
        // The second folder lists the first one's children as its own.
        QList<int> folders;
        // Starts at 1 because the root is a folder too. The loop runs to the end of the file, and
        // the check for exactly two folders below shows that nothing else was taken for one.
        for (int i = 1; node(i) + 22 <= bytes.size(); ++i) {
            if (uchar(bytes[node(i) + 5]) & 0x02)
                folders << i;
        }
        QCOMPARE(folders.size(), 2);
        // Copies the child count at offset 6 and the first child's index at offset 10, so that
        // both folders claim the same nodes.
        put32(node(folders.at(1)) + 6, get32(node(folders.at(0)) + 6));
        put32(node(folders.at(1)) + 10, get32(node(folders.at(0)) + 10));
    }
    const QString broken = dir.filePath(QStringLiteral("broken.sqpa"));
    QVERIFY(write(broken, bytes));
    QVERIFY(!ScriptFilter::IsValidResourcePackage(broken));
    ScriptFilter filter(broken);
    QVERIFY(!filter.IsValid());
    // The emptied file has lost the signature and is not handled as a package, so this message is
    // expected just for the others.
    if (bytes.startsWith("qres"))
        QCOMPARE(filter.GetErrorMsg(), QStringLiteral("File not found: ") + broken);
    // Asking for a file inside the broken package must fail in the same way, with the inner path
    // in the message.
    ScriptFilter inside(broken + QStringLiteral("/main.js"));
    QCOMPARE(inside.GetErrorMsg(), QStringLiteral("File not found: ") + broken + "/main.js");
}

void ScriptFilterTest::packagesThatInflatePastTheLimitAreRefused_data()
{
    QTest::addColumn<QString>("algorithm");
    QTest::addColumn<qint64>("inflated");
    QTest::addColumn<bool>("lyingHeader");
    QTest::addColumn<bool>("valid");
    // The limit is inclusive: an entry of exactly this size is accepted, and one byte more is
    // refused.
    const qint64 limit = ScriptFilter::MaxScriptSize;
    QTest::newRow("zstd within") << "zstd" << limit << false << true;
    QTest::newRow("zstd past") << "zstd" << limit + 1 << false << false;
    QTest::newRow("zlib within") << "zlib" << limit << false << true;
    QTest::newRow("zlib past") << "zlib" << limit + 1 << false << false;
    // The size a zlib entry declares is no bound: it is inflated in steps.
    QTest::newRow("zlib declaring less") << "zlib" << limit + 1 << true << false;
}

// An entry that inflates past what a script may be is refused before the
// package is mounted, without inflating it whole.
void ScriptFilterTest::packagesThatInflatePastTheLimitAreRefused()
{
    QFETCH(QString, algorithm);
    QFETCH(qint64, inflated);
    QFETCH(bool, lyingHeader);
    QFETCH(bool, valid);
    if (resourceCompiler().isEmpty())
        QFAIL("rcc is missing: packages cannot be built");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QByteArray big = "// @id = ch.big\n";
    // Pads the script with blanks to exactly the wanted size. Blanks compress extremely well, so
    // the package stays tiny.
    big += QByteArray(int(inflated) - big.size(), ' ');
    // The options choose the algorithm and lower the threshold to 1 percent, so that rcc stores
    // the entry compressed.
    const QString package = compilePackage(dir.path(), QStringLiteral("big.sqpa"),
        { { QStringLiteral("main.js"), big } },
        { QStringLiteral("--compress-algo"), algorithm, QStringLiteral("--threshold"),
            QStringLiteral("1") });
    QVERIFY(!package.isEmpty());
    QByteArray bytes = readAll(package);
    // Compressed indeed: a small fraction of what it inflates to.
    QVERIFY2(bytes.size() < inflated / 100, qPrintable(QString::number(bytes.size())));
    if (lyingHeader) {
        // The one entry's data: its stored length, then the declared size.
        const auto get32 = [&bytes](int at) {
            return quint32((uchar(bytes[at]) << 24) | (uchar(bytes[at + 1]) << 16)
                | (uchar(bytes[at + 2]) << 8) | uchar(bytes[at + 3]));
        };
        const int tree = int(get32(8));
        const int data = int(get32(12));
        // Node 1 is the only file. Its data offset is 10 bytes into the node and counts from the
        // start of the data section.
        const int entry = data + int(get32(tree + 22 + 10));
        // Flag 0x01 marks a zlib entry. This and the next check make sure that the bytes patched
        // below really are the declared size.
        QCOMPARE(quint16((uchar(bytes[tree + 22 + 4]) << 8) | uchar(bytes[tree + 22 + 5])),
            quint16(0x01));
        QCOMPARE(qint64(get32(entry + 4)), inflated);
        // Declares 16 bytes for an entry that inflates to one byte more than the limit.
        bytes[entry + 4] = 0;
        bytes[entry + 5] = 0;
        bytes[entry + 6] = 0;
        bytes[entry + 7] = 16;
        QVERIFY(write(package, bytes));
    }
    QCOMPARE(ScriptFilter::IsValidResourcePackage(package), valid);
    ScriptFilter filter(package);
    QCOMPARE(filter.IsValid(), valid);
    if (!valid)
        QCOMPARE(filter.GetErrorMsg(), QStringLiteral("File not found: ") + package);
}

// Old and new names are equally long because the test overwrites the text in place. A row without
// a new name is accepted as built.
void ScriptFilterTest::twoEntriesOfOneNameInAFolderAreRefused_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("renamed");
    QTest::addColumn<QString>("to");
    QTest::newRow("two files") << QStringList { "main.js", "maim.js" } << "maim.js" << "main.js";
    QTest::newRow("two folders") << QStringList { "main.js", "lib/a.js", "lix/b.js" } << "lix"
                                 << "lib";
    // The same name in two folders is two entries.
    QTest::newRow("one name, two folders")
        << QStringList { "main.js", "lib/x.js", "lix/x.js" } << "" << "";
}

void ScriptFilterTest::twoEntriesOfOneNameInAFolderAreRefused()
{
    QFETCH(QStringList, files);
    QFETCH(QString, renamed);
    QFETCH(QString, to);
    if (resourceCompiler().isEmpty())
        QFAIL("rcc is missing: packages cannot be built");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QList<QPair<QString, QByteArray>> content;
    for (const QString& file : files)
        content.append({ file, "// @id = ch." + file.toUtf8() + "\n" });
    const QString package = compilePackage(dir.path(), QStringLiteral("n.sqpa"), content);
    QVERIFY(!package.isEmpty());
    // Accepted before the renaming, so the later refusal can come only from the duplicate name.
    QVERIFY(ScriptFilter::IsValidResourcePackage(package));
    if (renamed.isEmpty())
        return;
    // Names are stored once each as UTF-16: the one renamed takes the other's.
    QByteArray bytes = readAll(package);
    // Encodes a name as the package stores it, high byte first: 'm' becomes 00 6D.
    const auto utf16 = [](const QString& name) {
        QByteArray out;
        for (const QChar c : name)
            out += char(c.unicode() >> 8) + QByteArray(1, char(c.unicode() & 0xff));
        return out;
    };
    const int at = bytes.indexOf(utf16(renamed));
    QVERIFY(at > 0);
    // The name must occur once, or the replacement could hit the wrong place. The ids inside the
    // scripts do not match, since they are stored as single bytes.
    QCOMPARE(bytes.indexOf(utf16(renamed), at + 1), -1);
    // Overwrites the text alone, so the hash stored before it is still that of the old name. The
    // duplicate has to be refused nevertheless.
    bytes.replace(at, utf16(to).size(), utf16(to));
    QVERIFY(write(package, bytes));
    QVERIFY(!ScriptFilter::IsValidResourcePackage(package));
    QVERIFY(!ScriptFilter(package).IsValid());
}

// Follows one package through copies, assignments and the end of the original filters; the mount
// has to last exactly as long as one of them is left.
void ScriptFilterTest::copiesShareTheMount()
{
    if (resourceCompiler().isEmpty())
        QFAIL("rcc is missing: packages cannot be built");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString package = compilePackage(
        dir.path(), QStringLiteral("c.sqpa"), { { QStringLiteral("main.js"), "// @id = ch.c\n" } });
    QVERIFY(!package.isEmpty());
    QString root;
    {
        QList<ScriptFilter> list;
        {
            ScriptFilter first(package);
            root = first.GetRootFolder();
            ScriptFilter second(package);
            list.append(first);
            ScriptFilter assigned { QString(), QString() };
            // The target was made from text and holds no package, so the assignment has to take a
            // share in the mount. Assigning it to itself must not give that share up.
            assigned = second;
            assigned = assigned;
            list.append(assigned);
        }
        // The originals are gone; the copies still read from the package.
        QVERIFY(QFileInfo::exists(root + QStringLiteral("/main.js")));
        // Removes the copy of first. What remains came from second, so finding the file under
        // first's root shows that both used the same mount.
        list.removeFirst();
        QVERIFY(QFileInfo::exists(root + QStringLiteral("/main.js")));
    }
    QVERIFY(!QFileInfo::exists(root + QStringLiteral("/main.js")));
}

// In named, %1 stands for the library's local path: the older engine reports the bare path and the
// JavaScript engine a file URL.
void ScriptFilterTest::librariesAreNamedByTheirLocalFile_data()
{
    QTest::addColumn<bool>("legacy");
    QTest::addColumn<bool>("attached");
    QTest::addColumn<QString>("named");
    QTest::newRow("legacy engine, folder") << true << false << "%1";
    QTest::newRow("legacy engine, the book's attachment") << true << true << "";
    QTest::newRow("JavaScript engine, folder") << false << false << "file://%1";
    QTest::newRow("JavaScript engine, the book's attachment") << false << true << "";
}

// The engine knows a library by its local file, so an exception thrown in
// it names that file; a library that has none (an attachment of the book)
// is named by nothing.
void ScriptFilterTest::librariesAreNamedByTheirLocalFile()
{
    QFETCH(bool, legacy);
    QFETCH(bool, attached);
    QFETCH(QString, named);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString library = QStringLiteral("function fail() {\n  throw new Error('broken');\n}\n");
    std::unique_ptr<KivCartella> document = DocumentBuilder().build();
    QVERIFY(document);
    if (attached) {
        KDTabDati* documents = document->CreateTabDatiDocuments();
        QVERIFY(documents);
        CampoMimeType cell;
        cell.SetAttachmentType(CampoMimeType::ContentTypeJavascript, QString());
        cell.SetAttachment(library, QString());
        // The attachment becomes a row of the documents table: its name goes into column 100 and
        // the attachment's JSON into column 105.
        TipoRiga row;
        row.CampoDatiSet(100, QStringLiteral("tools.js"));
        row.CampoDatiSet(105, cell.ToJson());
        documents->GetRigheMap(KDTabDati::ListaBase)->AddRiga(row, true);
    } else {
        QVERIFY(write(dir.filePath(QStringLiteral("lib/tools.js")), library.toUtf8()));
    }
    const QString path = dir.filePath(QStringLiteral("main.js"));
    // The include line is the only difference between the cases: "documents:" refers to the book's
    // attachment, while the other path is relative to the script's folder. exec catches the
    // library's exception and returns its fileName, or nothing after "file=" when there is none.
    QVERIFY(write(path,
        QByteArray("// @id = ch.named\n// @api = 1.0\n// @includejs = ")
            + (attached ? "documents:tools.js" : "lib/tools.js")
            + "\nfunction exec() {\n"
              "  try { fail(); } catch (e) { return 'file=' + (e.fileName || ''); }\n"
              "}\n"));
    // Both kinds are run through the base class pointer, so the code below is the same for the two
    // engines.
    std::unique_ptr<ScriptFilter> filter;
    if (legacy)
        filter = std::make_unique<ScriptFilter>(path);
    else
        filter = std::make_unique<JsScriptFilter>(path);
    FilterContext context(document.get(), QString(), -1, QString());
    QVERIFY2(filter->Esegui(context), qPrintable(filter->GetErrorMsg()));
    // The canonical path is used because the temporary folder may be reached through a symbolic
    // link, while the engine reports the resolved file.
    const QString local = QDir(dir.path()).canonicalPath() + QStringLiteral("/lib/tools.js");
    // For attachments named is empty, and arg leaves it so, which makes the expected text just
    // "file=".
    QCOMPARE(context.outData, QStringLiteral("file=") + named.arg(local));
}

KIVARA_REGISTER_TEST(ScriptFilterTest)
#include "tst_scriptfilter.moc"
