/*
 * Holds a text as source, context and arguments, and builds the final string on each conversion.
 * translate() looks the source up in the given module or in the application's translations, then
 * applyArgs() puts the arguments in. The QString conversion and isEmpty() go through translate(),
 * and id() and helpId() depend on isEmpty(), so their answers can follow the active language.
 */
#include "system/textdef.h"

#include "system/langmodule.h"

#include <QCoreApplication>

#include <map>

namespace {

// QChar::isDigit() would also accept digits of other scripts, for which subtracting '0' gives no
// usable number.
bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Reads a place marker ("%1" to "%99", also written "%L1") at pos; returns its
// number and sets length, or returns 0 when there is none.
int placeMarkerAt(const QString& text, int pos, int* length)
{
    if (text.at(pos) != QLatin1Char('%'))
        return 0;
    int i = pos + 1;
    if (i < text.size() && text.at(i) == QLatin1Char('L'))
        ++i;
    if (i >= text.size() || !isAsciiDigit(text.at(i)))
        return 0;
    int number = text.at(i).unicode() - '0';
    ++i;
    // Two digits at most: "%123" is marker 12 followed by a plain 3. "%0" gives 0 and so counts as
    // no marker.
    if (i < text.size() && isAsciiDigit(text.at(i))) {
        number = number * 10 + (text.at(i).unicode() - '0');
        ++i;
    }
    *length = i - pos;
    return number;
}

// The arguments go, in the order added, to the markers present from the
// lowest number up, every occurrence of a marker getting the same argument.
// All are replaced in one pass, so an argument that holds a marker itself is
// never replaced again.
QString applyArgs(const QString& text, const QStringList& args)
{
    if (args.isEmpty())
        return text;
    std::map<int, int> argOfMarker;
    for (int pos = 0; pos < text.size(); ++pos) {
        int length = 0;
        const int number = placeMarkerAt(text, pos, &length);
        if (number > 0)
            argOfMarker.emplace(number, 0);
    }
    // The map is sorted by number, so gaps do not matter: "%3 of %1" with the arguments a and b
    // becomes "b of a".
    int next = 0;
    for (auto& entry : argOfMarker)
        entry.second = next++;

    QString result;
    result.reserve(text.size());
    int pos = 0;
    while (pos < text.size()) {
        int length = 0;
        const int number = placeMarkerAt(text, pos, &length);
        if (number > 0) {
            const int index = argOfMarker.at(number);
            // A marker with no argument left stays in the text as written.
            if (index < args.size()) {
                result += args.at(index);
                pos += length;
                continue;
            }
        }
        result += text.at(pos);
        ++pos;
    }
    return result;
}

} // namespace

TextDef::TextDef(const char* context, int count)
    : m_context(context)
    , m_count(count)
{
}

void TextDef::setRow(const char* key, const char* source, const char* comment, bool message)
{
    m_key = key;
    m_source = source;
    m_comment = comment;
    m_message = message;
}

TextDef& TextDef::addArg(const QString& arg)
{
    m_args.append(arg);
    return *this;
}

TextDef& TextDef::addArg(int arg)
{
    return addArg(QString::number(arg));
}

TextDef& TextDef::addArg(unsigned int arg)
{
    return addArg(QString::number(arg));
}

TextDef& TextDef::addArg(long arg)
{
    return addArg(QString::number(arg));
}

TextDef& TextDef::addArg(unsigned long arg)
{
    return addArg(QString::number(arg));
}

TextDef& TextDef::addArg(double arg)
{
    // Independent of the locale: 1234567.0 becomes "1.23457e+06".
    return addArg(QString::number(arg, 'g', 6));
}

// Drops the context and count as well as the row and arguments, leaving an empty definition.
void TextDef::clear()
{
    *this = TextDef();
}

QString TextDef::translate(const LangModule* language) const
{
    if (!m_source)
        return QString();
    // Any negative count means no count, which Qt expects as -1.
    const int count = m_count >= 0 ? m_count : -1;
    const QString text = language
        ? language->translate(m_context, m_source, m_comment, count)
        : QCoreApplication::translate(m_context, m_source, m_comment, count);
    return applyArgs(text, m_args);
}

TextDef::operator QString() const
{
    return translate(nullptr);
}

QString TextDef::source() const
{
    return m_source ? QString::fromUtf8(m_source) : QString();
}

QString TextDef::id() const
{
    if (isEmpty())
        return QString();
    return QString::fromUtf8(m_context) + QStringLiteral("::") + QString::fromLatin1(m_key);
}

QString TextDef::helpId() const
{
    return m_message ? id() : QString();
}

bool TextDef::isEmpty() const
{
    // Tests the translated text too, so a row whose translation comes out empty counts as empty.
    return !m_context || !m_source || !m_key || translate(nullptr).isEmpty();
}
