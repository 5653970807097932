#include "system/cstringtesto.h"

#include <QCollator>
#include <QLocale>
#include <QStringList>
#include <QStringView>

namespace {

bool isLetter(QChar c)
{
    const ushort u = c.unicode();
    if (u < 0x80)
        return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
    return c.isLetter();
}

bool isWordChar(QChar c)
{
    const ushort u = c.unicode();
    if (u < 0x80)
        return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
    return c.isLetterOrNumber();
}

bool isDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u < 0x80)
        return u >= '0' && u <= '9';
    return c.category() == QChar::Number_DecimalDigit;
}

// End of the digit run that starts at pos.
int digitRunEnd(const QString& s, int pos)
{
    while (pos < s.size() && isDigit(s.at(pos)))
        ++pos;
    return pos;
}

// The value of a character isDigit accepts; ASCII without the Unicode table,
// as sorting compares digits very often.
int digitOf(QChar c)
{
    const ushort u = c.unicode();
    return u < 0x80 ? u - '0' : c.digitValue();
}

// Compares two digit runs by value. Runs of any length are compared digit by
// digit after their leading zeros, so no integer can overflow.
int compareDigitRuns(const QString& a, int aBegin, int aEnd, const QString& b, int bBegin, int bEnd)
{
    while (aBegin < aEnd && digitOf(a.at(aBegin)) == 0)
        ++aBegin;
    while (bBegin < bEnd && digitOf(b.at(bBegin)) == 0)
        ++bBegin;
    const int aLen = aEnd - aBegin;
    const int bLen = bEnd - bBegin;
    if (aLen != bLen)
        return aLen > bLen ? 1 : -1;
    for (; aBegin < aEnd; ++aBegin, ++bBegin) {
        const int da = digitOf(a.at(aBegin));
        const int db = digitOf(b.at(bBegin));
        if (da != db)
            return da > db ? 1 : -1;
    }
    return 0;
}

// The chunk of natural order that starts at pos: a run of letters, or the
// single character there.
int chunkEnd(const QString& s, int pos)
{
    if (!isLetter(s.at(pos)))
        return pos + 1;
    while (pos < s.size() && isLetter(s.at(pos)))
        ++pos;
    return pos;
}

// The C locale has no collation of its own and would order by code unit
// ("Kiv" before "aa"); there the program's source language orders the texts.
int compareInLanguage(const QString& a, const QString& b)
{
    if (QLocale().language() != QLocale::C)
        return QString::localeAwareCompare(a, b);
    thread_local const QCollator collator(QLocale(QLocale::English, QLocale::UnitedStates));
    return collator.compare(a, b);
}

} // namespace

int CStringTesto::compareString(const QString& a, const QString& b, bool caseSensitive)
{
    if (a.isEmpty())
        return b.isEmpty() ? 0 : -1;
    if (b.isEmpty())
        return 1;
    if (caseSensitive)
        return compareInLanguage(a, b);
    return compareInLanguage(a.toUpper(), b.toUpper());
}

int CStringTesto::compareStringAlphaNumeric(const QString& a, const QString& b, bool caseSensitive)
{
    if (a.isEmpty())
        return b.isEmpty() ? 0 : -1;
    if (b.isEmpty())
        return 1;

    int i = 0;
    int j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a.at(i)) && isDigit(b.at(j))) {
            const int aEnd = digitRunEnd(a, i);
            const int bEnd = digitRunEnd(b, j);
            const int cmp = compareDigitRuns(a, i, aEnd, b, j, bEnd);
            if (cmp != 0)
                return cmp;
            i = aEnd;
            j = bEnd;
            continue;
        }
        const int aEnd = chunkEnd(a, i);
        const int bEnd = chunkEnd(b, j);
        // Equal chunks, common in keys that share a path, compare equal in
        // any collation: no copies and no collator for them.
        if (aEnd - i == bEnd - j
            && QStringView(a).mid(i, aEnd - i) == QStringView(b).mid(j, bEnd - j)) {
            i = aEnd;
            j = bEnd;
            continue;
        }
        QString aChunk = a.mid(i, aEnd - i);
        QString bChunk = b.mid(j, bEnd - j);
        if (!caseSensitive) {
            aChunk = aChunk.toUpper();
            bChunk = bChunk.toUpper();
        }
        const int cmp = compareInLanguage(aChunk, bChunk);
        if (cmp != 0)
            return cmp;
        i = aEnd;
        j = bEnd;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

bool CStringTesto::FindText(
    const QString& text, const QString& find, bool caseSensitive, bool wholeWord)
{
    if (text.isEmpty() || find.isEmpty())
        return false;
    const int pos = text.indexOf(find, 0, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
    if (pos < 0)
        return false;
    if (!wholeWord)
        return true;
    // Only the first occurrence is judged; a blank stands in beyond the ends.
    const QChar before = pos > 0 ? text.at(pos - 1) : QChar(QLatin1Char(' '));
    const int after = pos + find.size();
    const QChar next = after < text.size() ? text.at(after) : QChar(QLatin1Char(' '));
    return !isWordChar(before) && !isWordChar(next);
}

QString CStringTesto::replaceAllOccurence(const QString& text, const QString& what,
    const QString& with, bool caseSensitive, bool wholeWord)
{
    if (text.isEmpty() || what.isEmpty() || what.size() > text.size())
        return text;

    QString result = text;
    const QChar first = what.at(0);
    const QChar firstLower = first.toLower();
    for (int d = 0; d < result.size(); ++d) {
        const QChar c = result.at(d);
        if (caseSensitive ? c != first : c.toLower() != firstLower)
            continue;
        if (wholeWord && d > 0 && isWordChar(result.at(d - 1)))
            continue;
        const QString candidate = result.mid(d, what.size());
        if (candidate.size() != what.size() || compareString(candidate, what, caseSensitive) != 0)
            continue;
        if (wholeWord) {
            const int end = d + what.size();
            if (end < result.size() && result.at(end) != QLatin1Char(' '))
                continue;
        }
        result.replace(d, what.size(), with);
        // Go on behind the replacement, which is never searched again.
        d += with.size() - 1;
    }
    return result;
}

QString CStringTesto::replaceFirstOccurence(
    const QString& text, const QString& what, const QString& with)
{
    if (text.isEmpty() || what.isEmpty())
        return text;
    const int pos = text.indexOf(what);
    if (pos < 0)
        return text;
    QString result = text;
    result.replace(pos, what.size(), with);
    return result;
}

QString CStringTesto::GetToken(const QString& text, int index, QChar separator)
{
    if (text.isEmpty() || index < 0)
        return QString();
    const QStringList fields = text.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (index >= fields.size())
        return QString();
    return fields.at(index);
}

QString CStringTesto::GetTextDelimited(const QString& text, QChar delimiter, bool evenWhenEmpty)
{
    if (text.isEmpty() && !evenWhenEmpty)
        return text;
    return delimiter + text + delimiter;
}

QString CStringTesto::KeepOnlySpecifiedChar(const QString& text, const QString& allowed)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (allowed.contains(c))
            result.append(c);
    }
    return result;
}

QString CStringTesto::WithoutControlChar(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 0x0001 || c.unicode() > 0x001F)
            result.append(c);
    }
    return result;
}

QString CStringTesto::GetFixedLength(const QString& text, int length, QChar fill)
{
    if (length < 0 || length == text.size())
        return text;
    if (text.size() > length)
        return text.left(length);
    // The padded form is one character wider than the cut form; values
    // already written in this form must keep comparing equal.
    return text.leftJustified(length + 1, fill);
}

QString CStringTesto::GetCamelCasedString(const QString& text, bool lowerOthers)
{
    // Case is mapped one character at a time so that a character whose full
    // upper-case form is longer (such as the sharp s) cannot shift the rest.
    QString result;
    result.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool startsWord
            = i == 0 || !(isLetter(text.at(i - 1)) || text.at(i - 1) == QLatin1Char('_'));
        if (startsWord)
            result.append(c.toUpper());
        else if (lowerOthers)
            result.append(c.toLower());
        else
            result.append(c);
    }
    return result;
}
