/*
 * Builds report nodes and style rules out of HTML or plain text. For HTML, ParseHtml repairs the
 * markup, runs the script expressions on the raw text and reads the result as XML; it then takes
 * scripts and CSS from the head and hands the body to PrintNode. PrintNode descends through the
 * elements, with createNode choosing the node for each name and PrintNode_AddStyles carrying over
 * the attributes. One script engine is passed along the whole way. ParsePlainText needs none of
 * this and adds paragraphs directly.
 */
#include "report/tabdati/htmltoreport.h"

#include "report/css/cssstyle.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/document/headingnode.h"
#include "report/document/listnode.h"
#include "report/document/orderedlistnode.h"
#include "report/document/paragraphnode.h"
#include "report/document/sectionnode.h"
#include "report/document/tablecellnode.h"
#include "report/document/tablecolumnnode.h"
#include "report/document/tableheadercellnode.h"
#include "report/document/tablenode.h"
#include "report/document/tablerownode.h"
#include "report/document/textnode.h"
#include "report/document/unorderedlistnode.h"
#include "report/document/virtualnode.h"
#include "system/scriptevaluationthread.h"
#include "system/xmldepthcheck.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QRegularExpression>
#include <QScriptEngine>

namespace {

const QString& tagSpan()
{
    static const QString name = QStringLiteral("span");
    return name;
}

const QString& tagScript()
{
    static const QString name = QStringLiteral("script");
    return name;
}

const QString& tagStyle()
{
    static const QString name = QStringLiteral("style");
    return name;
}

void setInline(Report::BaseNode* node)
{
    node->SetStyleAttribute(QStringLiteral("display"), QStringLiteral("inline"));
}

// The report node of an element, by its name compared with case. A table's
// row groups all become the table's body part, which the table already holds.
Report::BaseNode* createNode(const QString& name, Report::INode* parent, bool& isPart)
{
    isPart = false;
    if (name == QLatin1String("p"))
        return new Report::ParagraphNode();
    if (name == tagSpan())
        return new Report::TextNode();
    if (name == QLatin1String("table"))
        return new Report::TableNode();
    if (name == QLatin1String("tbody") || name == QLatin1String("thead")
        || name == QLatin1String("tfoot")) {
        Report::BaseNode* node = nullptr;
        // The body belongs to the table, so `isPart` tells the caller not to add it again. Outside
        // a table a new section takes its place, which the caller does have to add.
        if (auto* table = dynamic_cast<Report::TableNode*>(parent)) {
            node = table->GetBody();
            isPart = true;
        } else {
            node = new Report::SectionNode();
        }
        // Row groups of one table share a node, so a table with `thead` and `tbody` ends up with
        // one body carrying both classes.
        node->AddClass(name);
        return node;
    }
    if (name == QLatin1String("col"))
        return new Report::TableColumnNode();
    if (name == QLatin1String("tr"))
        return new Report::TableRowNode();
    if (name == QLatin1String("td"))
        return new Report::TableCellNode(1);
    if (name == QLatin1String("th"))
        return new Report::TableHeaderCellNode(1);
    if (name == QLatin1String("h1"))
        return new Report::Heading1Node();
    if (name == QLatin1String("h2"))
        return new Report::Heading2Node();
    if (name == QLatin1String("h3"))
        return new Report::Heading3Node();
    if (name == QLatin1String("h4"))
        return new Report::Heading4Node();
    if (name == QLatin1String("h5"))
        return new Report::Heading5Node();
    if (name == QLatin1String("h6"))
        return new Report::Heading6Node();
    if (name == QLatin1String("ol"))
        return new Report::OrderedListNode();
    if (name == QLatin1String("ul"))
        return new Report::UnorderedListNode();
    if (name == QLatin1String("li"))
        return new Report::ListNode();
    // A name not matched above still becomes a section, so its content is kept: a `div` stays a
    // plain section, while the names below add a style or class to it.
    auto* section = new Report::SectionNode();
    if (name == QLatin1String("b") || name == QLatin1String("strong")) {
        section->SetStyleAttribute(QStringLiteral("font-weight"), QStringLiteral("bold"));
        setInline(section);
    } else if (name == QLatin1String("i")) {
        section->SetStyleAttribute(QStringLiteral("font-style"), QStringLiteral("italic"));
        setInline(section);
    } else if (name == QLatin1String("u")) {
        section->SetStyleAttribute(QStringLiteral("text-decoration"), QStringLiteral("underline"));
        setInline(section);
    } else if (name == QLatin1String("strike")) {
        section->AddClass(QStringLiteral("strike"));
        setInline(section);
    } else if (name == QLatin1String("font")) {
        setInline(section);
    } else if (name == tagScript()) {
        section->AddClass(tagScript());
        setInline(section);
    }
    return section;
}

// Maps the numeric size of a `font` element to a CSS keyword. Text that is not a number, 3, and
// values below 1 give `medium`; 6 and above give `xx-large`.
QString fontSizeKeyword(const QString& value)
{
    bool ok = false;
    const int size = value.toInt(&ok);
    if (!ok)
        return QStringLiteral("medium");
    switch (size) {
    case 1:
        return QStringLiteral("x-small");
    case 2:
        return QStringLiteral("small");
    case 4:
        return QStringLiteral("large");
    case 5:
        return QStringLiteral("x-large");
    default:
        return size >= 6 ? QStringLiteral("xx-large") : QStringLiteral("medium");
    }
}

} // namespace

// The string is built on the first call and lives until the program ends, so callers may hold on
// to the reference. The accessors below work the same way.
const QString& HtmlToReport::STR_PAGEBREAK()
{
    static const QString marker = QStringLiteral("${PAGEBREAK}");
    return marker;
}

const QString& HtmlToReport::STR_NEWLINE()
{
    static const QString separator = QStringLiteral("\n");
    return separator;
}

const QString& HtmlToReport::STR_TEXT()
{
    static const QString name = QStringLiteral("#text");
    return name;
}

const QString& HtmlToReport::STR_HTMLATTRIBUTE_CONTENT_EDITABLE()
{
    static const QString attribute = QStringLiteral("contenteditable=\"true\"");
    return attribute;
}

// Each use defines one accessor: KIVARA_HTMLTAG(COL, "col") defines STR_HTMLTAG_COL(). The class
// must declare a function of that name, so a new tag needs a line in the header as well.
#define KIVARA_HTMLTAG(NAME, TAG)                                                                  \
    const QString& HtmlToReport::STR_HTMLTAG_##NAME()                                              \
    {                                                                                              \
        static const QString tag = QStringLiteral(TAG);                                            \
        return tag;                                                                                \
    }
KIVARA_HTMLTAG(PARAGRAPH, "p")
KIVARA_HTMLTAG(SPAN, "span")
KIVARA_HTMLTAG(TABLE, "table")
KIVARA_HTMLTAG(TABLE_TBODY, "tbody")
KIVARA_HTMLTAG(TABLE_THEAD, "thead")
KIVARA_HTMLTAG(TABLE_TFOOT, "tfoot")
KIVARA_HTMLTAG(COL, "col")
KIVARA_HTMLTAG(TABLE_TR, "tr")
KIVARA_HTMLTAG(TABLE_TD, "td")
KIVARA_HTMLTAG(TABLE_TH, "th")
KIVARA_HTMLTAG(H1, "h1")
KIVARA_HTMLTAG(H2, "h2")
KIVARA_HTMLTAG(H3, "h3")
KIVARA_HTMLTAG(H4, "h4")
KIVARA_HTMLTAG(H5, "h5")
KIVARA_HTMLTAG(H6, "h6")
KIVARA_HTMLTAG(OL, "ol")
KIVARA_HTMLTAG(UL, "ul")
KIVARA_HTMLTAG(LI, "li")
KIVARA_HTMLTAG(BOLD, "b")
KIVARA_HTMLTAG(STRONG, "strong")
KIVARA_HTMLTAG(ITALIC, "i")
KIVARA_HTMLTAG(UNDERLINE, "u")
KIVARA_HTMLTAG(STRIKETHROUGH, "strike")
KIVARA_HTMLTAG(FONT, "font")
KIVARA_HTMLTAG(SCRIPT, "script")
KIVARA_HTMLTAG(STYLE, "style")
#undef KIVARA_HTMLTAG

HtmlToReport::HtmlToReport(KivCartella* document)
    : m_document(document)
{
}

// `m_document` is a plain pointer and is not deleted here; it has to stay valid for as long as the
// converter uses it.
HtmlToReport::~HtmlToReport() = default;

void HtmlToReport::ApplyDefaultStyleSheetDocumentNode(Report::CssStyleSheet* sheet) const
{
    if (!sheet)
        return;
    sheet->AddStyle(QStringLiteral("@page"))
        ->SetAttribute(QStringLiteral("margin"), QStringLiteral("20mm 20mm 20mm 20mm "));
    sheet->AddStyle(QStringLiteral("phead"))
        ->SetAttribute(QStringLiteral("margin-bottom"), QStringLiteral("10mm "));
    sheet->AddStyle(QStringLiteral("pfoot"))
        ->SetAttribute(QStringLiteral("margin-top"), QStringLiteral("10mm "));
}

bool HtmlToReport::ParseHtml(
    QScriptEngine& engine, const QString& html, Report::INode* node, Report::CssStyleSheet* sheet)
{
    if (!node || !sheet || html.size() > MaxTextLength)
        return false;
    // Both steps edit the raw text and must be done before the XML reader sees it: an unclosed
    // `<br>` alone would make it refuse the whole text.
    QString text = Clean(html);
    ParseScripts(engine, text);

    QDomDocument dom;
    // A refusal here or at the root check leaves the node and the sheet as they were, although the
    // expression pass has already run.
    if (!XmlDepthCheck::SetContent(dom, text, false))
        return false;
    const QDomElement root = dom.documentElement();
    // Only the root is compared without case. `head`, `body` and the names below them must be
    // lower case, so `<HTML>` passes here but `<BODY>` counts as no body.
    if (root.isNull() || root.tagName().compare(QLatin1String("html"), Qt::CaseInsensitive) != 0)
        return false;

    const QDomElement head = root.firstChildElement(QStringLiteral("head"));
    if (!head.isNull()) {
        // Head scripts run before the body is walked, on the same engine, and their results are
        // dropped. An element with neither code nor `src` is skipped.
        for (QDomElement script = head.firstChildElement(tagScript()); !script.isNull();
             script = script.nextSiblingElement(tagScript())) {
            const QString code = script.text();
            const QString src = script.attribute(QStringLiteral("src"));
            if (!code.isEmpty() || !src.isEmpty())
                ExecuteScript(engine, code, src);
        }
        // All linked sheets are parsed before any style element, whatever their order in the head,
        // and the style elements of the body come last. The order matters where later rules
        // override earlier ones.
        for (QDomElement link = head.firstChildElement(QStringLiteral("link")); !link.isNull();
             link = link.nextSiblingElement(QStringLiteral("link"))) {
            const QString href = link.attribute(QStringLiteral("href"));
            QString css;
            if (link.attribute(QStringLiteral("rel")) == QLatin1String("stylesheet")
                && link.attribute(QStringLiteral("type")) == QLatin1String("text/css")
                && !href.isEmpty() && LoadCssFile(href, css))
                parseCss(css, sheet);
        }
        for (QDomElement style = head.firstChildElement(tagStyle()); !style.isNull();
             style = style.nextSiblingElement(tagStyle()))
            parseCss(style.text(), sheet);
    }

    const QDomElement body = root.firstChildElement(QStringLiteral("body"));
    // A page without a body still counts as converted, since its head may have supplied style
    // rules.
    if (body.isNull())
        return true;
    // Only style elements directly under the body are read. PrintNode passes over these and any
    // deeper ones.
    for (QDomElement style = body.firstChildElement(tagStyle()); !style.isNull();
         style = style.nextSiblingElement(tagStyle()))
        parseCss(style.text(), sheet);
    // For any other kind of node the cast gives null: the style rules are kept, no content is
    // added, and the result is still true.
    if (auto* document = dynamic_cast<Report::DocumentNode*>(node))
        PrintNode(engine, document, document, body);
    return true;
}

QString HtmlToReport::Clean(const QString& html) const
{
    QString text = html;
    text.replace(QLatin1String("<br>"), QLatin1String("<br/>"));
    for (const char* tag : { "col", "meta", "link" })
        Clean_CloseTag(QString::fromLatin1(tag), text);
    return text;
}

// Rewrites the opening tags of an element without content as self-closing ones, so `<col
// width="5">` becomes `<col width="5"/>`. The tag is written back as given in `tag`, which also
// turns `<COL width="5">` into lower case, as the later name comparisons need.
void HtmlToReport::Clean_CloseTag(const QString& tag, QString& html) const
{
    if (tag.isEmpty() || html.isEmpty())
        return;
    // One closing tag anywhere leaves the whole text alone: self-closing an element that has its
    // own closing tag would leave that tag without a partner.
    if (html.contains(QStringLiteral("</") + tag + QLatin1Char('>')))
        return;
    // The whitespace required after the name keeps `col` from matching `colgroup`.
    const QRegularExpression opening(
        QStringLiteral("<") + QRegularExpression::escape(tag) + QStringLiteral("\\s([^>]*)>"),
        QRegularExpression::CaseInsensitiveOption);
    // Each tag rewritten where it stands: the same as rewriting all copies of
    // a tag at once, in one pass over a text that may be long.
    QString out;
    int from = 0;
    QRegularExpressionMatchIterator it = opening.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        QString attributes = match.captured(1).trimmed();
        // A tag that is already closed, such as `<col width="5" />`, is captured with its slash.
        // Cutting it here leaves exactly one when `/>` is appended.
        if (attributes.endsWith(QLatin1Char('/')) || attributes.endsWith(QLatin1Char('\\')))
            attributes.chop(1);
        out += html.midRef(from, match.capturedStart() - from);
        out += QLatin1Char('<') + tag + QLatin1Char(' ') + attributes + QStringLiteral("/>");
        from = match.capturedEnd();
    }
    // A match ends past position 0, so 0 means that none was found and `html` needs no rewriting.
    if (from == 0)
        return;
    out += html.midRef(from);
    html = out;
}

// Adds a node under `parent` for each usable child of `element`, in order. A child with elements
// inside is filled by a recursive call; one without gets its text here. `document` is passed down
// unchanged because page breaks go to it, however deep the marker stands.
void HtmlToReport::PrintNode(QScriptEngine& engine, Report::DocumentNode* document,
    Report::INode* parent, const QDomElement& element)
{
    if (!document || !parent || element.isNull())
        return;
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (!child.isElement()) {
            // Text between elements becomes a node of its own. Other non-element children, such as
            // comments, are dropped.
            if (child.nodeName() == STR_TEXT() && !child.nodeValue().isEmpty())
                parent->AddChild(new Report::TextNode(child.nodeValue()));
            continue;
        }
        const QDomElement childElement = child.toElement();
        const QString name = childElement.tagName();
        if (name == tagStyle())
            continue;
        const bool hasElements = PrintNode_HasElements(childElement);
        bool isPart = false;
        Report::BaseNode* node = nullptr;
        // A span with elements inside keeps all its content in order, which a
        // text node cannot hold.
        if (name == tagSpan() && hasElements) {
            node = new Report::SectionNode();
            setInline(node);
        } else {
            node = createNode(name, parent, isPart);
        }
        if (hasElements) {
            PrintNode_AddStyles(node, childElement);
            PrintNode(engine, document, node, childElement);
        } else {
            QString text = childElement.text();
            // Several markers in one element give a single break, added to the document at once.
            // Nodes join their parents only after they are filled, so the break comes ahead of the
            // whole element under the body: a marker in a table cell breaks before the table.
            if (text.contains(STR_PAGEBREAK())) {
                document->AddPageBreak(QString());
                text.remove(STR_PAGEBREAK());
            }
            // A text node holds its text itself; the other nodes get it as a child text node.
            if (auto* span = dynamic_cast<Report::TextNode*>(node)) {
                span->SetText(text);
                PrintNode_AddStyles(node, childElement);
            } else {
                // The code is replaced by its result, which is what the report shows. Attributes
                // of a script element are not read as styles.
                if (name == tagScript())
                    text = ExecuteScript(
                        engine, text, childElement.attribute(QStringLiteral("src")));
                else
                    PrintNode_AddStyles(node, childElement);
                node->AddChild(new Report::TextNode(text));
            }
        }
        // A table's body is already in place; adding it here would put it into the tree a second
        // time.
        if (!isPart)
            parent->AddChild(node);
    }
}

// Text and comments do not count: `<p>a</p>` gives false, `<p>a<b>c</b></p>` gives true.
bool HtmlToReport::PrintNode_HasElements(const QDomNode& node)
{
    return !node.firstChildElement().isNull();
}

// Translates presentation attributes of HTML into style attributes, classes and column spans.
// Names are compared with case, and attributes not listed are ignored.
void HtmlToReport::PrintNode_AddStyles(Report::BaseNode* node, const QDomElement& element) const
{
    if (!node || element.isNull() || !element.hasAttributes())
        return;
    const QDomNamedNodeMap attributes = element.attributes();
    QString style;
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        const QString name = attribute.name();
        const QString value = attribute.value().trimmed();
        // Held back until the loop ends, because the map returns attributes in no particular
        // order.
        if (name == QLatin1String("style")) {
            style = value;
        } else if (name == QLatin1String("align")) {
            node->SetStyleAttribute(QStringLiteral("text-align"), value);
        } else if (name == QLatin1String("class")) {
            node->AddClass(value);
        } else if (name == QLatin1String("color")) {
            node->SetStyleAttribute(QStringLiteral("color"), value);
        } else if (name == QLatin1String("colspan")) {
            // Text that is not a number gives 0, so like zero and negative spans it leaves the
            // cell as it is. A span of 5000 is cut to 1000, which also keeps the value within a
            // short.
            const int span = value.toInt();
            auto* cell = dynamic_cast<Report::TableCellNode*>(node);
            if (span > 0 && cell)
                cell->SetColSpan(static_cast<short>(qMin(span, int(MaxColSpan))));
        } else if (name == QLatin1String("face")) {
            node->SetStyleAttribute(QStringLiteral("font-family"), value);
        } else if (name == QLatin1String("size")) {
            node->SetStyleAttribute(QStringLiteral("font-size"), fontSizeKeyword(value));
        }
    }
    // Applied last, so the element's own style wins over its older attributes.
    if (!style.isEmpty())
        node->SetStyleAttributes(adaptCssPixelSizes(style));
}

bool HtmlToReport::ParsePlainText(
    const QString& text, Report::INode* node, Report::CssStyleSheet* sheet)
{
    if (!node || !sheet || text.size() > MaxTextLength)
        return false;
    // Null when the target is not a document. Page breaks can then not be added, and a marker
    // stays in the paragraph as ordinary text.
    auto* document = dynamic_cast<Report::DocumentNode*>(node);
    const auto addParagraph = [](Report::INode* parent, const QString& line) {
        auto* paragraph = new Report::ParagraphNode();
        paragraph->AddText(line, QString());
        parent->AddChild(paragraph);
    };
    // Empty lines are kept as empty paragraphs, and an empty text gives one, because split returns
    // a single empty part for it.
    for (const QString& line : text.split(STR_NEWLINE())) {
        if (!document || !line.contains(STR_PAGEBREAK())) {
            addParagraph(node, line);
            continue;
        }
        // Each marker separates two parts: `a${PAGEBREAK}b` gives paragraph `a`, a break and
        // paragraph `b`. A line holding only the marker gives an empty paragraph on either side of
        // the break.
        const QStringList parts = line.split(STR_PAGEBREAK());
        for (int i = 0; i < parts.size(); ++i) {
            if (i > 0)
                document->AddPageBreak(QString());
            addParagraph(document, parts.at(i));
        }
    }
    return true;
}
