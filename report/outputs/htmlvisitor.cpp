/*
 * Turns the callbacks of one walk over a document into markup on the stream. OpenHtmlDoc comes
 * first, as it sets the indent flag that the node callbacks read, and CloseHtmlDoc last; in
 * between, VisitNodeEnter and VisitNodeLeave must pair up to keep the level balanced. What was
 * written last is passed on in lastWritten, which decides whether an end tag gets a line of its
 * own.
 */
#include "report/outputs/htmlvisitor.h"

#include "report/css/cssdefaultstyles.h"
#include "report/css/icssstyle.h"
#include "report/document/inode.h"
#include "report/outputs/htmlstylevisitor.h"

#include <QRegularExpression>
#include <QTextStream>

namespace Report {

namespace {

// Characters that XML 1.0 does not allow at all are dropped.
bool allowedInXml(QChar c)
{
    const ushort u = c.unicode();
    return u >= 0x20 || u == '\t' || u == '\n' || u == '\r';
}

QString escaped(const QString& text, bool attribute)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            result += QLatin1String("&amp;");
            break;
        case '<':
            result += QLatin1String("&lt;");
            break;
        case '>':
            result += QLatin1String("&gt;");
            break;
        // A quote would end an attribute value but has no special meaning in text, so a"b becomes
        // a&quot;b in an attribute and stays a"b in text.
        case '"':
            result += attribute ? QLatin1String("&quot;") : QLatin1String("\"");
            break;
        default:
            if (allowedInXml(c))
                result += c;
        }
    }
    return result;
}

QString escapedText(const QString& text)
{
    return escaped(text, false);
}

QString escapedAttribute(const QString& text)
{
    return escaped(text, true);
}

// Style text sits unescaped in HTML and as character data in XML: "<" and
// "&" are written as CSS escapes, which mean the same character to CSS, so
// the text can neither close the element nor break the file.
QString escapedStyleText(const QString& css)
{
    QString result;
    result.reserve(css.size());
    for (const QChar c : css) {
        // The space ends the hex escape; without it a hex digit that follows would be read as part
        // of the code: "<a" becomes "\3C a", not "\3Ca".
        if (c == QLatin1Char('<'))
            result += QLatin1String("\\3C ");
        else if (c == QLatin1Char('&'))
            result += QLatin1String("\\26 ");
        else if (allowedInXml(c))
            result += c;
    }
    return result;
}

// An attribute name that would not make a well-formed attribute is not
// written.
bool isAttributeName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_:][-A-Za-z0-9_.:]*$"));
    return pattern.match(name).hasMatch();
}

} // namespace

HtmlVisitor::HtmlVisitor(QTextStream& stream)
    : primaryLanguage(QStringLiteral("en"))
    , stream(&stream)
{
}

void HtmlVisitor::OpenHtmlDoc(
    const QString& title, const QString& css, bool withIndent, bool withBodyTag)
{
    indent = withIndent;
    bodyTag = withBodyTag;
    QTextStream& out = *stream;
    out << "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
           "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n";
    out << "<html>\n";
    out << "<head>\n";
    out << "<title>" << escapedText(title) << "</title>\n";
    out << "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />\n";
    out << "<meta http-equiv=\"Content-Language\" content=\"" << escapedAttribute(primaryLanguage)
        << "\" />\n";
    // Without css the default rules are left out as well. They come before the given css, so that
    // of two equally specific rules the caller's wins.
    if (!css.isEmpty()) {
        out << "<style type=\"text/css\">\n";
        InsertDefaultCss();
        out << escapedStyleText(css) << "</style>";
    }
    out << "</head>\n";
    if (bodyTag)
        out << "<body>\n";
}

void HtmlVisitor::CloseHtmlDoc()
{
    if (bodyTag)
        *stream << "</body>\n";
    *stream << "</html>\n";
}

void HtmlVisitor::InsertDefaultCss()
{
    for (const char* rule : { "table{border-collapse:collapse;}", "td{vertical-align: top;}",
             "caption{text-align: left;}" }) {
        InsertIdent();
        *stream << rule << '\n';
    }
}

void HtmlVisitor::InsertIdent()
{
    if (indent)
        *stream << QString(indentLevel * 3, QLatin1Char(' '));
}

void HtmlVisitor::VisitNode(const INode& node)
{
    if (indent) {
        *stream << '\n';
        InsertIdent();
    }
    InsertOpenTag(node, true);
    lastWritten = CloseTag;
}

bool HtmlVisitor::VisitNodeEnter(const INode& node)
{
    if (indent) {
        *stream << '\n';
        InsertIdent();
    }
    InsertOpenTag(node, false);
    InsertOpenAnchor(node);
    ++indentLevel;
    lastWritten = OpenTag;
    // The start tag is out and the level raised by now, so VisitNodeLeave has to follow a false
    // result too; with no text in between it closes the element on the same line.
    if ((options & OPTION_SPREADSHEET)
        && node.GetClasses().contains(CssDefaultStyles::CLASS_AMOUNT_ZERO()))
        return false;
    return true;
}

void HtmlVisitor::VisitNodeLeave(const INode& node)
{
    --indentLevel;
    // A line break goes in only after a child's end tag or empty tag. After text or right after
    // the start tag the end tag follows at once, so no white space is added to the content: a row
    // with one cell holding 5 gets the whole cell on one line and the row's end tag on the next.
    if (indent && lastWritten == CloseTag) {
        *stream << '\n';
        InsertIdent();
    }
    // The anchor was opened inside the element, so it closes before the end tag; both ends ask
    // GetUrlLink, whose answer must not change in between.
    InsertCloseAnchor(node);
    *stream << "</" << node.GetTag() << '>';
    lastWritten = CloseTag;
}

void HtmlVisitor::VisitNodeText(const INode& node)
{
    const QString text = node.GetText();
    if (text.trimmed().isEmpty())
        *stream << "&nbsp;";
    else
        *stream << escapedText(text);
    lastWritten = Text;
}

void HtmlVisitor::InsertOpenTag(const INode& node, bool empty)
{
    QTextStream& out = *stream;
    out << '<' << node.GetTag();
    if (!node.GetClasses().isEmpty())
        out << " class=\"" << escapedAttribute(node.GetClasses().join(QLatin1Char(' '))) << '"';
    if (node.GetColSpan() > 1)
        out << " colspan=\"" << node.GetColSpan() << '"';
    for (const QString& name : node.GetAttributes()) {
        if (!isAttributeName(name))
            continue;
        const QString* value = node.GetAttribute(name);
        // A listed name without a value gets an empty one, since XML allows no bare attribute
        // names.
        out << ' ' << name << "=\"" << (value ? escapedAttribute(*value) : QString()) << '"';
    }
    if (const ICssStyle* style = node.GetInlineStyle()) {
        // Collected in a string first, because declarations may hold quotes: font-family:"Arial"
        // has to reach the attribute as font-family:&quot;Arial&quot;.
        QString declarations;
        QTextStream declarationStream(&declarations);
        HtmlStyleVisitor styleVisitor(declarationStream);
        style->Accept(styleVisitor);
        declarationStream.flush();
        out << " style=\"" << escapedAttribute(declarations) << '"';
    }
    if (empty)
        out << " /";
    out << '>';
}

void HtmlVisitor::InsertOpenAnchor(const INode& node)
{
    if (const QString* link = node.GetUrlLink())
        *stream << "<a href=\"" << escapedAttribute(*link) << "\">";
}

void HtmlVisitor::InsertCloseAnchor(const INode& node)
{
    if (node.GetUrlLink())
        *stream << "</a>";
}

} // namespace Report
