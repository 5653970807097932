/*
 * Converts text between formats, mostly one UTF-16 unit at a time into a new string, so that what
 * an escape adds is not escaped again. The HTML and XML writers share appendXmlEscaped;
 * StringToXMLValidText and XMLCharsOnly both take their characters from forEachXmlChar, which
 * filters out what XML cannot hold. No conversion depends on an earlier call.
 */
#include "system/cstringconversione.h"

#include "system/cstringtesto.h"
#include "system/csystem.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>
#include <QTextDocument>

#include <algorithm>

namespace {

bool isFieldNamePunctuation(QChar ch)
{
    // The underscore is not in this list, so the replacement in ConvertiPerNomeCampo leaves it
    // alone.
    static const QString punctuation = QStringLiteral(".,;:/\\#!?*+{}[]()'^~-<>&$%|\"@");
    return punctuation.contains(ch);
}

// A character above U+FFFF takes two units, a high surrogate and then a low one; either alone is
// no character.
bool isHighSurrogate(ushort u)
{
    return u >= 0xD800 && u <= 0xDBFF;
}

bool isLowSurrogate(ushort u)
{
    return u >= 0xDC00 && u <= 0xDFFF;
}

// One UTF-16 unit outside a surrogate pair that XML 1.0 cannot hold.
bool isForbiddenInXml(ushort u)
{
    return (u < 0x20 && u != 0x9 && u != 0xA && u != 0xD) || u == 0xFFFE || u == 0xFFFF;
}

// Walks the text as XML 1.0 characters: `sink` receives each kept unit, a
// pair as two calls, a lone surrogate as U+FFFD; forbidden ones are skipped.
template <typename Sink> void forEachXmlChar(const QString& text, Sink sink)
{
    const int n = text.size();
    const QChar* data = text.constData();
    for (int i = 0; i < n; ++i) {
        const ushort u = data[i].unicode();
        if (isHighSurrogate(u)) {
            if (i + 1 < n && isLowSurrogate(data[i + 1].unicode())) {
                sink(data[i]);
                // Stepping over the low half here keeps the next round from taking it for a lone
                // surrogate.
                sink(data[++i]);
            } else {
                sink(QChar(QChar::ReplacementCharacter));
            }
        } else if (isLowSurrogate(u)) {
            sink(QChar(QChar::ReplacementCharacter));
        } else if (!isForbiddenInXml(u)) {
            sink(data[i]);
        }
    }
}

// A quick test that leans towards true: a valid pair also counts, and the full walk in
// XMLCharsOnly then gives back the same text.
bool needsXmlCleaning(const QString& text)
{
    for (const QChar ch : text) {
        const ushort u = ch.unicode();
        if (isForbiddenInXml(u) || isHighSurrogate(u) || isLowSurrogate(u))
            return true;
    }
    return false;
}

// The character, with &, <, > and the double quote as their entities.
void appendXmlEscaped(QString& result, QChar ch)
{
    switch (ch.unicode()) {
    case '&':
        result += QLatin1String("&amp;");
        break;
    case '<':
        result += QLatin1String("&lt;");
        break;
    case '>':
        result += QLatin1String("&gt;");
        break;
    case '"':
        result += QLatin1String("&quot;");
        break;
    default:
        result += ch;
    }
}

bool isNameStartChar(uint c)
{
    // The gaps matter: 0xD7 and 0xF7 are the multiplication and division signs, not letters. The
    // colon is left out too, so a prefixed name is refused.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || (c >= 0xC0 && c <= 0xD6)
        || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D)
        || (c >= 0x37F && c <= 0x1FFF) || c == 0x200C || c == 0x200D || (c >= 0x2070 && c <= 0x218F)
        || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF)
        || (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0xEFFFF);
}

bool isNameChar(uint c)
{
    // Adds what may only follow the first character: "a-1" is a name, "-a" and "1a" are not.
    return isNameStartChar(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7
        || (c >= 0x300 && c <= 0x36F) || c == 0x203F || c == 0x2040;
}

} // namespace

QString CStringConversione::ConvertiPerNomeCampo(const QString& title)
{
    const QChar separator = CSystem::GetFieldSeparator();
    QString name = CStringTesto::GetCamelCasedString(title, false);
    // Blanks go only after the casing step, which thus still gets the title with its word breaks.
    name.remove(QLatin1Char(' '));
    for (QChar& ch : name) {
        if (isFieldNamePunctuation(ch))
            ch = separator;
    }
    // With '_' as separator, a name "A.-B!" has become "A__B_" here; the trailing one goes, and
    // the pass below leaves "A_B". A name of nothing but separators ends up empty.
    while (name.endsWith(separator))
        name.chop(1);
    // One non-overlapping pass: three separators in a row become two. Stored
    // names depend on it.
    name.replace(QString(2, separator), QString(separator));
    int start = 0;
    // Drops leading characters that are neither letter, digit nor separator, such as a euro sign.
    // A separator at the front stays.
    while (start < name.size() && !name.at(start).isLetterOrNumber() && name.at(start) != separator)
        ++start;
    return name.mid(start);
}

QString CStringConversione::fromBool(bool value)
{
    return value ? QStringLiteral("1") : QString();
}

bool CStringConversione::toBool(const QString& text)
{
    return !text.isEmpty();
}

QString CStringConversione::StringToHTMLText(const QString& text, bool whiteSpaceToSpace)
{
    if (text.isEmpty())
        return QString();
    QString result;
    result.reserve(text.size() + text.size() / 4);
    for (const QChar ch : text) {
        if (ch == QLatin1Char('\''))
            result += QLatin1String("&#39;");
        else if (whiteSpaceToSpace && ch.isSpace())
            result += QLatin1Char(' ');
        else
            appendXmlEscaped(result, ch);
    }
    // Put in after the escaping loop, which would turn its & into &amp;. A text of one space
    // becomes a single entity, as the test at the end then finds no space.
    const QString nbsp = QStringLiteral("&nbsp;");
    if (result.startsWith(QLatin1Char(' ')))
        result.replace(0, 1, nbsp);
    if (result.endsWith(QLatin1Char(' ')))
        result.replace(result.size() - 1, 1, nbsp);
    // Each pair of spaces becomes a plain and a non-breaking one: HTML collapses runs of plain
    // spaces, while the plain one that remains still lets the line wrap.
    if (!whiteSpaceToSpace)
        result.replace(QLatin1String("  "), QLatin1String(" &nbsp;"));
    return result;
}

QString CStringConversione::StringToXMLText(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar ch : text)
        appendXmlEscaped(result, ch);
    return result;
}

QString CStringConversione::StringToXMLValidText(const QString& text)
{
    QString result;
    result.reserve(text.size());
    forEachXmlChar(text, [&result](QChar ch) {
        // Handled apart, since appendXmlEscaped would copy a CR as it is.
        if (ch == QLatin1Char('\r'))
            result += QLatin1String("&#13;");
        else
            appendXmlEscaped(result, ch);
    });
    return result;
}

QString CStringConversione::XMLCharsOnly(const QString& text)
{
    // A text with nothing to remove comes back sharing its data, without a rebuild.
    if (!needsXmlCleaning(text))
        return text;
    QString result;
    result.reserve(text.size());
    forEachXmlChar(text, [&result](QChar ch) { result += ch; });
    return result;
}

bool CStringConversione::IsXMLName(const QString& name)
{
    const QVector<uint> codePoints = name.toUcs4();
    // The empty test stands first: first() and the + 1 below need at least one element.
    if (codePoints.isEmpty() || !isNameStartChar(codePoints.first()) || needsXmlCleaning(name))
        return false;
    return std::all_of(codePoints.cbegin() + 1, codePoints.cend(), isNameChar);
}

QString CStringConversione::StringToJSONText(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar ch : text) {
        switch (ch.unicode()) {
        case '\\':
            result += QLatin1String("\\\\");
            break;
        case '"':
            result += QLatin1String("\\\"");
            break;
        case '\n':
            result += QLatin1String("\\n");
            break;
        case '\r':
            result += QLatin1String("\\r");
            break;
        case '\t':
            result += QLatin1String("\\t");
            break;
        case '\b':
            result += QLatin1String("\\b");
            break;
        case '\f':
            result += QLatin1String("\\f");
            break;
        default:
            // A raw control character makes the JSON text invalid.
            if (ch.unicode() < 0x20)
                result += QStringLiteral("\\u%1").arg(ch.unicode(), 4, 16, QLatin1Char('0'));
            else
                result += ch;
        }
    }
    return result;
}

QString CStringConversione::StringToLatexText(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar ch : text) {
        switch (ch.unicode()) {
        case '\t':
            result += QLatin1String("\\RightArrowBar");
            break;
        case '\n':
            result += QLatin1String("\\P");
            break;
        // Dropped, so that a CR LF pair gives one mark, from the LF.
        case '\r':
            break;
        case '#':
        case '$':
        case '%':
        case '&':
        case '_':
        case '{':
        case '}':
            result += QLatin1Char('\\');
            result += ch;
            break;
        // A doubled backslash is a line break in LaTeX, so the character needs a command; the {}
        // ends the command name before any letter that follows.
        case '\\':
            result += QLatin1String("\\textbackslash{}");
            break;
        // In LaTeX \^ and \~ set accents; the empty group keeps them from landing on the next
        // character.
        case '^':
            result += QLatin1String("\\^{}");
            break;
        case '~':
            result += QLatin1String("\\~{}");
            break;
        default:
            result += ch;
        }
    }
    return result;
}

QString CStringConversione::HtmlToPlainString(const QString& html)
{
    // Qt's rich text engine parses the markup; blocks come back as lines and non-breaking spaces
    // as plain spaces.
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

QString CStringConversione::XmlToPlainString(const QString& text)
{
    // Each entity is decoded once; text that a decoding produces is never
    // decoded again, so an escaped entity comes back as that entity.
    struct Entity
    {
        QLatin1String name;
        QChar ch;
    };
    static const Entity entities[] = {
        { QLatin1String("&amp;"), QLatin1Char('&') },
        { QLatin1String("&lt;"), QLatin1Char('<') },
        { QLatin1String("&gt;"), QLatin1Char('>') },
        { QLatin1String("&quot;"), QLatin1Char('"') },
        { QLatin1String("&apos;"), QLatin1Char('\'') },
    };
    QString result;
    result.reserve(text.size());
    int pos = 0;
    while (pos < text.size()) {
        const int amp = text.indexOf(QLatin1Char('&'), pos);
        if (amp < 0) {
            result += text.midRef(pos);
            break;
        }
        result += text.midRef(pos, amp - pos);
        // Goes on just behind the '&' unless an entity matches, so "&copy;" and "&#13;" are copied
        // unchanged.
        pos = amp + 1;
        bool decoded = false;
        for (const Entity& entity : entities) {
            // Near the end midRef gives a shorter piece, which matches no name, so a cut "&am"
            // stays as text.
            if (text.midRef(amp, entity.name.size()) == entity.name) {
                result += entity.ch;
                pos = amp + entity.name.size();
                decoded = true;
                break;
            }
        }
        if (!decoded)
            result += QLatin1Char('&');
    }
    return result;
}

QString CStringConversione::fromJsonValue(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        // Keeps six significant digits: 0.5 gives "0.5", 1234567 gives "1.23457e+06".
        return QString::number(value.toDouble(), 'g', 6);
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Indented));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Indented));
    case QJsonValue::Null:
        return QStringLiteral("null");
    // Looking up a missing key in an object gives Undefined; a key that holds null gives Null.
    case QJsonValue::Undefined:
        return QStringLiteral("undefined");
    }
    // Reached only by a type outside the cases above; without a default case the compiler can warn
    // when one is left out.
    return QStringLiteral("unknow_type");
}
