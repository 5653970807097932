#include "base/document/kivcartella.h"
#include "base/files/tipolockfile.h"
#include "base/prompt/iuserprompt.h"
#include "base/prompt/scripteduserprompt.h"
#include "base/services/appmsg.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"
#include "kivapp/filtri/scriptobjects/scriptfilter.h"
#include "kivapp/xbrl/contxbrlprosp.h"
#include "kivapp/xbrl/xbrldocumentparam.h"
#include "kivapp/xbrl/xbrltojavascript.h"
#include "kivapp/xbrl/xbrlxml.h"
#include "tests/kivapp/xbrl/xbrlfixtures.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/itemsbook.h"
#include "tests/support/managerfixture.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QScriptEngine>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

using Row = DocumentBuilder::Row;

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

Row param(const char* key1, const char* key2, const char* value)
{
    return { { 3000, s(key1) }, { 3010, s(key2) }, { 3030, s(value) } };
}

// Concept rows: id, prefixed name "p:" + id, balance, period type, English
// label in the first label column.
Row concept(const char* id, const char* balance, const char* period = "instant")
{
    return { { 1000, s(id) }, { 1010, s(id) }, { 1020, s("p:") + s(id) }, { 1040, s(balance) },
        { 1060, s(period) }, { 1090, s("The ") + s(id) } };
}

// Calculation rows: group, prefixed name, parent group, level, weight.
Row calc(const char* group, const char* element, const char* gr, const char* level,
    const char* weight = "")
{
    return { { 1010, s(group) }, { 1012, s(element) }, { 1014, s(gr) }, { 2090, s(level) },
        { 2050, s(weight) } };
}

Row mapping(const char* first, const char* last, const char* description, const char* ids)
{
    return { { 2720, s(first) }, { 2721, s(last) }, { 2730, s(description) }, { 2740, s(ids) } };
}

TipoRiga toRow(const Row& fields)
{
    TipoRiga row;
    for (const auto& field : fields)
        row.CampoDatiSet(field.first, field.second);
    return row;
}

QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList texts(const QList<TipoMessaggio>& messages)
{
    QStringList result;
    for (const TipoMessaggio& m : messages)
        result.append(m.testo);
    return result;
}

// Answers the engine's questions for one test; nobody answers afterwards.
class Answers
{
public:
    Answers()
    {
        auto owned = std::make_unique<ScriptedUserPrompt>();
        prompt = owned.get();
        IUserPrompt::Set(std::move(owned));
    }
    ~Answers() { IUserPrompt::Set(nullptr); }
    Answers(const Answers&) = delete;
    Answers& operator=(const Answers&) = delete;
    ScriptedUserPrompt* prompt;
};

} // namespace

class XbrlToJavascriptTest : public QObject
{
    Q_OBJECT

private slots:
    // Each test in a folder of its own: the package files have fixed names.
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
    }
    void quoting_data();
    void quoting();
    void headerAndIncludedFiles();
    void receivedStatementReachesNoFileWithoutTheUsersWord();
    void parameterFunctions();
    void taxonomyMap();
    void accountsMapping_data();
    void accountsMapping();
    void sumFunctions();
    void resourcePackage();
    void resourcePackageRefusals();
    void resourceBatchNamesItsFilesWhateverTheName();
    void failedCopyOfAnInterfaceFileKeepsItsEntry();
    void failedCopyLeavesNoEarlierCopy();
    void noGeneratedFileIsWrittenThroughALink();
    void noPackageFileIsWrittenOverABook_data();
    void noPackageFileIsWrittenOverABook();
    void generatedScriptRunsOnLoadedTaxonomy();

private:
    struct Tables
    {
        QList<Row> concepts;
        QList<Row> calculation;
        QList<Row> mapping;
        QList<Row> info;
        QList<Row> params;
    };

    // A statement document saved nowhere, whose folder is `dir`.
    std::unique_ptr<KivCartella> statement(const Tables& t)
    {
        DocumentBuilder b(CartellaAppDes(100, 510, 0));
        b.engine(
            [](KivCartella* c, const OpzioniCreaCartella& o) { return new ContXbrlProsp(c, o); });
        const struct
        {
            int id;
            const QList<Row>& rows;
        } tables[] = { { 100, t.concepts }, { 140, t.calculation }, { 180, t.mapping },
            { 190, t.info }, { 200, t.params } };
        for (const auto& table : tables) {
            b.table(table.id, QStringLiteral("T%1").arg(table.id));
            for (const Row& r : table.rows)
                b.row(r);
        }
        auto doc = b.build();
        if (auto* engine = doc ? qobject_cast<ContXbrlProsp*>(doc->GetKivAction()) : nullptr) {
            engine->tabConcepts = doc->GetTabDati(100);
            engine->tabCalculation = doc->GetTabDati(140);
            engine->tabMapping = doc->GetTabDati(180);
            engine->tabInfo = doc->GetTabDati(190);
            engine->tabScriptParam = doc->GetTabDati(200);
            doc->PathCartella_SetDefault(dir->path());
        }
        return doc;
    }
    static ContXbrlProsp* engineOf(const std::unique_ptr<KivCartella>& doc)
    {
        return doc ? qobject_cast<ContXbrlProsp*>(doc->GetKivAction()) : nullptr;
    }
    QString file(const QString& name, const QByteArray& content)
    {
        const QString path = QDir(dir->path()).filePath(name);
        return XbrlFixtures::writeFile(path, content) ? path : QString();
    }

    std::unique_ptr<QTemporaryDir> dir;
};

void XbrlToJavascriptTest::quoting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("plain") << "abc"
                           << "'abc'";
    QTest::newRow("apostrophe") << "Owner's"
                                << "'Owner\\'s'";
    QTest::newRow("backslash") << "a\\b"
                               << "'a\\\\b'";
    QTest::newRow("line ends") << "a\nb\rc"
                               << "'a\\nb\\rc'";
    QTest::newRow("separators") << QString::fromUtf8("a\u2028b\u2029") << "'a\\u2028b\\u2029'";
    // Other controls are legal inside a literal and stay as they are.
    QTest::newRow("control") << QString(QChar(1)) + QChar(0x7f) + QChar(0x1b)
                             << QString(QLatin1Char('\'')) + QChar(1) + QChar(0x7f) + QChar(0x1b)
            + QLatin1Char('\'');
    QTest::newRow("empty") << ""
                           << "''";
}

void XbrlToJavascriptTest::quoting()
{
    QFETCH(QString, text);
    QFETCH(QString, quoted);
    QCOMPARE(Quote(text), quoted);
    // Whatever the text, the literal evaluates back to it.
    QScriptEngine engine;
    QCOMPARE(engine.evaluate(Quote(text)).toString(), text);
    QCOMPARE(XbrlToJavascript::Tab(0), QString());
    QCOMPARE(XbrlToJavascript::Tab(-1), QString());
    QCOMPARE(XbrlToJavascript::Tab(2), QStringLiteral("    "));
}

void XbrlToJavascriptTest::headerAndIncludedFiles()
{
    {
        // No parameters: one empty line, then the generated functions.
        auto doc = statement({});
        XbrlToJavascript generator(engineOf(doc));
        QString script;
        QVERIFY(generator.Run(script));
        QVERIFY2(script.startsWith(QStringLiteral("\nfunction init_schemarefs()\n")),
            qPrintable(script));
        QVERIFY(!script.contains(QStringLiteral("init_taxonomy")));
        QCOMPARE(texts(generator.GetErrors()),
            QStringList({ QStringLiteral("tabMapping is empty or not valid.") }));
    }
    QVERIFY(!file(QStringLiteral("license.txt"), "// licence\n").isEmpty());
    QVERIFY(!file(QStringLiteral("a.js"), "var a = 1;").isEmpty());
    QVERIFY(!file(QStringLiteral("b.js"), "var b = 2;\n").isEmpty());
    auto doc = statement({ {}, {}, { mapping("1", "", "x", "") }, {},
        { param("SCRIPT_PROPERTIES", "ID", ""), param("SCRIPT_PROPERTIES", "ID", "abc"),
            param("SCRIPT_PROPERTIES", "TASK", "export.file"),
            param("SCRIPT_PROPERTIES", "DESCRIPTION", "x\nvar evil = 1;"),
            param("SCRIPT_LICENSE", "", "license.txt"), param("SCRIPT_FILE", "", "a.js"),
            param("SCRIPT_FILE", "", ""), param("SCRIPT_FILE", "", "b.js"),
            param("SCRIPT_FILE", "", "gone.js") } });
    XbrlToJavascript generator(engineOf(doc));
    QString script;
    generator.Run(script);
    QVERIFY2(script.startsWith(QStringLiteral(
                 "// licence\n// @task = export.file\n\nvar a = 1;var b = 2;\nfunction init_")),
        qPrintable(script));
    QVERIFY(!script.contains(QStringLiteral("evil")));
    const QStringList messages = texts(generator.GetErrors());
    QVERIFY(messages.contains(QStringLiteral("Error loading external file : value is empty")));
    QVERIFY(messages.contains(QStringLiteral("Error loading external file: ")
        + QDir(dir->path()).filePath(QStringLiteral("gone.js")) + QStringLiteral(" not found")));
    QVERIFY(messages.join(QLatin1Char('\n')).contains(QStringLiteral("DESCRIPTION")));
}

// A statement from someone else, saved in Downloads, names the user's key
// above its folder, by absolute name and through a link, and interface
// files named like the user's own files of the script's folder.
void XbrlToJavascriptTest::receivedStatementReachesNoFileWithoutTheUsersWord()
{
    const QDir home(dir->path());
    const QString received = home.filePath(QStringLiteral("Downloads/statement"));
    const QString documents = home.filePath(QStringLiteral("Documents"));
    QVERIFY(QDir().mkpath(received) && QDir().mkpath(documents) && home.mkpath(".ssh"));
    const QString key = home.filePath(QStringLiteral(".ssh/id_rsa"));
    QVERIFY(XbrlFixtures::writeFile(key, "-----BEGIN OPENSSH PRIVATE KEY-----\nb3Blbn\n"));
    QVERIFY(QFile::setPermissions(key, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QVERIFY(QFile::link(key, received + QStringLiteral("/link.txt")));
    QVERIFY(XbrlFixtures::writeFile(received + QStringLiteral("/notes.txt"), "their notes\n"));
    QVERIFY(XbrlFixtures::writeFile(received + QStringLiteral("/report.js"), "their script\n"));
    const QString notes = documents + QStringLiteral("/notes.txt");
    const QString scriptPath = documents + QStringLiteral("/report.js");
    auto doc = statement({ {}, {}, {}, {},
        { param("SCRIPT_LICENSE", "", "../../.ssh/id_rsa"),
            param("SCRIPT_FILE", "", key.toUtf8().constData()),
            param("SCRIPT_FILE", "", "link.txt"), param("UI_FILE", "", key.toUtf8().constData()),
            param("UI_FILE", "", "notes.txt"), param("UI_FILE", "", "report.js") } });
    QVERIFY(doc);
    doc->PathCartella_SetDefault(received);
    const auto generate = [&](Answers& answers, QString& script, QString& messages) {
        QVERIFY(XbrlFixtures::writeFile(notes, "my own notes\n"));
        XbrlToJavascript generator(engineOf(doc));
        generator.Run(script);
        QVERIFY(XbrlFixtures::writeFile(scriptPath, script.toUtf8()));
        QString path = scriptPath;
        generator.CopyUiFiles(path);
        // One question names the key, once, whichever way it was named; one
        // question names each file of the script's folder that a copy of an
        // interface file would replace. The resource list of an earlier run
        // is the package's own.
        const QList<ScriptedUserPrompt::Domanda> asked = answers.prompt->Domande();
        QCOMPARE(asked.size(), 3);
        QCOMPARE(
            asked.at(0).dettaglio, QDir::toNativeSeparators(QFileInfo(key).canonicalFilePath()));
        QCOMPARE(asked.at(1).dettaglio, QDir::toNativeSeparators(notes));
        QCOMPARE(asked.at(2).dettaglio, QDir::toNativeSeparators(scriptPath));
        messages = texts(generator.GetErrors()).join(QLatin1Char('\n'));
    };
    {
        // Nobody answers, as in a batch run: nothing read, nothing replaced.
        Answers answers;
        QString script;
        QString messages;
        generate(answers, script, messages);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(!script.contains(QStringLiteral("PRIVATE KEY")), qPrintable(script));
        QVERIFY(!QFileInfo::exists(documents + QStringLiteral("/id_rsa")));
        QCOMPARE(readAll(notes), QStringLiteral("my own notes\n"));
        QCOMPARE(readAll(scriptPath), script);
        const QString qrc = readAll(documents + QStringLiteral("/report.qrc"));
        QVERIFY2(!qrc.contains(QStringLiteral("id_rsa")) && !qrc.contains(QStringLiteral("notes"))
                && qrc.count(QStringLiteral("report.js")) == 1,
            qPrintable(qrc));
        QCOMPARE(messages.count(QStringLiteral("lies outside the statement's folder")), 4);
        QCOMPARE(messages.count(QStringLiteral("was kept")), 2);
    }
    {
        // The user agrees to each: the key is read and copied, still private.
        Answers answers;
        for (int i = 0; i < 3; ++i)
            answers.prompt->Aggiungi({ ScriptedUserPrompt::TipoContinue, IUserPrompt::RispostaOk });
        QString script;
        QString messages;
        generate(answers, script, messages);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(!messages.contains(QStringLiteral("lies outside"))
                && !messages.contains(QStringLiteral("was kept")),
            qPrintable(messages));
        QCOMPARE(script.count(QStringLiteral("PRIVATE KEY")), 3);
        QCOMPARE(QFileInfo(documents + QStringLiteral("/id_rsa")).permissions()
                & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(readAll(notes), QStringLiteral("their notes\n"));
        QCOMPARE(readAll(scriptPath), QStringLiteral("their script\n"));
        QVERIFY(
            readAll(documents + QStringLiteral("/report.qrc")).contains(QStringLiteral("id_rsa")));
    }
}

void XbrlToJavascriptTest::parameterFunctions()
{
    {
        auto doc = statement({});
        XbrlToJavascript generator(engineOf(doc));
        QCOMPARE(generator.ScriptAddParam_InitNamespaces({}),
            QStringLiteral("function init_namespaces()\n{\n  var ns = [\n  ];\n  return ns;\n}\n"));
    }
    const QList<Row> info = {
        { { 3100, s("TAXONOMY") }, { 3110, s("PATH") }, { 3120, s("2") },
            { 3130, s("/t/core/types.xsd") } },
        { { 3100, s("TAXONOMY") }, { 3110, s("PREFIX") }, { 3120, s("2") }, { 3130, s("t") } },
        { { 3100, s("TAXONOMY") }, { 3110, s("TARGETNAMESPACE") }, { 3120, s("2") },
            { 3130, s("urn:t") } },
        { { 3100, s("TAXONOMY") }, { 3110, s("PATH") }, { 3120, s("1") },
            { 3130, s("https://example.org/e.xsd") } },
        { { 3100, s("TAXONOMY") }, { 3110, s("PREFIX") }, { 3120, s("1") },
            { 3130, s("iso4217") } },
        { { 3100, s("TAXONOMY") }, { 3110, s("PATH") }, { 3120, s("x") }, { 3130, s("z.xsd") } },
    };
    auto doc = statement({ {}, {}, {}, info,
        { param("INSTANCE_NAMESPACE", "xmlns:iso4217", "urn:iso"),
            param("INSTANCE_NAMESPACE", "xbrli", "urn:xbrli"),
            param("INSTANCE_NAMESPACE", "", "urn:none"), param("TAXONOMY_URL", "", ""),
            param("TAXONOMY_URL", "", "http://ignored/"), param("VARIABLE_ASSETS", "BS", "Assets"),
            param("variable_x", "BS", "X"), param("VARIABLE_EMPTY", "", "Y") } });
    XbrlToJavascript generator(engineOf(doc));
    const QString text = generator.ScriptAddParam();
    QVERIFY2(text.startsWith(QStringLiteral("function init_schemarefs()\n{\n  var schemaRefs = [\n"
                                            "    '/z.xsd',\n"
                                            "    'https://example.org/e.xsd',\n"
                                            "    '/types.xsd',\n"
                                            "  ];\n  return schemaRefs;\n};\n")),
        qPrintable(text));
    // The taxonomy's own prefix replaces the instance namespace; no
    // "xmlns:" twice.
    QVERIFY(text.contains(QStringLiteral("      'namespace' : '',\n"
                                         "      'prefix' : 'xmlns:iso4217',\n")));
    QVERIFY(text.contains(QStringLiteral("'prefix' : 'xmlns:t'")));
    QVERIFY(text.contains(QStringLiteral("'prefix' : 'xmlns:xbrli'")));
    QVERIFY(!text.contains(QStringLiteral("xmlns:xmlns")));
    QVERIFY(!text.contains(QStringLiteral("urn:none")));
    QVERIFY(text.endsWith(QStringLiteral("  var factvariables = [\n    {\n"
                                         "      'name' : 'VARIABLE_ASSETS',\n"
                                         "      'role' : 'BS',\n"
                                         "      'elementid' : 'Assets',\n"
                                         "    },\n  ];\n  return factvariables;\n}\n")));
}

void XbrlToJavascriptTest::taxonomyMap()
{
    auto doc = statement({ { concept("e1", "debit"), concept("e2", "credit", "duration"),
                               concept("e3", "") },
        { calc("R", "Role R", "", ""), calc("R_e1", "p:e1", "R", "1"),
            calc("R_e2", "p:e2", "R_e1", "2", "-1"), calc("R_e3", "p:e3", "R_e1", "abc", "1);x("),
            calc("R2_e1", "p:e1", "R2", "1"), calc("XR_e1", "p:e1", "XR", "1") },
        {}, { { { 3100, s("TAXONOMY") }, { 3110, s("LANGCOL1") }, { 3130, s("en") } } },
        { param("CALCULATION_ROLE", "", "R"), param("CALCULATION_ROLE", "x", "a'b{"),
            param("LABEL_LANG", "", "en") } });
    XbrlToJavascript generator(engineOf(doc));
    QString script;
    generator.Run(script);
    const QString map = generator.ScriptGetMapElements(QStringLiteral("R"));
    QCOMPARE(map,
        QStringLiteral("  'e1': {\n"
                       "    'name': 'e1', \n"
                       "    'qname': 'p:e1', \n"
                       "    'label': {'en':'The e1', }, \n"
                       "    'balance': 'debit', \n"
                       "    'periodtype': 'instant', \n"
                       "    'level': 1, \n"
                       "    'hasChildren': false, \n"
                       "    },\n"
                       "  'e2': {\n"
                       "    'name': 'e2', \n"
                       "    'qname': 'p:e2', \n"
                       "    'label': {'en':'The e2', }, \n"
                       "    'balance': 'credit', \n"
                       "    'periodtype': 'duration', \n"
                       "    'weight': -1, \n"
                       "    'level': 2, \n"
                       "    'hasChildren': false, \n"
                       "    },\n"
                       "  'e3': {\n"
                       "    'name': 'e3', \n"
                       "    'qname': 'p:e3', \n"
                       "    'label': {'en':'The e3', }, \n"
                       "    'balance': 'NOT SPECIFIED', \n"
                       "    'periodtype': 'instant', \n"
                       "    'weight': 0, \n"
                       "    'level': 0, \n"
                       "    'hasChildren': false, \n"
                       "    },\n"));
    // Roles in ascending order, a crafted one only as a quoted key.
    QVERIFY(script.contains(QStringLiteral("  'R': {\n  'label': 'Role R' ,\n")));
    QVERIFY(
        script.indexOf(QStringLiteral("  'R': {")) < script.indexOf(QStringLiteral("'a\\'b{'")));
    QVERIFY(!script.contains(QStringLiteral("sum_a")));
    QVERIFY(script.contains(QStringLiteral("function sum_R(contextname, taxonomy)")));
    const QString messages = texts(generator.GetErrors()).join(QLatin1Char('\n'));
    QVERIFY(messages.contains(QStringLiteral("Weight of R_e3")));
    QVERIFY(messages.contains(QStringLiteral("Level of R_e3")));
    QVERIFY(messages.contains(QStringLiteral("a'b{ is no script name")));
    // The marker of the missing balance aside, the text is valid script.
    QCOMPARE(QScriptEngine::checkSyntax(script).state(), QScriptSyntaxCheckResult::Valid);
}

void XbrlToJavascriptTest::accountsMapping_data()
{
    QTest::addColumn<QList<Row>>("rows");
    QTest::addColumn<QStringList>("accounts");
    QTest::addColumn<QString>("message");
    QTest::newRow("range") << QList<Row> { mapping("1000", "1003", "Cash", "p:Cash") }
                           << QStringList { "1000", "1001", "1002", "1003" } << QString();
    QTest::newRow("leading zero") << QList<Row> { mapping("0100", "", "Cash", "Cash") }
                                  << QStringList { "100" } << QString();
    QTest::newRow("last smaller") << QList<Row> { mapping("20", "10", "Cash", "Cash;") }
                                  << QStringList { "20" } << QString();
    QTest::newRow("no account") << QList<Row> { mapping("", "5", "Cash", "Cash") } << QStringList()
                                << QString();
    QTest::newRow("debit and credit") << QList<Row> { mapping("7", "", "Bank", "Cash;Loan;Other") }
                                      << QStringList { "7" } << QString();
    QTest::newRow("same balance") << QList<Row> {
        mapping("7", "", "Bank", "Cash;Bank"), mapping("8", "", "x", "Cash")
    } << QStringList { "8" } << "Xbrl elements with the same balance debit. AccountId: 7";
    QTest::newRow("unknown element") << QList<Row> { mapping("7", "", "x", "Nope") }
                                     << QStringList() << "Xbrl element not found: Nope";
    // The elements are resolved before the account is read.
    QTest::newRow("unknown element, no account")
        << QList<Row> { mapping("", "", "x", "Nope") } << QStringList()
        << "Xbrl element not found: Nope";
    QTest::newRow("same balance, no account")
        << QList<Row> { mapping("", "", "x", "Cash;Bank") } << QStringList()
        << "Xbrl elements with the same balance debit. AccountId: ";
    QTest::newRow("unknown second") << QList<Row> { mapping("7", "", "x", "Cash;Nope") }
                                    << QStringList() << "Xbrl element not found: Nope";
    QTest::newRow("empty element") << QList<Row> { mapping("7", "", "x", ";Loan") } << QStringList()
                                   << "Xbrl element missing for account 7";
    QTest::newRow("no balance") << QList<Row> { mapping("7", "", "x", "Free") } << QStringList()
                                << "Xbrl element without balance: Free";
    QTest::newRow("huge range") << QList<Row> { mapping("0", "999999999", "x", "Cash") }
                                << QStringList() << "holds more than 10000 accounts";
}

void XbrlToJavascriptTest::accountsMapping()
{
    QFETCH(QList<Row>, rows);
    QFETCH(QStringList, accounts);
    QFETCH(QString, message);
    auto doc
        = statement({ { { { 1000, s("Cash") }, { 1020, s("p:Cash") }, { 1040, s("debit") } },
                          { { 1000, s("Bank") }, { 1040, s("debit") } },
                          { { 1000, s("Loan") }, { 1040, s("credit") } }, { { 1000, s("Free") } } },
            {}, rows, {}, {} });
    XbrlToJavascript generator(engineOf(doc));
    generator.LoadElementsFromTableConcepts();
    const QString text = generator.ScriptAccountsMapping();
    QStringList found;
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("    {accountid: '")))
            found.append(line.section(QLatin1Char('\''), 1, 1));
    QCOMPARE(found, accounts);
    const QString messages = texts(generator.GetErrors()).join(QLatin1Char('\n'));
    if (message.isEmpty())
        QVERIFY2(messages.isEmpty(), qPrintable(messages));
    else
        QVERIFY2(messages.contains(message), qPrintable(messages));
    QVERIFY(text.startsWith(QStringLiteral("function init_accounts()\n{\n  var accounts = [\n")));
    QCOMPARE(QScriptEngine::checkSyntax(text).state(), QScriptSyntaxCheckResult::Valid);
    if (QTest::currentDataTag() == QLatin1String("range"))
        QVERIFY(text.contains(QStringLiteral("    {accountid: '1000',     description: 'Cash', "
                                             "    debit: 'Cash'    },\n")));
    if (QTest::currentDataTag() == QLatin1String("debit and credit"))
        QVERIFY(text.contains(QStringLiteral("    debit: 'Cash',     credit: 'Loan'    },\n")));
}

void XbrlToJavascriptTest::sumFunctions()
{
    {
        auto doc = statement({});
        XbrlToJavascript generator(engineOf(doc));
        QCOMPARE(generator.ScriptAddFunctionSumRole(),
            QStringLiteral("\nfunction sum_group(T, contextname, group, subgroup){\n"
                           "  if (T[group]['balance'] == T[subgroup]['balance'])\n"
                           "    T[group][contextname] += T[subgroup][contextname];\n"
                           "  else\n"
                           "    T[group][contextname] -= T[subgroup][contextname];\n"
                           "}\n"));
    }
    auto doc = statement({ { concept("e1", "debit"), concept("e2", "debit"), concept("e3", "debit"),
                               concept("e4", "debit") },
        { calc("R_e1", "p:e1", "R", "1"), calc("R_e2", "p:e2", "R_e1", "2"),
            calc("R_e3", "p:e3", "R_e1", "2"), calc("S_e1", "p:e1", "S", "1"),
            calc("S_e2", "p:e2", "S_e1", "2"), calc("S_e4", "p:e4", "S_e2", "3"),
            calc("T_e1", "p:e1", "T", "1"), calc("T_x", "p:missing", "T_e1", "2"),
            calc("RX_e1", "p:e1", "RX", "5"), calc("T_deep", "p:e2", "T_e1", "999999999") },
        {}, {},
        { param("CALCULATION_ROLE", "", "R"), param("CALCULATION_ROLE", "", "S"),
            param("CALCULATION_ROLE", "", "T") } });
    XbrlToJavascript generator(engineOf(doc));
    generator.LoadElementsFromTableConcepts();
    generator.ScriptHeader();
    const QString text = generator.ScriptAddFunctionSumRole();
    QVERIFY2(text.contains(QStringLiteral("\nfunction sum_R_level1(T, contextname)\n{\n"
                                          "  sum_group(T, contextname, 'e1', 'e2');\n"
                                          "  sum_group(T, contextname, 'e1', 'e3');\n\n}\n"
                                          "\nfunction sum_R(contextname, taxonomy)\n{\n"
                                          "  var object = taxonomy['R'];\n"
                                          "    if (object === undefined)\n"
                                          "    return;\n"
                                          "  sum_R_level1(object, contextname);\n}\n")),
        qPrintable(text));
    // Deepest level 3: level 2 first, in the functions and in the calls.
    QVERIFY(text.indexOf(QStringLiteral("function sum_S_level2"))
        < text.indexOf(QStringLiteral("function sum_S_level1")));
    QVERIFY(text.contains(QStringLiteral(
        "  sum_S_level2(object, contextname);\n  sum_S_level1(object, contextname);\n}\n")));
    QVERIFY(!text.contains(QStringLiteral("sum_R_level4")));
    QVERIFY(text.contains(QStringLiteral("function sum_T_level1(T, contextname)\n{\n"
                                         "ERROR SUBELEMENT\n}\n")));
    QVERIFY(!text.contains(QStringLiteral("sum_T_level2")));
    // The missing element is marked in the script only.
    QCOMPARE(texts(generator.GetErrors()),
        QStringList({ QStringLiteral("Calculation role T: level 999999999 of T_deep is deeper "
                                     "than the tree and is left out.") }));
}

void XbrlToJavascriptTest::resourcePackage()
{
    QTemporaryDir out;
    QVERIFY(out.isValid());
    QVERIFY(!file(QStringLiteral("dialog.ui"), "<ui version=\"4.0\"/>\n").isEmpty());
    QVERIFY(!file(QStringLiteral("R&D's.ui"), "<ui/>\n").isEmpty());
    const QString scriptPath = QDir(out.path()).filePath(QStringLiteral("a.b.js"));
    QVERIFY(XbrlFixtures::writeFile(scriptPath, "var x = 1;\n"));
    const QString beside = QDir(out.path()).filePath(QStringLiteral("own.ui"));
    QVERIFY(XbrlFixtures::writeFile(beside, "<ui>own</ui>\n"));
    // A copy from an earlier run is replaced once the user agrees; one of
    // the same bytes is left as it is, unasked.
    QVERIFY(XbrlFixtures::writeFile(QDir(out.path()).filePath(QStringLiteral("dialog.ui")), "old"));
    QVERIFY(
        XbrlFixtures::writeFile(QDir(out.path()).filePath(QStringLiteral("R&D's.ui")), "<ui/>\n"));
    auto doc = statement({ {}, {}, {}, {},
        { param("UI_FILE", "", ""), param("UI_FILE", "", "dialog.ui"),
            param("UI_FILE", "", beside.toUtf8().constData()), param("UI_FILE", "", "gone.ui"),
            param("UI_FILE", "", "R&D's.ui") } });
    // The file beside the script lies outside the statement's folder: it is
    // listed once the user agreed to it.
    Answers answers;
    for (int i = 0; i < 2; ++i)
        answers.prompt->Aggiungi({ ScriptedUserPrompt::TipoContinue, IUserPrompt::RispostaOk });
    XbrlToJavascript generator(engineOf(doc));
    QString path = scriptPath;
    QVERIFY(generator.CopyUiFiles(path));
    const QString folder = out.path() + QLatin1Char('/');
    QCOMPARE(answers.prompt->Domande().size(), 2);
    QCOMPARE(answers.prompt->Domande().at(0).dettaglio,
        QDir::toNativeSeparators(folder + QStringLiteral("dialog.ui")));
    QCOMPARE(answers.prompt->Domande().at(1).dettaglio,
        QDir::toNativeSeparators(QFileInfo(beside).canonicalFilePath()));
    QCOMPARE(
        readAll(folder + QStringLiteral("dialog.ui")), QStringLiteral("<ui version=\"4.0\"/>\n"));
    QCOMPARE(readAll(beside), QStringLiteral("<ui>own</ui>\n"));
    const QString qrc = readAll(folder + QStringLiteral("a.b.qrc"));
    QCOMPARE(qrc,
        QStringLiteral("<!DOCTYPE RCC><RCC version='1.0'>\n<qresource>\n  <file alias='main.js'>")
            + scriptPath + QStringLiteral("</file>\n  <file alias='dialog.ui'>") + folder
            + QStringLiteral("dialog.ui</file>\n  <file alias='own.ui'>") + beside
            + QStringLiteral("</file>\n  <file alias='R&amp;D&apos;s.ui'>") + folder
            + QStringLiteral("R&amp;D&apos;s.ui</file>\n</qresource>\n</RCC>\n"));
    QCOMPARE(readAll(folder + QStringLiteral("qrc_compile.bat")),
        QStringLiteral("#batch for compiling qrc files\nrcc -binary \"") + folder
            + QStringLiteral("a.b.qrc\" -o \"a.b.rcc\"\n"));
    QCOMPARE(texts(generator.GetErrors()),
        QStringList(
            { QStringLiteral("UI file [") + QDir(dir->path()).filePath(QStringLiteral("gone.ui"))
                + QStringLiteral("] does not exist.") }));

    // Qt's own compiler takes the package as written.
    const QString rcc = QLibraryInfo::location(QLibraryInfo::BinariesPath) + QStringLiteral("/rcc");
    QVERIFY2(QFileInfo(rcc).isExecutable(), qPrintable(rcc));
    QProcess process;
    process.setWorkingDirectory(out.path());
    process.start(rcc,
        { QStringLiteral("-binary"), folder + QStringLiteral("a.b.qrc"), QStringLiteral("-o"),
            QStringLiteral("a.b.rcc") });
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    QVERIFY(QFileInfo(folder + QStringLiteral("a.b.rcc")).size() > 0);
}

void XbrlToJavascriptTest::resourcePackageRefusals()
{
    {
        // The default parameters name no interface file: no package.
        auto doc = statement({ {}, {}, {}, {}, { param("UI_FILE", "", "") } });
        XbrlToJavascript generator(engineOf(doc));
        QString path = QDir(dir->path()).filePath(QStringLiteral("s.js"));
        generator.CopyUiFiles(path);
        QVERIFY(!QFileInfo::exists(QDir(dir->path()).filePath(QStringLiteral("s.qrc"))));
        QVERIFY(!QFileInfo::exists(QDir(dir->path()).filePath(QStringLiteral("qrc_compile.bat"))));
        QVERIFY(generator.GetErrors().isEmpty());
    }
    // A quote in the script's folder would break out of the command line.
    const QString odd = QDir(dir->path()).filePath(QStringLiteral("a\"b"));
    QVERIFY(QDir().mkpath(odd));
    QVERIFY(!file(QStringLiteral("d.ui"), "<ui/>").isEmpty());
    auto doc = statement({ {}, {}, {}, {}, { param("UI_FILE", "", "d.ui") } });
    XbrlToJavascript generator(engineOf(doc));
    QString path = odd + QStringLiteral("/s.js");
    generator.CopyUiFiles(path);
    QVERIFY(QFileInfo::exists(odd + QStringLiteral("/s.qrc")));
    QVERIFY(!QFileInfo::exists(odd + QStringLiteral("/qrc_compile.bat")));
    QVERIFY(texts(generator.GetErrors()).join(QLatin1Char('\n')).contains(QStringLiteral("quote")));
    // The resource file still reads as XML.
    QXmlStreamReader reader(readAll(odd + QStringLiteral("/s.qrc")));
    while (!reader.atEnd())
        reader.readNext();
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
}

void XbrlToJavascriptTest::resourceBatchNamesItsFilesWhateverTheName()
{
    QVERIFY(!file(QStringLiteral("d.ui"), "<ui/>\n").isEmpty());
    auto doc = statement({ {}, {}, {}, {}, { param("UI_FILE", "", "d.ui") } });
    // Blanks in the folder and the name: the batch, run as it stands, compiles the package.
    const QString spaced = QDir(dir->path()).filePath(QStringLiteral("my scripts"));
    QVERIFY(QDir().mkpath(spaced));
    {
        XbrlToJavascript generator(engineOf(doc));
        QString path = spaced + QStringLiteral("/my script.js");
        QVERIFY(XbrlFixtures::writeFile(path, "var x = 1;\n"));
        generator.CopyUiFiles(path);
        QVERIFY(generator.GetErrors().isEmpty());
        QProcess shell;
        shell.setWorkingDirectory(spaced);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PATH"),
            QLibraryInfo::location(QLibraryInfo::BinariesPath) + QLatin1Char(':')
                + environment.value(QStringLiteral("PATH")));
        shell.setProcessEnvironment(environment);
        shell.start(QStringLiteral("/bin/sh"), { spaced + QStringLiteral("/qrc_compile.bat") });
        QVERIFY(shell.waitForFinished(30000));
        QVERIFY2(shell.exitCode() == 0, shell.readAllStandardError().constData());
        QVERIFY(QFileInfo(spaced + QStringLiteral("/my script.rcc")).size() > 0);
    }
    // A line break in the name would start a command of its own in the batch.
    const QString broken = QDir(dir->path()).filePath(QStringLiteral("broken"));
    QVERIFY(QDir().mkpath(broken));
    {
        XbrlToJavascript generator(engineOf(doc));
        QString path = broken + QStringLiteral("/x\ntouch injected.js");
        generator.CopyUiFiles(path);
        QVERIFY(QFileInfo::exists(broken + QStringLiteral("/d.ui")));
        const QString batch = readAll(broken + QStringLiteral("/qrc_compile.bat"));
        QVERIFY2(batch.count(QLatin1Char('\n')) <= 2, qPrintable(batch));
        QVERIFY(texts(generator.GetErrors())
                    .join(QLatin1Char('\n'))
                    .contains(QStringLiteral("line break")));
    }
}

void XbrlToJavascriptTest::failedCopyOfAnInterfaceFileKeepsItsEntry()
{
    QVERIFY(!file(QStringLiteral("d.ui"), "<ui/>\n").isEmpty());
    auto doc = statement({ {}, {}, {}, {}, { param("UI_FILE", "", "d.ui") } });
    // A folder where the copy should go: the copy fails whoever runs the test.
    const QString out = QDir(dir->path()).filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(out + QStringLiteral("/d.ui")));
    XbrlToJavascript generator(engineOf(doc));
    QString path = out + QStringLiteral("/s.js");
    generator.CopyUiFiles(path);
    QVERIFY(QFileInfo(out + QStringLiteral("/d.ui")).isDir());
    QVERIFY(readAll(out + QStringLiteral("/s.qrc"))
                .contains(QStringLiteral("<file alias='d.ui'>") + out
                    + QStringLiteral("/d.ui</file>\n")));
    QVERIFY(QFileInfo::exists(out + QStringLiteral("/qrc_compile.bat")));
    QCOMPARE(texts(generator.GetErrors()), QStringList());
}

void XbrlToJavascriptTest::failedCopyLeavesNoEarlierCopy()
{
    // A source too large to be copied, and the copy an earlier run left.
    const QString source = file(QStringLiteral("e.ui"), "<ui/>\n");
    QVERIFY(!source.isEmpty());
    QFile big(source);
    QVERIFY(big.resize(XbrlXml::MaxBytes + 1));
    const QString out = QDir(dir->path()).filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(out));
    QVERIFY(XbrlFixtures::writeFile(out + QStringLiteral("/e.ui"), "<ui>stale</ui>\n"));
    auto doc = statement({ {}, {}, {}, {}, { param("UI_FILE", "", "e.ui") } });
    // Each earlier copy goes once the user agreed to replace it; the earlier
    // resource list is replaced unasked.
    Answers answers;
    for (int i = 0; i < 2; ++i)
        answers.prompt->Aggiungi({ ScriptedUserPrompt::TipoContinue, IUserPrompt::RispostaOk });
    XbrlToJavascript generator(engineOf(doc));
    QString path = out + QStringLiteral("/s.js");
    generator.CopyUiFiles(path);
    QVERIFY(!QFileInfo::exists(out + QStringLiteral("/e.ui")));
    QVERIFY(readAll(out + QStringLiteral("/s.qrc")).contains(QStringLiteral("<file alias='e.ui'>")));
    QCOMPARE(texts(generator.GetErrors()), QStringList());

    // A source that exists but is a folder is listed too; its copy fails.
    QVERIFY(QDir().mkpath(QDir(dir->path()).filePath(QStringLiteral("f.ui"))));
    QVERIFY(XbrlFixtures::writeFile(out + QStringLiteral("/f.ui"), "<ui>stale</ui>\n"));
    auto folderDoc = statement({ {}, {}, {}, {}, { param("UI_FILE", "", "f.ui") } });
    XbrlToJavascript folderGenerator(engineOf(folderDoc));
    path = out + QStringLiteral("/s.js");
    folderGenerator.CopyUiFiles(path);
    QVERIFY(!QFileInfo::exists(out + QStringLiteral("/f.ui")));
    QVERIFY(readAll(out + QStringLiteral("/s.qrc")).contains(QStringLiteral("<file alias='f.ui'>")));
    QCOMPARE(texts(folderGenerator.GetErrors()), QStringList());
    QCOMPARE(answers.prompt->Domande().size(), 2);
}

// The statement's folder, where the script is saved, holds links named as
// the script and its package files, to files of the user's home: none is
// written through; each link is replaced by the file of its name, also with
// nobody to answer, as in a batch run.
void XbrlToJavascriptTest::noGeneratedFileIsWrittenThroughALink()
{
    const QDir home(dir->path());
    const QString folder = home.filePath(QStringLiteral("Downloads/statement"));
    QVERIFY(QDir().mkpath(folder));
    const QStringList names { QStringLiteral("report.js"), QStringLiteral("report.qrc"),
        QStringLiteral("qrc_compile.bat") };
    const QStringList targets { home.filePath(QStringLiteral(".profile")),
        home.filePath(QStringLiteral(".bashrc")), home.filePath(QStringLiteral("notes.txt")) };
    for (int i = 0; i < names.size(); ++i) {
        QVERIFY(XbrlFixtures::writeFile(targets[i], "the user's own\n"));
        QVERIFY(QFile::link(targets[i], folder + QLatin1Char('/') + names[i]));
    }
    const QString ui = folder + QStringLiteral("/dialog.ui");
    QVERIFY(XbrlFixtures::writeFile(ui, "<ui/>\n"));
    auto doc = statement({ {}, {}, {}, {}, { param("UI_FILE", "", "dialog.ui") } });
    QVERIFY(doc);
    doc->PathCartella_SetDefault(folder);
    const QString scriptPath = folder + QStringLiteral("/report.js");
    const QString qrc = folder + QStringLiteral("/report.qrc");
    const QString batch = folder + QStringLiteral("/qrc_compile.bat");

    Answers answers;
    XbrlToJavascript generator(engineOf(doc));
    QString script;
    generator.Run(script);
    // The statement's own, not the files'.
    const QStringList ofTheScript = texts(generator.GetErrors());
    // As the window does, once the user chose the name in its dialog.
    generator.SaveScript(scriptPath, script);
    QString path = scriptPath;
    generator.CopyUiFiles(path);

    for (const QString& target : targets)
        QCOMPARE(readAll(target), QStringLiteral("the user's own\n"));
    for (const QString& name : { scriptPath, qrc, batch })
        QVERIFY2(QFileInfo(name).isFile() && !QFileInfo(name).isSymLink(), qPrintable(name));
    QCOMPARE(readAll(scriptPath), script);
    QCOMPARE(readAll(qrc),
        QStringLiteral("<!DOCTYPE RCC><RCC version='1.0'>\n<qresource>\n  <file alias='main.js'>")
            + scriptPath + QStringLiteral("</file>\n  <file alias='dialog.ui'>") + ui
            + QStringLiteral("</file>\n</qresource>\n</RCC>\n"));
    QCOMPARE(readAll(batch),
        QStringLiteral("#batch for compiling qrc files\nrcc -binary \"") + qrc
            + QStringLiteral("\" -o \"report.rcc\"\n"));
    QCOMPARE(texts(generator.GetErrors()), ofTheScript);
}

void XbrlToJavascriptTest::noPackageFileIsWrittenOverABook_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("how");
    // The script is "s.js"; "ui/book.ac2" in the statement's folder is an
    // interface file it names, copied beside the script as "book.ac2".
    // "open": a book open here; "copy": the file a copy from the temporary
    // folder was read from; "held": a book another instance holds.
    QTest::newRow("interface file copied over an open book") << "book.ac2"
                                                             << "open";
    QTest::newRow("resource list over an open book") << "s.qrc"
                                                     << "open";
    QTest::newRow("batch over the file of a copy from the temporary folder") << "qrc_compile.bat"
                                                                             << "copy";
    QTest::newRow("batch over a book another instance holds") << "qrc_compile.bat"
                                                              << "held";
}

// The package's files are named by the statement, not by the user, and the
// replacement of an interface file is agreed to as a file of that name: a
// book there is never written over, the rest of the package is.
void XbrlToJavascriptTest::noPackageFileIsWrittenOverABook()
{
    QFETCH(QString, name);
    QFETCH(QString, how);
    cartmgrtest::ManagerFixture f;
    const QString out = how == QLatin1String("copy") ? f.tmp : f.docs;
    const QString book = QDir(out).filePath(name);
    QVERIFY(itemsbook::writeItemsBook(book, 2));
    const QByteArray before = cartmgrtest::readBytes(book);
    KivCartella* open = nullptr;
    TipoLockFile other(book);
    if (how == QLatin1String("held")) {
        QVERIFY(other.Lock());
    } else {
        open = f.mgr->LeggiDaFile(book, QString(), false);
        QVERIFY(open);
        QCOMPARE(open->GetNomeFile().isEmpty(), how == QLatin1String("copy"));
    }
    const auto release = qScopeGuard([&f, open]() {
        if (open)
            f.mgr->RilasciaKivCartella(open, false);
    });
    QVERIFY(!file(QStringLiteral("ui/book.ac2"), "<ui/>\n").isEmpty());
    auto doc = statement({ {}, {}, {}, {}, { param("UI_FILE", "", "ui/book.ac2") } });
    QVERIFY(doc);
    f.prompt->Aggiungi({ ScriptedUserPrompt::TipoContinue, IUserPrompt::RispostaOk });
    f.messages.ClearList(true);

    XbrlToJavascript generator(engineOf(doc));
    QString path = QDir(out).filePath(QStringLiteral("s.js"));
    generator.CopyUiFiles(path);

    QCOMPARE(cartmgrtest::readBytes(book), before);
    QVERIFY(f.prompt->Domande().isEmpty());
    const QString reason = QString(AppMsg(
        how == QLatin1String("held") ? AppMsg::ERR_FILEREADONLY : AppMsg::ERR_APPGIACARICATA, -1));
    QCOMPARE(f.messageTexts(), QStringList { reason });
    for (const QString& written :
        { QStringLiteral("book.ac2"), QStringLiteral("s.qrc"), QStringLiteral("qrc_compile.bat") })
        if (written != name)
            QVERIFY2(QFileInfo(QDir(out).filePath(written)).size() > 0, qPrintable(written));
    // A refused interface file is not listed in the package.
    QCOMPARE(readAll(QDir(out).filePath(QStringLiteral("s.qrc")))
                 .contains(QStringLiteral("alias='book.ac2'")),
        name != QLatin1String("book.ac2") && name != QLatin1String("s.qrc"));
}

void XbrlToJavascriptTest::generatedScriptRunsOnLoadedTaxonomy()
{
    using namespace XbrlFixtures;
    const QDir tax(dir->filePath(QStringLiteral("tax")));
    auto item = [](const QByteArray& id, const QByteArray& balance,
                    const QByteArray& period) -> QByteArray {
        return element(id, "xbrli:balance=\"" + balance + "\" xbrli:periodType=\"" + period + "\"");
    };
    auto roleType = [](const QByteArray& id) -> QByteArray {
        return "<link:roleType id=\"" + id + "\" roleURI=\"urn:role:" + id
            + "\"><link:definition>Role " + id
            + "</link:definition><link:usedOn>link:calculationLink</link:usedOn></link:roleType>\n";
    };
    auto calcArc = [](const QByteArray& from, const QByteArray& to, const QByteArray& order,
                       const QByteArray& weight = "1") -> QByteArray {
        return arc("calculation", from, to, "order=\"" + order + "\" weight=\"" + weight + "\"");
    };
    QByteArray locs;
    const QList<QByteArray> ids
        = { "Assets", "Current", "Cash", "Receivable", "Allowance", "Result", "Sales", "Costs" };
    for (const QByteArray& id : ids)
        locs += loc(id, "s.xsd#" + id);
    QByteArray labels;
    for (const QByteArray& id : ids)
        labels += loc("l" + id, "s.xsd#" + id) + arc("label", "l" + id, "t" + id)
            + label("t" + id, "en", "The " + id + "'s");
    const QByteArray calculation = linkbase(roleRef("urn:role:BS") + roleRef("urn:role:IS")
        + link("calculation", "urn:role:BS",
            locs + calcArc("Assets", "Current", "1") + calcArc("Current", "Cash", "1")
                + calcArc("Current", "Receivable", "2") + calcArc("Assets", "Allowance", "2", "-1"))
        + link("calculation", "urn:role:IS",
            locs + calcArc("Result", "Sales", "1") + calcArc("Result", "Costs", "2", "-1")));
    QVERIFY(writeFile(tax.filePath(QStringLiteral("cal.xml")), calculation));
    QVERIFY(writeFile(
        tax.filePath(QStringLiteral("lab.xml")), linkbase(link("label", "urn:l", labels))));
    QVERIFY(writeFile(tax.filePath(QStringLiteral("s.xsd")),
        schema("urn:s", "s",
            appinfo(linkbaseRef("calculation", "cal.xml") + linkbaseRef("label", "lab.xml")
                + roleType("BS") + roleType("IS"))
                + item("Assets", "debit", "instant") + item("Current", "debit", "instant")
                + item("Cash", "debit", "instant") + item("Receivable", "debit", "instant")
                + item("Allowance", "credit", "instant") + item("Result", "credit", "duration")
                + item("Sales", "credit", "duration") + item("Costs", "debit", "duration"))));

    // A new statement document as File > New makes it.
    DocumentBuilder b(CartellaAppDes(100, 510, 0));
    b.engine([](KivCartella* c, const OpzioniCreaCartella& o) { return new ContXbrlProsp(c, o); });
    std::unique_ptr<KivCartella> doc = b.build();
    QVERIFY(doc && doc->CreateAllDataUnits(b.options()));
    doc->PathCartella_SetDefault(dir->path());
    ContXbrlProsp* engine = engineOf(doc);
    QVERIFY(engine && engine->tabScriptParam && engine->tabMapping);
    XbrlDocumentParam load;
    load.schema_path = tax.filePath(QStringLiteral("s.xsd"));
    engine->LoadTaxonomy(load);
    QVERIFY(engine->xbrlTemplate.downloads.isEmpty());

    // The default parameters without the program's own code files, with
    // the two roles, English labels and a mapping.
    RigaList* params = engine->tabScriptParam->GetRigheMap(KDTabDati::ListaBase);
    for (int i = params->count() - 1; i >= 0; --i) {
        const QString key1 = params->at(i)->CampoDatiGetString(3000);
        if (key1 == QLatin1String("SCRIPT_FILE") || key1 == QLatin1String("SCRIPT_LICENSE")
            || key1 == QLatin1String("CALCULATION_ROLE") || key1 == QLatin1String("LABEL_LANG"))
            params->listaRighe.erase(params->listaRighe.begin() + i);
    }
    for (const Row& r : { param("CALCULATION_ROLE", "balanceSheet", "BS"),
             param("CALCULATION_ROLE", "incomeStatement", "IS"), param("LABEL_LANG", "", "en") })
        params->AddRiga(toRow(r), true);
    RigaList* map = engine->tabMapping->GetRigheMap(KDTabDati::ListaBase);
    map->listaRighe.clear();
    map->AddRiga(toRow(mapping("1000", "", "Cash", "s:Cash")), true);
    map->AddRiga(toRow(mapping("1100", "1101", "Debtors", "Receivable")), true);

    XbrlToJavascript generator(engine);
    QString script;
    generator.Run(script);
    QVERIFY2(generator.GetErrors().isEmpty(),
        qPrintable(texts(generator.GetErrors()).join(QLatin1Char('\n'))));
    const QScriptSyntaxCheckResult check = QScriptEngine::checkSyntax(script);
    QVERIFY2(check.state() == QScriptSyntaxCheckResult::Valid,
        qPrintable(check.errorMessage() + QStringLiteral("\n") + script));
    QCOMPARE(
        ScriptFilter(script, dir->path()).GetId(), QStringLiteral("ch.kivara.script.filename"));

    QScriptEngine js;
    js.evaluate(script);
    QVERIFY(!js.hasUncaughtException());
    const QScriptValue result = js.evaluate(QStringLiteral(R"(
        var t = init_taxonomy();
        var leaves = { Cash: 10, Receivable: 5, Allowance: 3, Sales: 100, Costs: 40 };
        var roles = ['BS', 'IS'];
        var names = [];
        for (var r = 0; r < roles.length; ++r)
            for (var id in t[roles[r]]) {
                if (id == 'label')
                    continue;
                names.push(roles[r] + ':' + id);
                t[roles[r]][id]['c'] = leaves[id] === undefined ? 0 : leaves[id];
            }
        sum_BS('c', t);
        sum_IS('c', t);
        var a = init_accounts();
        [names.join(','), t.BS.Current.c, t.BS.Assets.c, t.IS.Result.c, t.BS.Cash.label.en,
         t.BS.label, a.length, a[1].accountid, a[2].debit].join('|');
    )"));
    QVERIFY2(!js.hasUncaughtException(), qPrintable(result.toString()));
    QCOMPARE(result.toString(),
        QStringLiteral("BS:Assets,BS:Current,BS:Cash,BS:Receivable,BS:Allowance,IS:Result,"
                       "IS:Sales,IS:Costs|15|12|60|The Cashs|Role BS|3|1100|Receivable"));
}

KIVARA_REGISTER_TEST(XbrlToJavascriptTest)
#include "tst_xbrltojavascript.moc"
