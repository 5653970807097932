/*
 * Runs legacy scripts against Kivara.Report and checks the C++ objects they leave behind: node
 * trees, style rules, LaTeX text and previews. LegacyEngine holds one script engine with the root
 * object; run() evaluates code and node() turns a script variable into the report node behind it.
 * Script variables live on in the engine between calls, so a test builds its report in one run()
 * and inspects it by name in later ones. A script error is only printed as a warning, so a test
 * that depends on error-free code has to ask the engine itself.
 */
#include "devtools/testregistry.h"
#include "kivapp/filtri/fileaccess/fileproviderkivara.h"
#include "kivapp/filtri/scriptobjects/kivara.h"
#include "kivapp/filtri/scriptobjects/scriptreport.h"
#include "report/document/documentnode.h"
#include "report/document/tablenode.h"
#include "report/document/virtualnode.h"
#include "report/outputs/latexplainvisitor.h"
#include "tests/kivapp/contbase/report/sheetrules.h"
#include "tests/kivapp/filtri/recordingjsguiprompt.h"

#include <QFile>
#include <QScriptEngine>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

namespace {

// A legacy engine with the root object, as an add-on run has it.
struct LegacyEngine
{
    // Members are built before this body runs, so the engine already exists when its address is
    // handed over. This struct keeps only a raw pointer to the root object and does not delete it.
    LegacyEngine() { kivara = new ScriptObjects::Kivara(&engine); }

    QScriptValue run(const QString& code)
    {
        // After an uncaught exception the returned value is the error itself, so a caller that
        // reads the result without checking may take an error text for an answer.
        const QScriptValue result = engine.evaluate(code);
        if (engine.hasUncaughtException())
            qWarning("%s", qPrintable(engine.uncaughtException().toString()));
        return result;
    }
    // Gives null when the code yields something other than a report element, such as the number 0
    // that a call on the wrong kind of element returns: toQObject() is then null and the cast
    // passes the null on.
    Report::INode* node(const QString& code)
    {
        auto* element = qobject_cast<ScriptObjects::ReportElement*>(run(code).toQObject());
        return element ? element->getINode() : nullptr;
    }
    // Relative file names in scripts are looked up under this folder from here on. It may be
    // called in the middle of a test, after scripts have already run without a provider.
    void withProvider(const QString& folder)
    {
        auto provider = std::make_shared<FileProviderKivara>(nullptr);
        provider->SetScriptRootPath(folder);
        kivara->SetFileProvider(provider);
    }

    QScriptEngine engine;
    ScriptObjects::Kivara* kivara = nullptr;
};

QString latexOf(const Report::DocumentNode& document)
{
    QString text;
    QTextStream stream(&text);
    {
        // The inner block destroys the visitor before the text is returned, so anything it writes
        // up to and including its destructor is part of the result.
        Report::LatexPlainVisitor visitor(stream);
        document.Accept(visitor);
    }
    return text;
}

} // namespace

// Report documents and style sheets built by legacy scripts.
class ScriptReportTest : public QObject
{
    Q_OBJECT

private slots:
    void callsOfTheWrongKindGiveZero_data();
    void callsOfTheWrongKindGiveZero();
    void documentsTablesAndParagraphs();
    void watermarkAndItsDefaultRule();
    void styleSheetsFromFiles();
    void excludedTextIsMarkedInTheLog();
    void previewOnlyOfWholeDocuments();
};

// The code in the rows relies on the variables that the test function creates first: r is a
// document titled T, p a paragraph and t a table.
void ScriptReportTest::callsOfTheWrongKindGiveZero_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    // The tag of what a call returns, or "0" for the number 0.
    QTest::newRow("title and tag of a document") << "r.getTitle() + ':' + r.getTag()" << "T:body";
    QTest::newRow("column of a paragraph") << "p.addColumn()" << "0";
    QTest::newRow("column of a table") << "t.addColumn('c').getTag()" << "col";
    QTest::newRow("header of a document") << "r.getHeader().getTag()" << "phead";
    QTest::newRow("header of a table") << "t.getHeader().getTag()" << "thead";
    QTest::newRow("header of a paragraph") << "p.getHeader()" << "0";
    QTest::newRow("footer of a document") << "r.getFooter().getTag()" << "pfoot";
    QTest::newRow("footer of a table") << "t.getFooter().getTag()" << "tfoot";
    QTest::newRow("footer of a cell") << "t.addRow().addCell('x').getFooter()" << "0";
    QTest::newRow("caption of a table") << "t.getCaption().getTag()" << "caption";
    QTest::newRow("caption of a document") << "r.getCaption()" << "0";
    QTest::newRow("watermark of a section") << "r.addSection().getWatermark()" << "0";
    // The brackets make an empty title visible: a returned 0 would read as [0] and an undefined
    // value as [undefined].
    QTest::newRow("title of a paragraph") << "'[' + p.getTitle() + ']'" << "[]";
}

void ScriptReportTest::callsOfTheWrongKindGiveZero()
{
    QFETCH(QString, code);
    QFETCH(QString, expected);
    // A new engine for each row keeps rows apart, since several of them add columns, rows or
    // sections to the report.
    LegacyEngine e;
    e.run(QStringLiteral("var r = Kivara.Report.newReport('T'); var p = r.addParagraph('x');"
                         "var t = r.addTable('grid');"));
    const QScriptValue result = e.run(code);
    // Checked before the value, because a call that throws also returns something that could be
    // compared.
    QVERIFY(!e.engine.hasUncaughtException());
    if (expected == QLatin1String("0")) {
        // The type is tested first because toInt32() also turns null, undefined and an empty text
        // into 0, so the value alone would not prove that a number came back.
        QVERIFY2(result.isNumber(), qPrintable(result.toString()));
        QCOMPARE(result.toInt32(), 0);
    } else {
        QCOMPARE(result.toString(), expected);
    }
}

// Builds one report by script and reads it back as nodes, to pin down how optional and numeric
// arguments are understood.
void ScriptReportTest::documentsTablesAndParagraphs()
{
    LegacyEngine e;
    // The calls cover the argument forms: an empty text with a class, a text alone, a cell with
    // text, class and span, and a cell given just a number.
    e.run(QStringLiteral("var r = Kivara.Report.newReport('T');"
                         "var p0 = r.addParagraph('', 'x'); var p1 = r.addParagraph('a');"
                         "var t = r.addTable(); var row = t.addRow('body');"
                         "var c = row.addCell('v', 'k', 2); var c1 = row.addCell(3);"
                         "r.setTitle('U'); p0.setTitle('ignored');"));
    Report::INode* p0 = e.node(QStringLiteral("p0"));
    QVERIFY(p0);
    QCOMPARE(p0->GetClasses(), QStringList { QStringLiteral("x") });
    // An empty text adds no child, while the text 'a' below becomes one span inside its paragraph.
    QCOMPARE(p0->GetChilds().size(), 0);
    Report::INode* p1 = e.node(QStringLiteral("p1"));
    QCOMPARE(p1->GetChilds().size(), 1);
    QCOMPARE(p1->GetChilds().first()->GetTag(), QStringLiteral("span"));
    QCOMPARE(p1->GetChilds().first()->GetText(), QStringLiteral("a"));
    auto* table = dynamic_cast<Report::TableNode*>(e.node(QStringLiteral("t")));
    QVERIFY(table);
    // The row is looked up in the table's body node, not among the direct children of the table.
    QCOMPARE(table->GetBody()->GetChilds().size(), 1);
    QCOMPARE(table->GetBody()->GetChilds().first()->GetClasses(), QStringList { "body" });
    QCOMPARE(e.node(QStringLiteral("c"))->GetColSpan(), 2);
    // A number as the sole argument of addCell is the column span and not the content, so
    // addCell(3) gives a cell that spans 3 columns and has no children.
    QCOMPARE(e.node(QStringLiteral("c1"))->GetColSpan(), 3);
    QCOMPARE(e.node(QStringLiteral("c1"))->GetChilds().size(), 0);
    // The script calls p0.setTitle('ignored') after r.setTitle('U'), so reading U also shows that
    // the call on a paragraph leaves the document's title alone.
    QCOMPARE(e.run(QStringLiteral("r.getTitle()")).toString(), QStringLiteral("U"));
}

void ScriptReportTest::watermarkAndItsDefaultRule()
{
    LegacyEngine e;
    e.run(QStringLiteral("var r = Kivara.Report.newReport('T'); var w1 = r.getWatermark();"
                         "var w2 = r.getWatermark(); var s = Kivara.Report.newStyleSheet();"));
    Report::INode* first = e.node(QStringLiteral("w1"));
    QVERIFY(first);
    // Compares node addresses: asking twice must lead to the same watermark node, not to a second
    // one in the report.
    QCOMPARE(first, e.node(QStringLiteral("w2")));
    QCOMPARE(first->GetTag(), QStringLiteral("div"));
    QCOMPARE(first->GetClasses(), QStringList { QStringLiteral("watermark") });
    auto* sheet = qobject_cast<ScriptObjects::ReportStyleSheet*>(
        e.run(QStringLiteral("s")).toQObject());
    QVERIFY(sheet);
    const QStringList rules = addedRules(*sheet->getCssStyleSheet());
    // A new sheet is not empty. It starts with the @page rule and then the .watermark rule, and
    // the checks below depend on that order.
    QCOMPARE(rules.size(), 2);
    QVERIFY2(rules.at(0).startsWith(QStringLiteral("@page {")), qPrintable(rules.at(0)));
    QVERIFY(rules.at(0).contains(QStringLiteral("\"20mm\"")));
    QVERIFY2(rules.at(1).startsWith(QStringLiteral(".watermark {")), qPrintable(rules.at(1)));
    for (const char* value : { "\"16\"", "\"bold\"", "\"#DDDDDD\"", "\"center\"", "\"inline\"" })
        QVERIFY2(rules.at(1).contains(QLatin1String(value)), value);
    // Rules added by the script come after the default ones.
    e.run(QStringLiteral("s.addStyle('.a', 'color:red'); s.addStyle('.b').setAttribute("
                         "'font-weight', 'bold'); s.parse('.c { margin: 2mm }');"));
    // Two default rules plus one from each of the three calls: addStyle with a text, addStyle
    // filled through setAttribute, and parse.
    QCOMPARE(addedRules(*sheet->getCssStyleSheet()).size(), 5);
}

void ScriptReportTest::styleSheetsFromFiles()
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("style.css")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The first three bytes are the UTF-8 byte order mark, which the reader meets ahead of the
    // first selector. The hex escape ends at the dot; a hex digit in that place would be taken
    // into the escape.
    file.write("\xEF\xBB\xBF.t { color: blue }\n");
    // Closing writes the buffered bytes to disk, so the script reads the complete file.
    file.close();
    LegacyEngine e;
    // Without a provider no file is read: the default rules only.
    auto* plain = qobject_cast<ScriptObjects::ReportStyleSheet*>(
        e.run(QStringLiteral("Kivara.Report.newStyleSheet('style.css')")).toQObject());
    QVERIFY(plain);
    QCOMPARE(addedRules(*plain->getCssStyleSheet()).size(), 2);
    // The same engine and file name are used again, so the provider alone accounts for the extra
    // rule in the second sheet.
    e.withProvider(dir.path());
    auto* read = qobject_cast<ScriptObjects::ReportStyleSheet*>(
        e.run(QStringLiteral("Kivara.Report.newStyleSheet('style.css')")).toQObject());
    QVERIFY(read);
    QVERIFY(addedRules(*read->getCssStyleSheet()).join(QString()).contains(QStringLiteral(".t {")));
    // Undecodable bytes still give a sheet.
    QFile odd(dir.filePath(QStringLiteral("odd.css")));
    QVERIFY(odd.open(QIODevice::WriteOnly));
    // C3 opens a two-byte UTF-8 sequence that 28 cannot continue, and FF does not occur in UTF-8
    // at all.
    odd.write("\xc3\x28\xff .u { color: red }");
    odd.close();
    QVERIFY(e.run(QStringLiteral("Kivara.Report.newStyleSheet('odd.css')")).isQObject());
    const QScriptValue missing = e.run(QStringLiteral("Kivara.Report.newStyleSheet('none.css')"));
    // A missing file does not throw. The script gets a message text in place of the sheet, so the
    // type of the result is what tells the two apart.
    QVERIFY(missing.isString());
    QVERIFY2(missing.toString().startsWith(QStringLiteral("File not found")),
        qPrintable(missing.toString()));
}

void ScriptReportTest::excludedTextIsMarkedInTheLog()
{
    LegacyEngine e;
    // Three cases in one report: a text that is excluded, a paragraph that is excluded as an
    // element, and a text whose exclusion is switched off with false.
    e.run(QStringLiteral("var r = Kivara.Report.newReport('T');"
                         "r.addText('date').excludeFromTest(); var p = r.addParagraph('kept');"
                         "p.excludeFromTest(); r.addText('back').excludeFromTest(false);"));
    auto* document = dynamic_cast<Report::DocumentNode*>(e.node(QStringLiteral("r")));
    QVERIFY(document);
    const QString latex = latexOf(*document);
    QVERIFY2(latex.contains(QStringLiteral("\\excltest{date}")), qPrintable(latex));
    // The mark of a paragraph is not its text's.
    QVERIFY2(!latex.contains(QStringLiteral("\\excltest{kept}")), qPrintable(latex));
    // Without this check the one before it would also pass if the paragraph were missing from the
    // output altogether.
    QVERIFY(latex.contains(QStringLiteral("kept")));
    QVERIFY(!latex.contains(QStringLiteral("\\excltest{back}")));
}

void ScriptReportTest::previewOnlyOfWholeDocuments()
{
    // Declared outside the block so that it outlives the engine and can still be read after the
    // block ends.
    ScopedJsGuiPrompt prompt;
    {
        LegacyEngine e;
        e.kivara->SetScriptId(QStringLiteral("a.b"), QStringLiteral("/addons/a.js"));
        // None of these previews may reach the prompt: the first passes a number as the sheet, the
        // second a section as the document, and the third has both arguments swapped.
        e.run(QStringLiteral(
            "var r = Kivara.Report.newReport('kept'); r.addParagraph('p');"
            "var s = Kivara.Report.newStyleSheet();"
            "Kivara.Report.preview(r, 1); Kivara.Report.preview(r.addSection(), s);"
            "Kivara.Report.preview(s, r);"));
        QCOMPARE(prompt->previews, 0);
        e.run(QStringLiteral("Kivara.Report.preview(r, s)"));
        QCOMPARE(prompt->previews, 1);
        QCOMPARE(prompt->previewScriptPath, QStringLiteral("/addons/a.js"));
    }
    // The preview's share keeps the report once the engine is gone.
    QVERIFY(prompt->previewDocument);
    QCOMPARE(prompt->previewDocument->GetTitle(), QStringLiteral("kept"));
    // The paragraph and the section. r.addSection() ran as an argument of a refused preview, and
    // the section it added stays in the report.
    QCOMPARE(prompt->previewDocument->GetChilds().size(), 2);
    QVERIFY(prompt->previewStyleSheet);
}

KIVARA_REGISTER_TEST(ScriptReportTest)
#include "tst_scriptreport.moc"
