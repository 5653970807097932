// The scripts and style sources of an HTML text: expressions, script
// elements, linked style sheets and pixel lengths.
#include "report/tabdati/htmltoreport.h"

#include "base/document/kivcartella.h"
#include "base/tables/campomimetype.h"
#include "base/tables/kdtabdati.h"
#include "report/css/cssstylesheet.h"
#include "system/interrompiscriptengine.h"
#include "system/scriptmemoryguard.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QScriptEngine>
#include <QStringList>
#include <QTextStream>

namespace {

constexpr int documentsTableId = 60;
constexpr int ncdRowId = 100;
constexpr int ncdAttachments = 105;
constexpr int scriptTimeLimitMs = 2000;
constexpr int processEventsMs = 500;
// A linked style sheet larger than this is no style sheet.
constexpr qint64 maxCssBytes = 16 * 1024 * 1024;
const char* const outOfMemoryProperty = "kivaraOutOfMemory";

HtmlToReport::ScriptApiMaker scriptApiMaker = nullptr;
HtmlToReport::FileReader fileReader = nullptr;

// Script elements and expressions other than the page break.
bool holdsScripts(const QString& html)
{
    static const QRegularExpression expression(QStringLiteral("\\$\\{(?!\\s*PAGEBREAK)"));
    return html.contains(QLatin1String("<script"), Qt::CaseInsensitive)
        || html.contains(expression);
}

} // namespace

void HtmlToReport::SetScriptApi(ScriptApiMaker maker, FileReader reader)
{
    scriptApiMaker = maker;
    fileReader = reader;
}

bool HtmlToReport::ParseHtml(const QString& html, Report::INode* node, Report::CssStyleSheet* sheet)
{
    QScriptEngine engine;
    // The script API is made only for a text that holds scripts.
    if (holdsScripts(html) && scriptApiMaker)
        scriptApiMaker(engine, m_document);
    return ParseHtml(engine, html, node, sheet);
}

void HtmlToReport::ParseScripts(QScriptEngine& engine, QString& html)
{
    if (html.isEmpty())
        return;
    // The replacements of the expressions met so far: an HTML expression
    // runs once for all its copies. Text put in by a replacement is never
    // searched again.
    QHash<QString, QString> replacements;
    QStringList styles;
    QString out;
    int from = 0;
    for (;;) {
        const int start = html.indexOf(QLatin1String("${"), from);
        const int end = start < 0 ? -1 : html.indexOf(QLatin1Char('}'), start + 2);
        if (end < 0)
            break;
        out += html.midRef(from, start - from);
        const QString whole = html.mid(start, end - start + 1);
        from = end + 1;
        const QString expression = whole.mid(2, whole.size() - 3).trimmed();
        if (expression.startsWith(QLatin1String("PAGEBREAK"))) {
            out += whole;
            continue;
        }
        auto known = replacements.constFind(whole);
        if (known == replacements.constEnd()) {
            QString replacement;
            if (expression.startsWith(QLatin1String("HTML"))) {
                QString style;
                ParseScripts_GetHtmlBody(
                    ExecuteScript(engine, expression.mid(4), QString()), replacement, style);
                if (!style.isEmpty())
                    styles << style;
            } else {
                replacement = QStringLiteral("<script>") + expression + QStringLiteral("</script>");
            }
            known = replacements.insert(whole, replacement);
        }
        out += known.value();
    }
    out += html.midRef(from);
    html = out;

    for (const QString& style : styles)
        html.replace(QLatin1String("</head>"), style + QStringLiteral("</head>"));

    // The XML reading turns the entities back, so each script sees its code.
    const QLatin1String closing("</script>");
    out.clear();
    from = 0;
    for (;;) {
        const int open = html.indexOf(QLatin1String("<script"), from, Qt::CaseInsensitive);
        const int tagEnd = open < 0 ? -1 : html.indexOf(QLatin1Char('>'), open);
        if (tagEnd < 0)
            break;
        const QString attributes = html.mid(open + 7, tagEnd - open - 7);
        out += html.midRef(from, open - from);
        // An element closed in its own tag has no content to escape.
        if (attributes.endsWith(QLatin1Char('/'))) {
            out += html.midRef(open, tagEnd + 1 - open);
            from = tagEnd + 1;
            continue;
        }
        const int close = html.indexOf(closing, tagEnd, Qt::CaseInsensitive);
        if (close < 0) {
            from = open;
            break;
        }
        out += QStringLiteral("<script") + attributes + QLatin1Char('>')
            + html.mid(tagEnd + 1, close - tagEnd - 1).toHtmlEscaped() + closing;
        from = close + closing.size();
    }
    out += html.midRef(from);
    html = out;
}

QString HtmlToReport::ExecuteScript(QScriptEngine& engine, QString code, const QString& fileName)
{
    if (!fileName.isEmpty() && (!fileReader || !fileReader(m_document, fileName, code)))
        code.clear();
    if (code.isEmpty())
        return QString();
    // An engine that ran out of memory is used no more in this conversion.
    if (engine.property(outOfMemoryProperty).toBool())
        return QString();
    // The guard's timer stops a loop without statements, such as "for (;;)
    // {}": the engine lets events run every 500 ms for it, clicks and keys
    // held back.
    QString text;
    bool stopped = false;
    const bool fitted = RunScriptGuardedAgainstMemory([&]() {
        InterrompiScriptEngine guard(engine, scriptTimeLimitMs);
        guard.SetBloccaInput(true);
        engine.setProcessEventsInterval(processEventsMs);
        const QScriptValue result = engine.evaluate(code, QString(), 1);
        engine.setProcessEventsInterval(-1);
        stopped = guard.IsInterrotto();
        if (!stopped && result.isValid())
            text = result.toString();
    });
    if (!fitted) {
        engine.setProperty(outOfMemoryProperty, true);
        return QString();
    }
    engine.clearExceptions();
    return stopped ? QString() : text;
}

void HtmlToReport::ParseScripts_GetHtmlBody(const QString& page, QString& body, QString& style)
{
    body.clear();
    style.clear();
    if (page.isEmpty())
        return;
    // A start tag counts after the first character and before its end tag.
    const auto between = [&page](const QString& open, const QString& close, int& from, int& to) {
        from = page.lastIndexOf(open);
        to = page.lastIndexOf(close);
        return from > 0 && from < to;
    };
    int from = 0;
    int to = 0;
    if (between(QStringLiteral("<title>"), QStringLiteral("</title>"), from, to)) {
        const QString title = page.mid(from + 7, to - from - 7);
        if (!title.isEmpty())
            body = QStringLiteral("<h1>") + title + QStringLiteral("</h1>");
    }
    if (between(QStringLiteral("<body"), QStringLiteral("</body>"), from, to)) {
        QString part = page.mid(from, to + 7 - from);
        part.replace(QLatin1String("<body"), QLatin1String("<div style='body'"));
        part.replace(QLatin1String("</body>"), QLatin1String("</div>"));
        body += part;
    }
    if (between(QStringLiteral("<style"), QStringLiteral("</style>"), from, to))
        style = page.mid(from, to - from) + QStringLiteral("</style>");
}

bool HtmlToReport::LoadCssFile(const QString& href, QString& css) const
{
    css.clear();
    const QLatin1String documents("documents:");
    if (href.startsWith(documents)) {
        KDTabDati* table = m_document ? m_document->GetTabDati(documentsTableId) : nullptr;
        int row = -1;
        if (!table || !table->GetNrRiga(ncdRowId, href.mid(documents.size()), row) || row < 0)
            return false;
        QString cell;
        table->CampoDatiGet(row, ncdAttachments, cell);
        CampoMimeType attachment;
        if (!attachment.FromJson(cell)
            || attachment.GetAttachmentType(QString()) != CampoMimeType::ContentTypeCss)
            return false;
        css = attachment.GetAttachmentString(QString());
        return true;
    }
    // The form is a five-character scheme and a path: "file:" and the rest.
    const QString path = href.mid(5);
    if (path.isEmpty())
        return false;
    // A plain file only, read to a limit: a device or a pipe named here
    // would never end.
    QFile file(m_document ? m_document->absoluteFilePath(path) : path);
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.read(maxCssBytes + 1);
    if (bytes.size() > maxCssBytes)
        return false;
    QTextStream stream(bytes);
    stream.setCodec("UTF-8");
    // A byte-order mark decides the encoding.
    stream.setAutoDetectUnicode(true);
    css = stream.readAll();
    if (css.startsWith(QChar(0xFEFF)))
        css.remove(0, 1);
    return true;
}

QString HtmlToReport::adaptCssPixelSizes(const QString& css)
{
    static const QRegularExpression length(QStringLiteral(": *([0-9.]+) *px"));
    QString out;
    int from = 0;
    QRegularExpressionMatchIterator it = length.globalMatch(css);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        out += css.midRef(from, match.capturedStart() - from);
        // A run of digits and points that is no number counts as 0.
        const float value = match.captured(1).toFloat();
        out += QLatin1Char(':') + QString::number(value * 0.75f, 'g', 6) + QStringLiteral("px");
        from = match.capturedEnd();
    }
    out += css.midRef(from);
    return out;
}

void HtmlToReport::parseCss(const QString& css, Report::CssStyleSheet* sheet) const
{
    if (sheet && !css.isEmpty())
        sheet->Parse(adaptCssPixelSizes(css));
}
