#include "system/xmldepthcheck.h"

#include "system/systemmsg.h"

#include <QByteArray>
#include <QDomDocument>
#include <QRegularExpression>
#include <QTextCodec>

namespace {

enum class Verdict { Within, TooDeep, OwnDeclarations };

struct Scan
{
    Verdict verdict = Verdict::Within;
    int position = 0; // where the refused markup ends
};

bool startsAt(const QString& text, int i, QLatin1String what)
{
    return text.midRef(i, what.size()) == what;
}

// The index just past the first `end` from `from`, or the text's end: an
// unclosed comment, section or instruction runs to the end for the parser too.
int pastNext(const QString& text, int from, QLatin1String end)
{
    const int at = text.indexOf(end, from);
    return at < 0 ? text.size() : at + end.size();
}

// The index of the tag's closing '>' (or the end), quoted values skipped.
int tagEnd(const QString& text, int from)
{
    QChar quote;
    for (int i = from; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('>')) {
            return i;
        }
    }
    return text.size();
}

// Measures the nesting on the raw characters, whatever they hold: a malformed
// token does not end the count, since the DOM parser reads past many of them
// (control characters, undefined entities, repeated attributes, unbound
// prefixes). Every start tag opens a level, every end tag closes one, so the
// count is never below the depth of the tree the parser can build, even
// where the two disagree on a tag's name. Skipped spans (comments, CDATA,
// instructions, quoted values) end where the parser's end too, or where the
// parser fails. A document type with declarations of its own is refused:
// its entities could nest elements the raw text does not show.
Scan scan(const QString& text)
{
    Scan result;
    int depth = 0;
    int i = 0;
    const int n = text.size();
    while (i < n) {
        i = text.indexOf(QLatin1Char('<'), i);
        if (i < 0)
            break;
        if (startsAt(text, i, QLatin1String("<!--"))) {
            i = pastNext(text, i + 4, QLatin1String("-->"));
        } else if (startsAt(text, i, QLatin1String("<![CDATA["))) {
            i = pastNext(text, i + 9, QLatin1String("]]>"));
        } else if (startsAt(text, i, QLatin1String("<?"))) {
            i = pastNext(text, i + 2, QLatin1String("?>"));
        } else if (startsAt(text, i, QLatin1String("<!"))) {
            const int end = tagEnd(text, i + 2);
            // Outside quotes, '[' can only open an internal subset.
            QChar quote;
            for (int k = i + 2; k < end; ++k) {
                const QChar c = text.at(k);
                if (!quote.isNull()) {
                    if (c == quote)
                        quote = QChar();
                } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                    quote = c;
                } else if (c == QLatin1Char('[')) {
                    result.verdict = Verdict::OwnDeclarations;
                    result.position = k + 1;
                    return result;
                }
            }
            i = end + 1;
        } else if (startsAt(text, i, QLatin1String("</"))) {
            if (depth > 0)
                --depth;
            i = tagEnd(text, i + 2) + 1;
        } else {
            const int end = tagEnd(text, i + 1);
            const bool empty = end < n && end > i + 1 && text.at(end - 1) == QLatin1Char('/');
            if (++depth > XmlDepthCheck::MaxDepth) {
                result.verdict = Verdict::TooDeep;
                result.position = qMin(end + 1, n);
                return result;
            }
            if (empty)
                --depth;
            i = end + 1;
        }
    }
    return result;
}

// Line (from 1) and column (characters up to the position on its line).
void locate(const QString& text, int position, int* line, int* column)
{
    const QStringRef before = text.leftRef(position);
    if (line)
        *line = int(before.count(QLatin1Char('\n'))) + 1;
    if (column)
        *column = position - (before.lastIndexOf(QLatin1Char('\n')) + 1);
}

// The characters the DOM parser would read from the bytes: a byte-order mark
// or the pattern of "<" in UTF-16 or UTF-32 chooses the form, else UTF-8 or
// the encoding the declaration names. Decoding here means the check and the
// parse see the same characters, whatever encoding the bytes claim.
QString decode(const QByteArray& bytes)
{
    int mib = 106; // UTF-8
    const auto at = [&bytes](int i) { return i < bytes.size() ? uchar(bytes.at(i)) : 0x100; };
    if ((at(0) == 0 && at(1) == 0 && at(2) == 0xFE && at(3) == 0xFF)
        || (at(0) == 0xFF && at(1) == 0xFE && at(2) == 0 && at(3) == 0))
        mib = 1017; // UTF-32 with its mark
    else if (at(0) == 0x3C && at(1) == 0 && at(2) == 0 && at(3) == 0)
        mib = 1019; // UTF-32LE
    else if (at(0) == 0 && at(1) == 0 && at(2) == 0 && at(3) == 0x3C)
        mib = 1018; // UTF-32BE
    else if ((at(0) == 0xFE && at(1) == 0xFF) || (at(0) == 0xFF && at(1) == 0xFE))
        mib = 1015; // UTF-16 with its mark
    else if (at(0) == 0x3C && at(1) == 0)
        mib = 1014; // UTF-16LE
    else if (at(0) == 0 && at(1) == 0x3C)
        mib = 1013; // UTF-16BE
    QTextCodec* codec = QTextCodec::codecForMib(mib);
    QString text = codec->toUnicode(bytes);
    static const QRegularExpression declaration(QStringLiteral(
        "^\\x{FEFF}?<\\?xml\\s[^>]*?encoding\\s*=\\s*(['\"])([A-Za-z][A-Za-z0-9._-]*)\\1"));
    const QRegularExpressionMatch match = declaration.match(text);
    if (match.hasMatch()) {
        QTextCodec* named = QTextCodec::codecForName(match.captured(2).toLatin1());
        if (named && named->mibEnum() != codec->mibEnum())
            text = named->toUnicode(bytes);
    }
    return text;
}

bool setContent(QDomDocument& document, const QString& text, bool namespaceProcessing,
    QString* message, int* line, int* column)
{
    const Scan result = scan(text);
    if (result.verdict != Verdict::Within) {
        document.clear();
        if (message)
            *message = result.verdict == Verdict::TooDeep
                ? QString(
                    SystemMsg(SystemMsg::ERR_XMLTROPPOPROFONDO, -1).addArg(XmlDepthCheck::MaxDepth))
                : QString(SystemMsg(SystemMsg::ERR_XMLDICHIARAZIONIPROPRIE, -1));
        locate(text, result.position, line, column);
        return false;
    }
    return document.setContent(text, namespaceProcessing, message, line, column);
}

} // namespace

bool XmlDepthCheck::IsWithinLimit(const QString& text)
{
    return scan(text).verdict == Verdict::Within;
}

bool XmlDepthCheck::IsWithinLimit(const QByteArray& text)
{
    return IsWithinLimit(decode(text));
}

bool XmlDepthCheck::SetContent(QDomDocument& document, const QString& text,
    bool namespaceProcessing, QString* message, int* line, int* column)
{
    return setContent(document, text, namespaceProcessing, message, line, column);
}

bool XmlDepthCheck::SetContent(QDomDocument& document, const QByteArray& text,
    bool namespaceProcessing, QString* message, int* line, int* column)
{
    return setContent(document, decode(text), namespaceProcessing, message, line, column);
}
