// The texts the HTML editor shows: the editable form of a document's HTML
// and the source laid out for reading.
#include "ui/htmleditor/dlghtmleditor.h"

#include "report/tabdati/htmltoreport.h"

#include <QStringList>

namespace {

// Each begins a line of its own; a prefix also matches longer tag names.
const char* const openingPrefixes[] = { "<head", "<p", "<ol", "<ul", "<li", "<table", "<tbody",
    "<th", "<td", "<tr", "<h1", "<h2", "<h3", "<h4", "<div", "<script" };
// Each stands on a line of its own.
const char* const closingTags[] = { "</body>", "</div>", "</head>", "</html>", "</ol>", "</ul>" };

} // namespace

const QString& DlgHtmlEditor::editableAttribute()
{
    return HtmlToReport::STR_HTMLATTRIBUTE_CONTENT_EDITABLE();
}

QString DlgHtmlEditor::editableTag()
{
    return QStringLiteral("<html ") + editableAttribute() + QLatin1Char('>');
}

QString DlgHtmlEditor::getEditableContent(const QString& html)
{
    if (html.isEmpty())
        return editableTag() + QStringLiteral("<body></body></html>");
    QString text = html;
    const QLatin1String open("<html");
    const int start = text.indexOf(open);
    if (start >= 0) {
        const int end = text.indexOf(QLatin1Char('>'), start);
        if (end >= 0)
            text.remove(start + open.size(), end - start - open.size());
    }
    text.replace(QLatin1String("<html>"), editableTag());
    return text;
}

QString DlgHtmlEditor::applySourceFormatting(const QString& html)
{
    if (html.isEmpty())
        return QString();
    const QChar lineFeed(QLatin1Char('\n'));
    QString intermediate;
    const QStringList pieces = html.trimmed().split(lineFeed);
    for (const QString& raw : pieces) {
        QString piece = raw.trimmed();
        if (piece.isEmpty())
            continue;
        piece.remove(QLatin1Char('\t'));
        for (const char* prefix : openingPrefixes) {
            const QString tag = QString::fromLatin1(prefix);
            piece.replace(tag, lineFeed + tag);
        }
        for (const char* closing : closingTags) {
            const QString tag = QString::fromLatin1(closing);
            piece.replace(tag, lineFeed + tag + lineFeed);
        }
        piece.remove(QStringLiteral("<!--StartFragment-->"));
        piece.remove(QStringLiteral("<!--EndFragment-->"));
        intermediate += piece;
        intermediate += lineFeed;
    }
    QString result;
    const QStringList lines = intermediate.trimmed().split(lineFeed);
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        result += line;
        result += lineFeed;
    }
    return result;
}
