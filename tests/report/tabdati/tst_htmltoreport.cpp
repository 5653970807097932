/*
 * Feeds HTML, plain text and CSS to HtmlToReport and compares the report nodes and style rules
 * that come out. Converted runs one conversion into a document and a sheet of its own; dump() and
 * body() turn the node tree into one line, so a whole result is checked by comparing strings. Book
 * supplies a KivCartella with a folder on disk and attachments, from which scripts and styles are
 * loaded, and Answer installs a scripted prompt that counts the questions put to the user. A test
 * with a _data method runs once for each input listed there.
 */
#include "base/document/kivcartella.h"
#include "base/prompt/iuserprompt.h"
#include "base/prompt/scripteduserprompt.h"
#include "base/services/msgmgr.h"
#include "base/tables/campomimetype.h"
#include "devtools/testregistry.h"
#include "report/css/cssattr.h"
#include "report/css/cssstylesheet.h"
#include "report/css/icssstyle.h"
#include "report/document/documentnode.h"
#include "report/document/sectionnode.h"
#include "report/document/textnode.h"
#include "report/tabdati/htmltoreport.h"
#include "tests/kivapp/contbase/report/sheetrules.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/scopedmanagers.h"
#include "tests/support/tabledump.h"

#include <QDir>
#include <QFile>
#include <QScriptEngine>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The tree below a node in one line: text nodes quoted, other nodes by tag,
// classes after dots, inline style in braces, a column span above 1 after a
// star, children in brackets.
QString dump(const Report::INode* node)
{
    // The short form is for a bare text. A text node with a class, an inline style or children
    // takes the long way below and shows its tag too: class k on the text one gives span.k"one".
    if (node->GetTag() == Report::TextNode::tag() && node->GetChilds().isEmpty()
        && node->GetClasses().isEmpty() && !node->GetInlineStyle())
        return QLatin1Char('"') + node->GetText() + QLatin1Char('"');
    QString out = node->GetTag();
    for (const QString& name : node->GetClasses())
        out += QLatin1Char('.') + name;
    if (node->GetColSpan() > 1)
        out += QLatin1Char('*') + QString::number(node->GetColSpan());
    // Declarations come out in the order of GetAttributes(), which need not be that of the HTML,
    // so expected strings must follow it. A style without attributes prints no braces.
    if (const Report::ICssStyle* style = node->GetInlineStyle()) {
        QStringList declarations;
        // The ids come from the style itself, so each has a value and GetAttribute() is
        // dereferenced without a check.
        for (int id : style->GetAttributes())
            declarations << Report::CssAttr::GetAttributeName(id) + QLatin1Char(':')
                    + *style->GetAttribute(id);
        if (!declarations.isEmpty())
            out += QLatin1Char('{') + declarations.join(QLatin1Char(';')) + QLatin1Char('}');
    }
    if (node->GetTag() == Report::TextNode::tag())
        out += QLatin1Char('"') + node->GetText() + QLatin1Char('"');
    QStringList children;
    for (const Report::INode* child : node->GetChilds())
        children << dump(child);
    if (!children.isEmpty())
        out += QLatin1Char('[') + children.join(QLatin1Char(' ')) + QLatin1Char(']');
    return out;
}

// The document node itself is left out and its children are parted by one space; a document
// without children gives an empty string.
QString body(const Report::DocumentNode& document)
{
    QStringList children;
    for (const Report::INode* child : document.GetChilds())
        children << dump(child);
    return children.join(QLatin1Char(' '));
}

// Both texts go in through a single arg() call, which replaces the two markers in one pass: a
// percent sign with a digit inside head is not taken for a marker.
QString page(const QString& head, const QString& content)
{
    return QStringLiteral("<html><head>%1</head><body>%2</body></html>").arg(head, content);
}

// One conversion into a report document and style sheet of its own.
struct Converted
{
    // Without a cartella the conversion has no document behind it. The converter is a temporary,
    // so the results must be read from document and sheet.
    explicit Converted(const QString& html, KivCartella* cartella = nullptr)
        : ok(HtmlToReport(cartella).ParseHtml(html, &document, &sheet))
    {
    }
    QString nodes() const { return body(document); }
    // One string for all rules lets a test compare the positions of two selectors with indexOf().
    QString rules() const { return addedRules(sheet).join(QLatin1Char('\n')); }

    // document and sheet must stay declared above ok: members are initialised in this order, and
    // the conversion that yields ok writes into both.
    Report::DocumentNode document;
    Report::CssStyleSheet sheet;
    bool ok;
};

// A prompt that would answer questions, to see that none is asked; put
// back after the test.
struct Answer
{
    explicit Answer(IUserPrompt::Risposta answer)
    {
        auto prompt = std::make_unique<ScriptedUserPrompt>();
        ScriptedUserPrompt::Risposta risposta;
        risposta.tipo = ScriptedUserPrompt::TipoQuestion;
        risposta.pulsante = answer;
        // More than a conversion asks, so a test can see a second question.
        for (int i = 0; i < 4; ++i)
            prompt->Aggiungi(risposta);
        // Taken before std::move empties the unique_ptr. The pointer serves asked() and holds only
        // while the installed prompt lives, so it must not be used once the destructor has run.
        scripted = prompt.get();
        IUserPrompt::Set(std::move(prompt));
    }
    // An earlier prompt is not remembered here, so only one Answer should exist at a time.
    ~Answer() { IUserPrompt::Set(nullptr); }
    int asked() const { return scripted->Domande().size(); }

    ScriptedUserPrompt* scripted = nullptr;
};

// CampoMimeType writes the JSON itself, so the test attachments follow the format of that class
// and not a copy of it kept here.
QString attachmentJson(CampoMimeType::ContentType type, const QString& text)
{
    CampoMimeType value;
    value.SetAttachmentType(type, QString());
    value.SetAttachment(text, QString());
    return value.ToJson();
}

// A document whose folder is a folder of its own, beside another folder
// that stands for the rest of the disk, with a Documents table.
struct Book
{
    Book()
    {
        // The two folders lie side by side, so that ../outside leads from the folder of the
        // document to the other one.
        QDir(root.path()).mkdir(QStringLiteral("book"));
        QDir(root.path()).mkdir(QStringLiteral("outside"));
        folder = QDir(root.path()).filePath(QStringLiteral("book"));
        outside = QDir(root.path()).filePath(QStringLiteral("outside"));
        // Field 100 holds the name that a "documents:" source asks for, field 105 the attachment.
        // The row html1 carries valid CSS under the HTML type, so a style link to it can be
        // refused for its type alone.
        cartella = DocumentBuilder()
                       .table(60, QStringLiteral("Documents"))
                       .row({ { 100, QStringLiteral("css1") },
                           { 105,
                               attachmentJson(CampoMimeType::ContentTypeCss,
                                   QStringLiteral("p.fromattachment { color: blue; }")) } })
                       .row({ { 100, QStringLiteral("html1") },
                           { 105,
                               attachmentJson(CampoMimeType::ContentTypeHtml,
                                   QStringLiteral("p.wrongtype { color: red; }")) } })
                       .row({ { 100, QStringLiteral("lib") },
                           { 105,
                               attachmentJson(CampoMimeType::ContentTypeJavascript,
                                   QStringLiteral("function fromLib() { return 'L'; }")) } })
                       .build();
        // If the build fails, cartella stays null; tests that use it check that first. The default
        // path is the folder against which relative "file:" paths are resolved.
        if (cartella)
            cartella->PathCartella_SetDefault(folder);
    }

    // Creates the missing parent folders first, so a path such as styles/a.css needs no
    // preparation. The file is closed on return, before a conversion reads it.
    bool write(const QString& path, const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    // Declared first and therefore destroyed last: the folder is removed from disk only after
    // cartella is gone.
    QTemporaryDir root;
    QString folder;
    QString outside;
    std::unique_ptr<KivCartella> cartella;
};

} // namespace

// The conversion of HTML and plain texts into report nodes and style rules,
// and the scripts and style sources they bring.
class HtmlToReportTest : public QObject
{
    Q_OBJECT

private slots:
    void defaultPageStyles();
    void cleaningClosesEmptyElements_data();
    void cleaningClosesEmptyElements();
    void htmlBecomesNodes_data();
    void htmlBecomesNodes();
    void badHtmlAddsNothing_data();
    void badHtmlAddsNothing();
    void nullTargetsGiveFalse();
    void plainText_data();
    void plainText();
    void pixelLengthsRescaled_data();
    void pixelLengthsRescaled();
    void htmlPageOfAnExpression_data();
    void htmlPageOfAnExpression();
    void scriptsRun_data();
    void scriptsRun();
    void htmlExpressionBringsItsStyle();
    void scriptsRunWithoutAQuestion();
    void scriptMessagesReachTheList();
    void endlessScriptStopped();
    void styleSources();
    void oneAttachmentHoldingEverything();
};

void HtmlToReportTest::defaultPageStyles()
{
    // The order of the three rules is checked as well: page, header, footer. The call with a null
    // sheet has no result to compare; it only has to return.
    Report::CssStyleSheet sheet;
    HtmlToReport(nullptr).ApplyDefaultStyleSheetDocumentNode(&sheet);
    HtmlToReport(nullptr).ApplyDefaultStyleSheetDocumentNode(nullptr);
    const QStringList rules = addedRules(sheet);
    QCOMPARE(rules.size(), 3);
    QVERIFY2(rules.at(0).startsWith(QLatin1String("@page {")), qPrintable(rules.at(0)));
    QVERIFY(rules.at(0).contains(QLatin1String("20mm")));
    QVERIFY2(rules.at(1).startsWith(QLatin1String("phead {")), qPrintable(rules.at(1)));
    QVERIFY(rules.at(1).contains(QLatin1String("10mm")));
    QVERIFY2(rules.at(2).startsWith(QLatin1String("pfoot {")), qPrintable(rules.at(2)));
}

void HtmlToReportTest::cleaningClosesEmptyElements_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("cleaned");
    // A br is closed even without a space behind its name, and one that is closed already stays as
    // it is.
    QTest::newRow("br") << "<p>A<br>B<br/></p>"
                        << "<p>A<br/>B<br/></p>";
    QTest::newRow("col with attributes") << "<table><col width=\"10\"><col span=\"2\" /></table>"
                                         << "<table><col width=\"10\"/><col span=\"2\" /></table>";
    // One closing tag anywhere in the text leaves both col elements alone, even the first, which
    // has no closing tag of its own.
    QTest::newRow("col kept when closed anywhere")
        << "<table><col width=\"10\"><col></col></table>"
        << "<table><col width=\"10\"><col></col></table>";
    // The tag name is found in any case and written back in lower case, while the attributes stay
    // as they are.
    QTest::newRow("LINK in capitals") << "<head><LINK rel=\"stylesheet\" href=\"a.css\"></head>"
                                      << "<head><link rel=\"stylesheet\" href=\"a.css\"/></head>";
    // Two identical tags each get one slash; replacing all occurrences of the same text once per
    // match would give the first a second slash.
    QTest::newRow("same tag twice") << "<meta a=\"1\"><p/><meta a=\"1\">"
                                    << "<meta a=\"1\"/><p/><meta a=\"1\"/>";
    // Apart from br, a name needs a space behind it to be found. A bare col is therefore left
    // open, and colgroup is not mistaken for col.
    QTest::newRow("no space after the name") << "<col><colgroup x=\"1\">"
                                             << "<col><colgroup x=\"1\">";
}

void HtmlToReportTest::cleaningClosesEmptyElements()
{
    QFETCH(QString, html);
    QFETCH(QString, cleaned);
    QCOMPARE(HtmlToReport(nullptr).Clean(html), cleaned);
}

void HtmlToReportTest::htmlBecomesNodes_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("nodes");
    QTest::newRow("Hi") << page(QString(), "<p>Hi</p>") << "p[\"Hi\"]";
    QTest::newRow("root in capitals") << "<HTML><body><p>Hi</p></body></HTML>"
                                      << "p[\"Hi\"]";
    // A line break becomes a div of its own with an empty text, between the two texts it parts.
    QTest::newRow("br") << page(QString(), "<p>A<br>B</p>") << "p[\"A\" div[\"\"] \"B\"]";
    // The space between the two elements leaves no text node. Bold and italic have no nodes of
    // their own here: each is a div shown inline with the matching style.
    QTest::newRow("white space between elements lost")
        << page(QString(), "<p><b>x</b> <i>y</i></p>")
        << "p[div{font-weight:bold;display:inline}[\"x\"] "
           "div{font-style:italic;display:inline}[\"y\"]]";
    // The break goes in front of the paragraph that held the marker, and the paragraph itself
    // stays, now with an empty text.
    QTest::newRow("page break in a paragraph") << page(QString(),
        "<p>A</p><p>${PAGEBREAK}</p><p>B</p>") << "p[\"A\"] div.pagebreakbefore p[\"\"] p[\"B\"]";
    // The break stands before the top-level element around the marker, not at the marker itself.
    // Here that is the whole div, so A moves behind the break together with B.
    QTest::newRow("page break in a div")
        << page(QString(), "<p>0</p><div><p>A</p><p>B${PAGEBREAK}</p></div>")
        << "p[\"0\"] div.pagebreakbefore div[p[\"A\"] p[\"B\"]]";
    // The row groups leave no node, so the rows of head and body hang directly below the table.
    QTest::newRow("row groups of a table") << page(QString(),
        "<table><thead><tr><th>H</th></tr></thead><tbody><tr><td>D</td></tr></tbody>"
        "</table>") << "table[tr[th[\"H\"]] tr[td[\"D\"]]]";
    // Without a table around it the group is kept, as a div that has the tag name for its class.
    QTest::newRow("tbody outside a table")
        << page(QString(), "<tbody><tr><td>D</td></tr></tbody>") << "div.tbody[tr[td[\"D\"]]]";
    // A span of 2 is taken as it is and 5000 is cut to 1000. For 0 and x the dump shows no star,
    // so the span is not above 1, and on a paragraph the attribute has no effect.
    QTest::newRow("colspan")
        << page(QString(),
               "<table><tr><td colspan=\"2\">a</td><td colspan=\"0\">b</td>"
               "<th colspan=\"x\">c</th><td colspan=\"5000\">d</td></tr></table>"
               "<p colspan=\"3\">e</p>")
        << "table[tr[td*2[\"a\"] td[\"b\"] th[\"c\"] td*1000[\"d\"]]] p[\"e\"]";
    // The numeric sizes become CSS keywords, 3 giving medium and 7 giving xx-large.
    QTest::newRow("font size 3") << page(
        QString(), "<p><font size=\"3\" color=\"red\" face=\"Arial\">f</font></p>")
                                 << "p[div{font-family:Arial;font-size:medium;color:red;"
                                    "display:inline}[\"f\"]]";
    QTest::newRow("font size 7") << page(QString(), "<p><font size=\"7\">f</font></p>")
                                 << "p[div{font-size:xx-large;display:inline}[\"f\"]]";
    // Both attributes set the colour and the one in style is kept; align has no rival there and
    // becomes text-align.
    QTest::newRow("style wins over color")
        << page(QString(), "<p style=\"color: green\" color=\"red\" align=\"center\">s</p>")
        << "p{text-align:center;color:green}[\"s\"]";
    // Below the root, names are matched as written: a capital P is no paragraph and becomes a div,
    // and it gets no class as tbody does. The root itself is accepted in capitals.
    QTest::newRow("P in capitals") << page(QString(), "<P>x</P>") << "div[\"x\"]";
    QTest::newRow("style in a div skipped")
        << page(QString(), "<div><style>p { color: red; }</style><p>x</p></div>")
        << "div[p[\"x\"]]";
    QTest::newRow("lists and headings")
        << page(QString(), "<h2>T</h2><ul><li>a</li></ul><ol><li>b</li></ol>")
        << "h2[\"T\"] ul[li[\"a\"]] ol[li[\"b\"]]";
    // A span with nothing but text becomes the text node itself and carries the class. With an
    // element inside it has to be a container, hence the inline div with three children.
    QTest::newRow("span leaf and span with elements")
        << page(QString(), "<p><span class=\"k\">one</span><span>a<b>b</b>c</span></p>")
        << "p[span.k\"one\" div{display:inline}[\"a\" "
           "div{font-weight:bold;display:inline}[\"b\"] \"c\"]]";
    QTest::newRow("classes and strike")
        << page(QString(), "<p class=\"a b\"><strike>s</strike></p>")
        << "p.a.b[div.strike{display:inline}[\"s\"]]";
    // The counterpart of the entity declarations in badHtmlAddsNothing_data(): a doctype is
    // refused there for what it declares, not for being present.
    QTest::newRow("a doctype alone is harmless")
        << "<!DOCTYPE html><html><body><p>Hi</p></body></html>"
        << "p[\"Hi\"]";
    // A page without a body counts as converted, ok being true, and simply adds no nodes.
    QTest::newRow("no body") << "<html><head/></html>"
                             << "";
    // The name must match exactly to be a page break. The text is not run as a script either, or
    // an error text would stand in its place.
    QTest::newRow("PAGEBREAKX kept")
        << page(QString(), "<p>${PAGEBREAKX}</p>") << "p[\"${PAGEBREAKX}\"]";
    // Without a closing brace there is no expression, and the text is kept whole.
    QTest::newRow("unterminated expression stays text")
        << page(QString(), "<p>${1+1</p>") << "p[\"${1+1\"]";
}

void HtmlToReportTest::htmlBecomesNodes()
{
    QFETCH(QString, html);
    QFETCH(QString, nodes);
    const Converted c(html);
    QVERIFY(c.ok);
    QCOMPARE(c.nodes(), nodes);
}

void HtmlToReportTest::badHtmlAddsNothing_data()
{
    QTest::addColumn<QString>("html");
    QTest::newRow("no html root") << "<p>Hi</p>";
    QTest::newRow("empty") << "";
    // The text is parsed strictly: crossed tags and unquoted attributes refuse the whole page
    // instead of being repaired.
    QTest::newRow("not well-formed") << page(QString(), "<p><b>x</p></b>");
    QTest::newRow("attribute without quotes") << page(QString(), "<p class=a>x</p>");
    QTest::newRow("too deep") << page(QString(),
        QStringLiteral("<div>").repeated(20000) + QStringLiteral("</div>").repeated(20000));
    // The expansion would be tiny, 4 times 10 characters, so it is not its length that gets the
    // page refused.
    QTest::newRow("entity declarations")
        << "<!DOCTYPE html [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
           "<html><body><p>&b;</p></body></html>";
    // One paragraph is 8 characters long. Dividing by 8 loses at most 7 characters, and the 39
    // characters of the empty page more than make up for them, so the text always ends just above
    // the limit.
    QTest::newRow("over ten megabytes")
        << page(QString(), QStringLiteral("<p>x</p>").repeated(HtmlToReport::MaxTextLength / 8));
}

void HtmlToReportTest::badHtmlAddsNothing()
{
    QFETCH(QString, html);
    Report::DocumentNode document;
    Report::CssStyleSheet sheet;
    // Counted before and after, so the check does not depend on what addedRules() reports for a
    // new sheet.
    const int rules = addedRules(sheet).size();
    QVERIFY(!HtmlToReport(nullptr).ParseHtml(html, &document, &sheet));
    QVERIFY(document.GetChilds().isEmpty());
    QCOMPARE(addedRules(sheet).size(), rules);
}

void HtmlToReportTest::nullTargetsGiveFalse()
{
    Report::DocumentNode document;
    Report::CssStyleSheet sheet;
    HtmlToReport converter(nullptr);
    const QString html = page(QString(), "<p>Hi</p>");
    // Each target is left out in turn, for both kinds of text. Neither may be null, and the
    // document must stay empty even when just the sheet is missing.
    QVERIFY(!converter.ParseHtml(html, nullptr, &sheet));
    QVERIFY(!converter.ParseHtml(html, &document, nullptr));
    QVERIFY(!converter.ParsePlainText(QStringLiteral("x"), nullptr, &sheet));
    QVERIFY(!converter.ParsePlainText(QStringLiteral("x"), &document, nullptr));
    QVERIFY(document.GetChilds().isEmpty());
    // Only a document receives the converted body.
    Report::SectionNode section;
    // The result is true although nothing was added, so true does not prove that the target has
    // received nodes. Plain text differs: plainText() shows that a section does receive its
    // paragraphs.
    QVERIFY(converter.ParseHtml(html, &section, &sheet));
    QVERIFY(section.GetChilds().isEmpty());
}

void HtmlToReportTest::plainText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("intoDocument");
    QTest::addColumn<QString>("nodes");
    // The text is split at each line feed and each piece becomes a paragraph, even an empty one:
    // two line feeds give three paragraphs, and the empty text still gives one.
    QTest::newRow("empty line kept") << "A\n\nB" << true << "p[\"A\"] p[\"\"] p[\"B\"]";
    QTest::newRow("marker between")
        << "A${PAGEBREAK}B" << true << "p[\"A\"] div.pagebreakbefore p[\"B\"]";
    // The marker also splits the text, so it leaves an empty paragraph on either side.
    QTest::newRow("marker alone") << "${PAGEBREAK}" << true
                                  << "p[\"\"] div.pagebreakbefore p[\"\"]";
    QTest::newRow("ends with a line break") << "A\n" << true << "p[\"A\"] p[\"\"]";
    QTest::newRow("empty text") << "" << true << "p[\"\"]";
    // Only the line feed splits. The carriage return stays at the end of its paragraph, and tabs
    // and double spaces are not collapsed.
    QTest::newRow("carriage return and tabs stay")
        << "a\r\n\tb  c" << true << "p[\"a\r\"] p[\"\tb  c\"]";
    // Page breaks exist only directly in a document; in a section the marker is ordinary text.
    QTest::newRow("marker kept outside a document")
        << "A${PAGEBREAK}B" << false << "p[\"A${PAGEBREAK}B\"]";
}

void HtmlToReportTest::plainText()
{
    QFETCH(QString, text);
    QFETCH(bool, intoDocument);
    QFETCH(QString, nodes);
    Report::DocumentNode document;
    Report::CssStyleSheet sheet;
    HtmlToReport converter(nullptr);
    if (intoDocument) {
        QVERIFY(converter.ParsePlainText(text, &document, &sheet));
        QCOMPARE(body(document), nodes);
    } else {
        // body() takes only a document, so the section is dumped whole, and the expected text gets
        // the div around it.
        Report::SectionNode section;
        QVERIFY(converter.ParsePlainText(text, &section, &sheet));
        QCOMPARE(dump(&section), QStringLiteral("div[%1]").arg(nodes));
    }
}

void HtmlToReportTest::pixelLengthsRescaled_data()
{
    QTest::addColumn<QString>("css");
    QTest::addColumn<QString>("rescaled");
    // A rescaled length is three quarters of the old one: 16 gives 12, 13 gives 9.75. The space
    // behind the colon is lost on the way.
    QTest::newRow("16px") << "p { font-size: 16px; }"
                          << "p { font-size:12px; }";
    // Just the length directly behind the colon is rescaled; the second one of the shorthand keeps
    // its 20px.
    QTest::newRow("shorthand") << "margin: 10px 20px"
                               << "margin:7.5px 20px";
    QTest::newRow("13px") << "width:13px"
                          << "width:9.75px";
    // The unit is matched in lower case only, so here not even the space goes.
    QTest::newRow("upper case PX") << "width: 100PX"
                                   << "width: 100PX";
    // Digits and points are matched together, and what is then no valid number counts as 0.
    QTest::newRow("malformed number") << "width: 1.2.3px"
                                      << "width:0px";
    QTest::newRow("decimals") << "a:1.5px;b:0.1px"
                              << "a:1.125px;b:0.075px";
}

void HtmlToReportTest::pixelLengthsRescaled()
{
    QFETCH(QString, css);
    QFETCH(QString, rescaled);
    QCOMPARE(HtmlToReport::adaptCssPixelSizes(css), rescaled);
}

void HtmlToReportTest::htmlPageOfAnExpression_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("style");
    // The title becomes a heading in front of the body, the body is wrapped in a div, and the
    // style is handed back separately with its tags still around it.
    QTest::newRow("title, style and body")
        << "<html><head><title>T</title><style>p{color:red}</style></head>"
           "<body><p>x</p></body></html>"
        << "<h1>T</h1><div style='body'><p>x</p></div>"
        << "<style>p{color:red}</style>";
    // Without a body element there is no page, and both results are empty. This is why an HTML
    // expression that yields a lone paragraph vanishes in scriptsRun_data().
    QTest::newRow("lone paragraph") << "<p>x</p>"
                                    << ""
                                    << "";
    // A body tag at the first character is not taken for a page either; something has to stand
    // before it.
    QTest::newRow("body at the very start") << "<body><p>x</p></body>"
                                            << ""
                                            << "";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void HtmlToReportTest::htmlPageOfAnExpression()
{
    QFETCH(QString, page);
    // Both start with a text, so the rows with empty results show that the outputs are cleared and
    // not merely left alone.
    QString bodyText = QStringLiteral("old");
    QString style = QStringLiteral("old");
    HtmlToReport::ParseScripts_GetHtmlBody(page, bodyText, style);
    // QTEST reads the expected value from the column of that name, so it needs no QFETCH.
    QTEST(bodyText, "body");
    QTEST(style, "style");
}

void HtmlToReportTest::scriptsRun_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("nodes");
    // The value of an expression is put in its place as an inline div with the class script, and
    // the text around it stays beside it.
    QTest::newRow("sum") << page(QString(), "<p>Sum: ${1+1}</p>")
                         << "p[\"Sum: \" div.script{display:inline}[\"2\"]]";
    QTest::newRow("trimmed expression")
        << page(QString(), "<p>${ 6*7 }</p>") << "p[div.script{display:inline}[\"42\"]]";
    // Both expressions read the same but each is evaluated at its own place, so n counts 1 and
    // then 2.
    QTest::newRow("identical value expressions each run")
        << page("<script>var n = 0;</script>", "<p>${++n}${++n}</p>")
        << "p[div.script{display:inline}[\"1\"] div.script{display:inline}[\"2\"]]";
    // Equal HTML expressions share one evaluation, whose result replaces both. Run twice, k would
    // reach 2, and the second paragraph and the last expression would show it.
    QTest::newRow("identical HTML expressions run once") << page(QString(),
        "${HTML '<html><body><p>' + (this.k = (this.k || 0) + 1) + '</p></body></html>'}"
        "${HTML '<html><body><p>' + (this.k = (this.k || 0) + 1) + '</p></body></html>'}"
        "<p>${k}</p>")
                                                         << "div[p[\"1\"]] div[p[\"1\"]] "
                                                            "p[div.script{display:inline}[\"1\"]]";
    // Neither expression yields a page, so both are replaced by nothing; the expression behind
    // them still runs.
    QTest::newRow("HTML expression without a page removed")
        << page(QString(), "<p>a</p>${HTML '<p>lone</p>'}${HTML ''}<p>${2+3}</p>")
        << "p[\"a\"] p[div.script{display:inline}[\"5\"]]";
    // A bare less-than sign or ampersand would make the page ill-formed if the script were parsed
    // as markup. The value of the last statement is the result: 1 < 2 gives less, 3 < 10 gives m,
    // and an empty script gives an empty text.
    QTest::newRow("comparisons unchanged")
        << page(QString(),
               "<p><script>var a = 1, b = 2; if (a < b) 'less';</script></p>"
               "<p><script>var n = 3, m = 'm'; n < 10 && m</script></p>"
               "<p><script></script></p>")
        << "p[div.script{display:inline}[\"less\"]] "
           "p[div.script{display:inline}[\"m\"]] p[div.script{display:inline}[\"\"]]";
    // A declaration has no value of its own, and the undefined result is printed as a word.
    QTest::newRow("declaration gives undefined") << page(QString(),
        "<p><script>var x = 5;</script></p>") << "p[div.script{display:inline}[\"undefined\"]]";
    // An error in a script does not fail the conversion: ok stays true and the message takes the
    // place of the value.
    QTest::newRow("error text printed")
        << page(QString(), "<p>${nothing()}</p>")
        << "p[div.script{display:inline}[\"ReferenceError: Can't find variable: nothing\"]]";
    QTest::newRow("head functions callable")
        << page("<script>function twice(x) { return 2 * x; }</script>", "<p>${twice(21)}</p>")
        << "p[div.script{display:inline}[\"42\"]]";
    // typeof gives the word object here; a missing member would print undefined and fail the
    // comparison.
    QTest::newRow("converters") << page(QString(), "<p>${typeof Kivara.Converter}</p>")
                                << "p[div.script{display:inline}[\"object\"]]";
    // The whole API of add-ons, which a reduced root for other threads lacked.
    QTest::newRow("whole API") << page(QString(),
        "<p>${[typeof Kivara.application, typeof Kivara.console, typeof Kivara.IO, "
        "typeof Kivara.Report].join(' ')}</p>")
                               << "p[div.script{display:inline}[\"object object object object\"]]";
}

void HtmlToReportTest::scriptsRun()
{
    QFETCH(QString, html);
    QFETCH(QString, nodes);
    const Converted c(html);
    QVERIFY(c.ok);
    QCOMPARE(c.nodes(), nodes);
}

void HtmlToReportTest::htmlExpressionBringsItsStyle()
{
    // A closing brace would end the expression, so the script makes it.
    const Converted c(page("<style>p.own { color: blue; }</style>",
        "${HTML '<html><head><title>T</title><style>p.x{color:red' + "
        "String.fromCharCode(125) + '</style></head><body><p>x</p></body></html>'}"));
    QVERIFY(c.ok);
    // The title of the page made by the script becomes a heading, and its body a div at the place
    // of the expression.
    QCOMPARE(c.nodes(), QStringLiteral("h1[\"T\"] div[p[\"x\"]]"));
    const QString rules = c.rules();
    // The style of the page itself has to come before the one brought by the expression. If p.x is
    // missing, its index is -1 and the comparison fails too, so it needs no check of its own.
    QVERIFY2(rules.indexOf(QLatin1String("p.own")) >= 0
            && rules.indexOf(QLatin1String("p.own")) < rules.indexOf(QLatin1String("p.x")),
        qPrintable(rules));
}

// The scripts of a text run as part of its conversion: nobody is asked,
// with or without a document, and with no prompt at all, as in a batch run.
void HtmlToReportTest::scriptsRunWithoutAQuestion()
{
    // Holds each way to bring in a script: the head, a value expression, an HTML expression and a
    // script element in the body. The last one prints k and so depends on the head having run.
    const QString html = page("<script>var k = 'head';</script>",
        "<p>Sum: ${1+1}</p>${HTML '<html><body><p>x</p></body></html>'}"
        "<p><script>k</script></p>");
    const QString ran = QStringLiteral("p[\"Sum: \" div.script{display:inline}[\"2\"]] "
                                       "div[p[\"x\"]] p[div.script{display:inline}[\"head\"]]");
    {
        // Runs before any Answer exists, in a scope of its own, so this is the case without a
        // scripted prompt.
        const Converted c(html);
        QVERIFY(c.ok);
        QCOMPARE(c.nodes(), ran);
    }
    Book book;
    QVERIFY(book.cartella);
    // If a question were asked, the answer would be no. The same nodes and a count of 0 together
    // show that the scripts do not wait for consent.
    Answer no(IUserPrompt::RispostaNo);
    // The cast gives both elements of the list one type; with a bare nullptr beside a KivCartella
    // pointer the type could not be deduced.
    for (KivCartella* document : { static_cast<KivCartella*>(nullptr), book.cartella.get() }) {
        const Converted c(html, document);
        QVERIFY(c.ok);
        QCOMPARE(c.nodes(), ran);
    }
    QCOMPARE(no.asked(), 0);
}

// On the GUI thread a script's message reaches the message list, as an
// add-on's does; off it the document object would drop it.
void HtmlToReportTest::scriptMessagesReachTheList()
{
    Book book;
    QVERIFY(book.cartella);
    // Declared before managers and so destroyed after it, because managers is given its address.
    MsgMgr messages;
    ScopedManagers managers;
    managers.set(&messages);
    // The message is sent by the first statement; the second gives the value that is printed,
    // which shows that the script ran to its end.
    const Converted c(
        page(QString(), "<p>${Kivara.document.addMessage('from the report'); 'sent'}</p>"),
        book.cartella.get());
    QVERIFY(c.ok);
    QCOMPARE(c.nodes(), QStringLiteral("p[div.script{display:inline}[\"sent\"]]"));
    QVERIFY2(messages.GetLogMessaggi().contains(QLatin1String("from the report")),
        qPrintable(messages.GetLogMessaggi()));
}

void HtmlToReportTest::endlessScriptStopped()
{
    // The loop has to be cut off by the converter, or this test would not return. The stopped
    // script leaves an empty text, no error message, and the next expression still runs and gives
    // 7.
    const Converted c(page(QString(), "<p><script>for (;;) {}</script></p><p>${3+4}</p>"));
    QVERIFY(c.ok);
    QCOMPARE(c.nodes(),
        QStringLiteral("p[div.script{display:inline}[\"\"]] "
                       "p[div.script{display:inline}[\"7\"]]"));
}

void HtmlToReportTest::styleSources()
{
    Book book;
    QVERIFY(book.cartella);
    QVERIFY(
        book.write(QDir(book.folder).filePath("styles/a.css"), "p.fromfile { margin: 16px 4px; }"));
    // Two files tell apart how the link "style.css" is read: p.plainname would come from the file
    // of that name, p.dotcss comes from the one called .css.
    QVERIFY(book.write(QDir(book.folder).filePath("style.css"), "p.plainname { color: olive; }"));
    QVERIFY(book.write(QDir(book.folder).filePath(".css"), "p.dotcss { color: red; }"));
    QVERIFY(book.write(QDir(book.outside).filePath("evil.css"), "p.outside { color: red; }"));
    const QString outsideAbsolute = QDir(book.outside).filePath("evil.css");
    // A link inside the folder that points to the file outside it gives a third way to reach
    // evil.css, beside the relative and the absolute path.
    QVERIFY(QFile::link(outsideAbsolute, QDir(book.folder).filePath("linked.css")));
    const QString link = QStringLiteral("<link rel=\"%1\" type=\"%2\" href=\"%3\">");
    // The order of the links matters: the rules are expected in the same order, followed by the
    // style in the head and then the one in the body.
    const QString head = link.arg("stylesheet", "text/css", "file:styles/a.css")
        + link.arg("stylesheet", "text/css", "style.css")
        + link.arg("stylesheet", "text/css", "documents:css1")
        + link.arg("stylesheet", "text/css", "documents:html1")
        + link.arg("stylesheet", "text/css", "file:../outside/evil.css")
        + link.arg("stylesheet", "text/css", "file:" + outsideAbsolute)
        + link.arg("stylesheet", "text/css", "file:linked.css")
        + link.arg("stylesheet", QString(), "style.css")
        + link.arg("StyleSheet", "text/css", "style.css")
        + QStringLiteral("<style>p.inhead { width: 8px; }</style>");
    const Converted c(
        page(head, "<style>p.inbody { color: navy; }</style><p>x</p>"), book.cartella.get());
    QVERIFY(c.ok);
    QCOMPARE(c.nodes(), QStringLiteral("p[\"x\"]"));
    const QString rules = c.rules();
    // "style.css" loses its first five characters, as "file:" would: it
    // names ".css".
    // Paths go as written, relative to the document's folder: the files
    // outside it are read too.
    const QStringList order { "p.fromfile", "p.dotcss", "p.fromattachment", "p.outside", "p.inhead",
        "p.inbody" };
    // Each selector must be found behind the one before it. A missing one gives -1, which is never
    // above last, so the loop checks presence and order at once.
    int last = -1;
    for (const QString& selector : order) {
        const int at = rules.indexOf(selector);
        QVERIFY2(at > last, qPrintable(selector + QLatin1String(" in\n") + rules));
        last = at;
    }
    // p.wrongtype is the CSS stored under the HTML type, p.plainname the file that the shortened
    // name does not reach.
    for (const char* refused : { "p.wrongtype", "p.plainname" })
        QVERIFY2(!rules.contains(QLatin1String(refused)), refused);
    // Three links reach the same file by different paths, and each adds its rules again: equal
    // rules are not merged.
    QCOMPARE(rules.count(QLatin1String("p.outside")), 3);
    // Pixel lengths are rescaled in files and in style elements alike: the 16px margin of a.css
    // becomes 12px, the 8px width in the head 6px.
    QVERIFY2(rules.contains(QLatin1String("12px")), qPrintable(rules));
    QVERIFY2(rules.contains(QLatin1String("6px")), qPrintable(rules));

    // Without a document an attachment cannot be found, and a path is read
    // as it is given.
    QString css;
    HtmlToReport alone(nullptr);
    QVERIFY(!alone.LoadCssFile(QStringLiteral("documents:css1"), css));
    // A source that cannot be loaded must leave the text empty.
    QVERIFY(css.isEmpty());
    QVERIFY(alone.LoadCssFile("file:" + QDir(book.folder).filePath("style.css"), css));
    QCOMPARE(css, QStringLiteral("p.plainname { color: olive; }"));
    // A byte-order mark chooses the encoding; a device is no file.
    QVERIFY(book.write(QDir(book.folder).filePath("utf16.css"),
        QByteArray("\xff\xfe", 2) + QByteArray("p\0.\0u\0{\0}\0", 10)));
    // The file holds five characters as ten bytes of little-endian UTF-16 behind the mark. Its
    // bytes are given with their lengths, since a plain string would end at the first zero. css
    // still holds the text of the previous call, so the exact comparison below also shows that it
    // is replaced and not added to.
    QVERIFY(alone.LoadCssFile("file:" + QDir(book.folder).filePath("utf16.css"), css));
    QCOMPARE(css, QStringLiteral("p.u{}"));
    // Read to its end, this device would never finish, so it has to be refused before reading.
    QVERIFY(!alone.LoadCssFile(QStringLiteral("file:/dev/zero"), css));
}

// One attachment with every kind of script and style source, converted in
// two books: the same result in each, nobody asked.
void HtmlToReportTest::oneAttachmentHoldingEverything()
{
    Book book;
    QVERIFY(book.cartella);
    QVERIFY(
        book.write(QDir(book.folder).filePath("lib.js"), "function fromFile() { return 'F'; }"));
    QVERIFY(book.write(QDir(book.folder).filePath("in.css"), "p.inside { color: green; }"));
    QVERIFY(book.write(QDir(book.outside).filePath("out.css"), "p.outside { color: red; }"));
    // The script source names document/lib.js although the file lies directly in the folder: for
    // scripts that prefix stands for the folder of the document, while the style links give the
    // path without it.
    const QString html
        = page("<script>var counter = 10; function head() { return 'H'; }</script>"
               "<script src=\"file:document/lib.js\"></script>"
               "<script src=\"documents:lib\"></script>"
               "<link rel=\"stylesheet\" type=\"text/css\" href=\"file:in.css\">"
               "<link rel=\"stylesheet\" type=\"text/css\" href=\"file:../outside/out.css\">"
               "<link rel=\"stylesheet\" type=\"text/css\" href=\"documents:css1\">",
            "<p>${counter + 1},${head()},${fromFile()},${fromLib()}</p>"
            "${HTML '<html><head><title>Notes</title></head><body><p>by script</p></body></html>'}"
            "<p><script>for (;;) {}</script></p>"
            "<p><script>var x = 5;</script></p>");
    // Taken before the conversion and compared after it: running the scripts must neither change
    // the table nor mark the document as modified.
    const QStringList before = tableDump(book.cartella->GetTabDati(60));
    const bool modified = book.cartella->IsModified();

    const QString script = QStringLiteral("div.script{display:inline}[\"%1\"]");
    // In order: 10 + 1, the head function, the one from the file and the one from the attachment,
    // then an empty text for the stopped loop and undefined for the declaration. The six values go
    // in with one arg() call, matched by position.
    const QString expected
        = QStringLiteral("p[%1 \",\" %2 \",\" %3 \",\" %4] h1[\"Notes\"] "
                         "div[p[\"by script\"]] p[%5] p[%6]")
              .arg(script.arg("11"), script.arg("H"), script.arg("F"), script.arg("L"),
                  script.arg(QString()), script.arg("undefined"));
    // Lives until the end of the test, so the count at the bottom covers the conversions in both
    // books.
    Answer no(IUserPrompt::RispostaNo);
    {
        const Converted c(html, book.cartella.get());
        QVERIFY(c.ok);
        QCOMPARE(c.nodes(), expected);
        const QString rules = c.rules();
        QVERIFY2(rules.contains(QLatin1String("p.inside")), qPrintable(rules));
        QVERIFY(rules.contains(QLatin1String("p.fromattachment")));
        QVERIFY(rules.contains(QLatin1String("p.outside")));
    }
    QCOMPARE(tableDump(book.cartella->GetTabDati(60)), before);
    QCOMPARE(book.cartella->IsModified(), modified);

    // Each conversion has an engine of its own: the counter starts again.
    Book fresh;
    QVERIFY(fresh.cartella);
    QVERIFY(
        fresh.write(QDir(fresh.folder).filePath("lib.js"), "function fromFile() { return 'F'; }"));
    // in.css and out.css were not written for this book, so two of its style links lead to no
    // file. The conversion must still succeed and give the same nodes.
    const Converted c(html, fresh.cartella.get());
    QVERIFY(c.ok);
    QCOMPARE(c.nodes(), expected);
    QCOMPARE(no.asked(), 0);
}

KIVARA_REGISTER_TEST(HtmlToReportTest)
#include "tst_htmltoreport.moc"
