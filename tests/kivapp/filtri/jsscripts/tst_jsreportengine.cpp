/*
 * Builds reports and style sheets with scripts through Kivara.Report and checks the C++ nodes and
 * rules behind them. ReportEngine runs the script, and node() turns a script value into the
 * Report::INode it wraps, so the tests can look past the wrapper. Previews end in a recording
 * prompt instead of a window. The last test joins the parts: it builds one report by script and
 * once more in C++, and expects the same LaTeX from both, also through the test logger.
 */
#include "devtools/testregistry.h"
#include "kivapp/filtri/fileaccess/fileproviderkivara.h"
#include "kivapp/filtri/jsscripts/jskivaraobject.h"
#include "kivapp/filtri/jsscripts/jstestlogger.h"
#include "kivapp/filtri/jsscripts/reportelement.h"
#include "kivapp/filtri/jsscripts/reportstylesheet.h"
#include "report/document/documentfields.h"
#include "report/document/documentnode.h"
#include "report/document/fieldnode.h"
#include "report/document/linebreaknode.h"
#include "report/document/paragraphnode.h"
#include "report/document/sectionnode.h"
#include "report/document/tablecellnode.h"
#include "report/document/tablenode.h"
#include "report/document/tablerownode.h"
#include "report/document/virtualnode.h"
#include "report/outputs/latexplainvisitor.h"
#include "tests/kivapp/contbase/report/sheetrules.h"
#include "tests/kivapp/filtri/recordingjsguiprompt.h"

#include <QDir>
#include <QFile>
#include <QJSEngine>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

using JsScripts::JsKivaraObject;
using JsScripts::ReportElement;

namespace {

struct ReportEngine
{
    ReportEngine() { kivara = new JsKivaraObject(&engine); }

    // Prints a script error as a warning, so that a failed check further on can be traced to its
    // script; the error value is still returned. A thrown plain string is no Error object and
    // prints nothing.
    QJSValue run(const QString& code)
    {
        const QJSValue result = engine.evaluate(code);
        if (result.isError())
            qWarning("%s", qPrintable(result.toString()));
        return result;
    }
    // Gives null when the script value is not a ReportElement, for example undefined. The pointer
    // is only borrowed from the element.
    Report::INode* node(const QString& code)
    {
        auto* element = qobject_cast<ReportElement*>(run(code).toQObject());
        return element ? element->getINode() : nullptr;
    }
    void withProvider(const QString& folder)
    {
        auto provider = std::make_shared<FileProviderKivara>(nullptr);
        provider->SetScriptRootPath(folder);
        kivara->setFileProvider(provider);
    }

    QJSEngine engine;
    JsKivaraObject* kivara = nullptr;
};

// The text form in which two documents are compared. The visitor's scope ends before the text is
// returned, so anything it writes in its destructor would be included.
QString latexOf(const Report::DocumentNode& document)
{
    QString text;
    QTextStream stream(&text);
    {
        Report::LatexPlainVisitor visitor(stream);
        document.Accept(visitor);
    }
    return text;
}

} // namespace

// Report documents and style sheets that scripts build and preview.
class JsReportEngineTest : public QObject
{
    Q_OBJECT

private slots:
    void defaultStyleSheetRules();
    void styleRulesFromScripts();
    void styleSheetFromFile();
    void watermarkIsMadeOnce();
    void elementOperations_data();
    void elementOperations();
    void partsOfDocumentsAndTables();
    void paragraphsCellsAndLinks();
    void previewOnlyOfWholeDocuments();
    void scriptReportEqualsProgramReport();
};

void JsReportEngineTest::defaultStyleSheetRules()
{
    ReportEngine e;
    auto* sheet = qobject_cast<JsScripts::ReportStyleSheet*>(
        e.run(QStringLiteral("Kivara.Report.newStyleSheet()")).toQObject());
    QVERIFY(sheet);
    const QStringList rules = addedRules(*sheet->getCssStyleSheet());
    // A new sheet is not empty: it starts with a page rule and a watermark rule, in this order.
    // Tests that count rules have to add these two.
    QCOMPARE(rules.size(), 2);
    QVERIFY2(rules.at(0).startsWith(QStringLiteral("@page {")), qPrintable(rules.at(0)));
    QVERIFY(rules.at(0).contains(QStringLiteral("\"20mm\"")));
    QVERIFY2(rules.at(1).startsWith(QStringLiteral(".watermark {")), qPrintable(rules.at(1)));
    for (const char* value : { "\"16\"", "\"bold\"", "\"#DDDDDD\"", "\"center\"", "\"inline\"" })
        QVERIFY2(rules.at(1).contains(QLatin1String(value)), value);
}

void JsReportEngineTest::styleRulesFromScripts()
{
    ReportEngine e;
    // The script ends in the bare expression s, which makes the sheet the result of evaluate().
    auto* sheet = qobject_cast<JsScripts::ReportStyleSheet*>(
        e.run(QStringLiteral("var s = Kivara.Report.newStyleSheet();"
                             "s.addStyle('.a', 'font-size:10pt;;color:red');"
                             "s.addStyle('.a').setAttribute('font-weight', 'bold');"
                             "s.parse('.b { margin: 2mm }'); s"))
            .toQObject());
    QVERIFY(sheet);
    const QStringList rules = addedRules(*sheet->getCssStyleSheet());
    // Two default rules, two for .a and one for .b. Calling addStyle() again with the same
    // selector adds a rule and does not extend the first.
    QCOMPARE(rules.size(), 5);
    QCOMPARE(rules.filter(QStringLiteral(".a {")).size(), 2);
    // The empty declaration between the two semicolons is skipped, and the colour behind it still
    // arrives.
    QVERIFY(rules.filter(QStringLiteral(".a {")).join(QString()).contains(QStringLiteral("red")));
    QCOMPARE(rules.filter(QStringLiteral(".b {")).size(), 1);
}

void JsReportEngineTest::styleSheetFromFile()
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("style.css")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Starts with the UTF-8 byte order mark EF BB BF; the rule right behind it must still be
    // found.
    file.write("\xEF\xBB\xBF.t { color: blue }\n");
    // Closing writes the buffered bytes to disk before the engine reads the file.
    file.close();
    ReportEngine e;
    // Without a provider the file is not read.
    QVERIFY(e.run(QStringLiteral("Kivara.Report.newStyleSheet('style.css')")).isQObject());
    e.withProvider(dir.path());
    auto* sheet = qobject_cast<JsScripts::ReportStyleSheet*>(
        e.run(QStringLiteral("Kivara.Report.newStyleSheet('style.css')")).toQObject());
    QVERIFY(sheet);
    QVERIFY(
        addedRules(*sheet->getCssStyleSheet()).join(QString()).contains(QStringLiteral(".t {")));
    // Bytes that are no UTF-8 and a UTF-16 file both give a sheet.
    for (const QByteArray& bytes :
        { QByteArray("\xc3\x28\xff .u { color: red }"), QByteArray("\xff\xfe.\0v\0{\0}\0") }) {
        // Both rounds use the same name: WriteOnly truncates the file, so the second round reads
        // only its own bytes.
        QFile odd(dir.filePath(QStringLiteral("odd.css")));
        QVERIFY(odd.open(QIODevice::WriteOnly));
        odd.write(bytes);
        odd.close();
        QVERIFY(e.run(QStringLiteral("Kivara.Report.newStyleSheet('odd.css')")).isQObject());
    }
    const QJSValue missing = e.run(QStringLiteral("Kivara.Report.newStyleSheet('none.css')"));
    // The failure reaches the script as a plain string, not as an Error object. evaluate() hands
    // back a thrown value like a returned one, so this check fixes the kind and the text of the
    // value, not the way it came.
    QVERIFY(missing.isString());
    QCOMPARE(missing.toString(), QStringLiteral("File not found: none.css"));
}

void JsReportEngineTest::watermarkIsMadeOnce()
{
    ReportEngine e;
    e.run(QStringLiteral("var r = Kivara.Report.newReport('T'); var w1 = r.getWatermark();"
                         "var w2 = r.getWatermark();"));
    // Each call makes a new script wrapper, so the two differ in identity while both stand for the
    // same node. Code that needs to know whether two elements are the same has to compare the
    // nodes.
    QVERIFY(e.run(QStringLiteral("w1 !== w2")).toBool());
    Report::INode* first = e.node(QStringLiteral("w1"));
    QVERIFY(first);
    QCOMPARE(first, e.node(QStringLiteral("w2")));
    QCOMPARE(first->GetTag(), QStringLiteral("div"));
    QCOMPARE(first->GetClasses(), QStringList { QStringLiteral("watermark") });
    // Only the report has a watermark; a section answers undefined and raises no error.
    QVERIFY(e.run(QStringLiteral("r.addSection().getWatermark()")).isUndefined());
}

void JsReportEngineTest::elementOperations_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    // One row for each operation, so a missing one is reported by its name. The list is checked on
    // a report and on a section alike.
    for (const char* name : { "addSection", "addParagraph", "addText", "addTable", "addColumn",
             "addRow", "addCell", "addLineBreak", "addPageBreak", "addImage", "addFieldPageNr",
             "getWatermark", "getHeader", "getFooter", "getCaption", "getTag", "getTitle",
             "setTitle", "addClass", "setPageBreakBefore", "setOutline", "setBookmark", "setLink",
             "setUrlLink", "setSize", "setStyleAttribute", "setStyleAttributes" })
        QTest::newRow(name) << QString::fromLatin1(name) << QStringLiteral("function");
    // The legacy engine's test marker is not an operation of this element.
    QTest::newRow("excludeFromTest")
        << QStringLiteral("excludeFromTest") << QStringLiteral("undefined");
    // The C++ accessor that node() uses is not visible to scripts.
    QTest::newRow("getINode") << QStringLiteral("getINode") << QStringLiteral("undefined");
}

void JsReportEngineTest::elementOperations()
{
    QFETCH(QString, name);
    QFETCH(QString, type);
    ReportEngine e;
    e.run(QStringLiteral("var r = Kivara.Report.newReport('T');"));
    QCOMPARE(e.run(QStringLiteral("typeof r.") + name).toString(), type);
    // Member access binds tighter than typeof, so this asks for the type of the section's member.
    // Operations that make no sense on a section, such as addColumn, exist there too; what they do
    // when called is checked in partsOfDocumentsAndTables().
    QCOMPARE(e.run(QStringLiteral("typeof r.addSection().") + name).toString(), type);
}

void JsReportEngineTest::partsOfDocumentsAndTables()
{
    ReportEngine e;
    // Puts one row into each part of the table, with a class that names the part, so a row that
    // lands in the wrong place shows up by its class.
    e.run(QStringLiteral("var r = Kivara.Report.newReport('T'); var s = r.addSection('x');"
                         "var t = r.addTable('grid'); t.addColumn('c1'); t.addRow('body');"
                         "t.getHeader().addRow('head'); t.getFooter().addRow('foot');"));
    QVERIFY(e.run(QStringLiteral("s.addColumn('c')")).isUndefined());
    // The refused addColumn() also left nothing behind in the section.
    QCOMPARE(e.node(QStringLiteral("s"))->GetChilds().size(), 0);
    auto* table = dynamic_cast<Report::TableNode*>(e.node(QStringLiteral("t")));
    QVERIFY(table);
    // addRow() on the table itself goes to the body; the header and footer rows are not counted
    // here.
    QCOMPARE(table->GetBody()->GetChilds().size(), 1);
    QCOMPARE(table->GetBody()->GetChilds().first()->GetClasses(), QStringList { "body" });
    QCOMPARE(table->GetHeader()->GetChilds().first()->GetClasses(), QStringList { "head" });
    QCOMPARE(table->GetFooter()->GetChilds().first()->GetClasses(), QStringList { "foot" });
    QCOMPARE(table->GetNrColumns() > 0, true);
    // On a report, getHeader() and getFooter() give the page header and footer, with tags of their
    // own.
    QCOMPARE(e.run(QStringLiteral("r.getHeader().getTag() + r.getFooter().getTag()")).toString(),
        QStringLiteral("pheadpfoot"));
    QCOMPARE(
        e.run(QStringLiteral("t.getCaption().getTag()")).toString(), QStringLiteral("caption"));
    QVERIFY(e.run(QStringLiteral("s.getHeader()")).isUndefined());
    QVERIFY(e.run(QStringLiteral("r.getCaption()")).isUndefined());
    // A section's title is the empty string and not undefined, which would show up as
    // "U|undefined".
    QCOMPARE(e.run(QStringLiteral("r.setTitle('U'); r.getTitle() + '|' + s.getTitle()")).toString(),
        QStringLiteral("U|"));
}

void JsReportEngineTest::paragraphsCellsAndLinks()
{
    ReportEngine e;
    // The script leaves its elements in globals, and the checks below fetch them one by one with
    // node().
    e.run(QStringLiteral("var r = Kivara.Report.newReport('T');"
                         "var p0 = r.addParagraph('', 'a b'); var p1 = r.addParagraph('hi', 'c');"
                         "var row = r.addTable().addRow(); var c0 = row.addCell('');"
                         "var c1 = row.addCell(); var c2 = row.addCell('x', 'k', 3);"
                         "var l = r.addText('go'); l.setLink('target');"
                         "var u1 = r.addText('abs'); u1.setUrlLink('/tmp/a.pdf');"
                         "var u2 = r.addText('web'); u2.setUrlLink('https://x.example/a');"
                         "var u3 = r.addText('rel'); u3.setUrlLink('sub/a.pdf');"
                         "var f = r.addFieldPageNr(); var pb = r.addPageBreak();"));
    Report::INode* p0 = e.node(QStringLiteral("p0"));
    // The class argument is split at the blank: 'a b' gives two classes. The empty text adds no
    // child, while 'hi' in p1 becomes one span.
    QCOMPARE(p0->GetClasses(), (QStringList { "a", "b" }));
    QCOMPARE(p0->GetChilds().size(), 0);
    Report::INode* p1 = e.node(QStringLiteral("p1"));
    QCOMPARE(p1->GetChilds().size(), 1);
    QCOMPARE(p1->GetChilds().first()->GetTag(), QStringLiteral("span"));
    QCOMPARE(p1->GetChilds().first()->GetText(), QStringLiteral("hi"));
    // A cell tells empty text from no text: addCell('') gets one child, addCell() none. Without a
    // third argument the cell spans one column.
    QCOMPARE(e.node(QStringLiteral("c0"))->GetChilds().size(), 1);
    QCOMPARE(e.node(QStringLiteral("c0"))->GetColSpan(), 1);
    QCOMPARE(e.node(QStringLiteral("c1"))->GetChilds().size(), 0);
    QCOMPARE(e.node(QStringLiteral("c2"))->GetColSpan(), 3);
    Report::INode* link = e.node(QStringLiteral("l"));
    // setLink() stores the target and also marks the element with the class "link", so style rules
    // can reach it.
    QVERIFY(link->GetClasses().contains(QStringLiteral("link")));
    QCOMPARE(*link->GetLink(), QStringLiteral("target"));
    // An absolute path is turned into a file URL with localhost as its host. A web address and a
    // relative path are kept as they were given.
    QCOMPARE(
        *e.node(QStringLiteral("u1"))->GetUrlLink(), QStringLiteral("file://localhost/tmp/a.pdf"));
    QCOMPARE(*e.node(QStringLiteral("u2"))->GetUrlLink(), QStringLiteral("https://x.example/a"));
    QCOMPARE(*e.node(QStringLiteral("u3"))->GetUrlLink(), QStringLiteral("sub/a.pdf"));
    QCOMPARE(e.node(QStringLiteral("f"))->GetText(), Report::DocumentFields::PAGE_NR());
    // A page break is expressed as a class on the node.
    QCOMPARE(e.node(QStringLiteral("pb"))->GetClasses(), QStringList { "pagebreakbefore" });
}

void JsReportEngineTest::previewOnlyOfWholeDocuments()
{
    // Records preview calls in place of the real prompt. It is declared before the engine and so
    // outlives it.
    ScopedJsGuiPrompt prompt;
    ReportEngine e;
    e.kivara->setScriptId(QStringLiteral("a.b"), QStringLiteral("/addons/a.js"));
    // Three calls with wrong arguments: a section instead of a report, a string instead of a
    // sheet, and both swapped. None of them reaches the prompt, and the counter stays at 0.
    e.run(QStringLiteral(
        "var r = Kivara.Report.newReport('T'); var s = Kivara.Report.newStyleSheet();"
        "Kivara.Report.preview(r.addSection(), s); Kivara.Report.preview(r, 'x');"
        "Kivara.Report.preview(s, r);"));
    QCOMPARE(prompt->previews, 0);
    e.run(QStringLiteral("Kivara.Report.preview(r, s)"));
    QCOMPARE(prompt->previews, 1);
    QCOMPARE(prompt->previewDocument->GetTitle(), QStringLiteral("T"));
    // The path is the one set with setScriptId() above; the script itself never passes it.
    QCOMPARE(prompt->previewScriptPath, QStringLiteral("/addons/a.js"));
    // The preview's share keeps the report once the engine is gone.
    QSharedPointer<Report::DocumentNode> shown = prompt->previewDocument;
    // The prompt got the script's own node and not a copy, so a later change by the script would
    // show in the previewed report as well.
    QVERIFY(shown.data() == e.node(QStringLiteral("r")));
    // Clears the first preview, so the checks at the end can only pass with the one from the
    // second engine.
    prompt->previewDocument.reset();
    prompt->previewStyleSheet.reset();
    {
        // This engine ends with the block, before the checks; the title and the paragraph must
        // still be there afterwards.
        ReportEngine other;
        other.run(QStringLiteral("var r = Kivara.Report.newReport('kept'); r.addParagraph('p');"
                                 "Kivara.Report.preview(r, Kivara.Report.newStyleSheet())"));
    }
    QVERIFY(prompt->previewDocument);
    QCOMPARE(prompt->previewDocument->GetTitle(), QStringLiteral("kept"));
    QCOMPARE(prompt->previewDocument->GetChilds().size(), 1);
}

void JsReportEngineTest::scriptReportEqualsProgramReport()
{
    ReportEngine e;
    // This script and the C++ calls below describe the same report and must be changed together.
    // Where the script leaves out a class or a column span, the C++ side passes an empty QString
    // and 1.
    e.run(QStringLiteral(
        "var r = Kivara.Report.newReport('Balance'); r.getHeader().addParagraph('Head', 'h');"
        "r.addParagraph('Intro text', 'intro'); var t = r.addTable('grid');"
        "var hr = t.getHeader().addRow(); hr.addCell('Account'); hr.addCell('Amount', 'right');"
        "var row = t.addRow(); row.addCell('1000'); row.addCell('1\\'234.50', 'right');"
        "row = t.addRow('total'); row.addCell('Total', '', 2);"
        "var s = r.addSection('end'); s.addParagraph('Bye'); s.addLineBreak();"
        "r.getFooter().addFieldPageNr();"));
    auto* scripted = dynamic_cast<Report::DocumentNode*>(e.node(QStringLiteral("r")));
    QVERIFY(scripted);

    // Starts with the same title. The nodes are then added in the script's order within each part,
    // since the order shows in the output.
    Report::DocumentNode built(QStringLiteral("Balance"));
    built.AddHeaderChild(new Report::ParagraphNode(QStringLiteral("Head"), QStringLiteral("h")));
    built.AddParagraph(QStringLiteral("Intro text"), QStringLiteral("intro"));
    Report::TableNode* table = built.AddTable(QStringLiteral("grid"));
    Report::TableRowNode* header = table->AddHeaderRow(QString());
    header->AddCell(QStringLiteral("Account"), QString(), 1);
    header->AddCell(QStringLiteral("Amount"), QStringLiteral("right"), 1);
    Report::TableRowNode* row = table->AddRow(QString());
    row->AddCell(QStringLiteral("1000"), QString(), 1);
    row->AddCell(QStringLiteral("1'234.50"), QStringLiteral("right"), 1);
    table->AddRow(QStringLiteral("total"))->AddCell(QStringLiteral("Total"), QString(), 2);
    Report::SectionNode* section = built.AddSection(QStringLiteral("end"));
    section->AddParagraph(QStringLiteral("Bye"), QString());
    section->AddChild(new Report::LineBreakNode());
    built.AddFooterChild(new Report::FieldNode(Report::DocumentFields::PAGE_NR()));

    // Compares the output and not the trees, so the two may differ in structure as long as they
    // print the same.
    QCOMPARE(latexOf(*scripted), latexOf(built));

    // And the logger writes that same text as the report's block.
    QString log;
    QTextStream stream(&log);
    // The logger and its stream are locals declared after e and are destroyed before it. That is
    // why the logger is detached again at the end of the test.
    JsScripts::JsTestLogger logger(&stream);
    e.kivara->setTestLogger(&logger);
    e.run(QStringLiteral("Kivara.Test.logger.addReport('balance', r)"));
    // The stream may still hold text in its buffer; flushing makes sure that log is complete
    // before it is compared.
    stream.flush();
    QCOMPARE(log,
        QStringLiteral("\\begin{reportvalue}{balance}\n") + latexOf(built)
            + QStringLiteral("\\end{reportvalue}\n"));
    e.kivara->setTestLogger(nullptr);
}

KIVARA_REGISTER_TEST(JsReportEngineTest)
#include "tst_jsreportengine.moc"
