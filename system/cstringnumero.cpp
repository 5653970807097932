#include "system/cstringnumero.h"

#include "system/carrotonda.h"
#include "system/cdecimal.h"
#include "system/cstart.h"
#include "system/cstringtesto.h"
#include "system/decfloatcontext.h"
#include "system/setupinternazionale.h"

#include <QByteArray>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>

namespace {

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// White space as the C library skips it in the C locale.
bool isCSpace(QChar c)
{
    switch (c.unicode()) {
    case ' ':
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
        return true;
    default:
        return false;
    }
}

QChar regionalDecimalPoint()
{
    return CStart::setupInt ? CStart::setupInt->decimalPoint : QLatin1Char('.');
}

QChar regionalGroupSeparator()
{
    return CStart::setupInt ? CStart::setupInt->groupSeparator : QChar(QLatin1Char('\''));
}

// The C locale, for reading numbers the same way whatever the process locale
// is. Created once and kept for the whole run.
locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// A non-zero number already in the form a rounding to these decimals writes:
// optional minus, no leading zero, exactly that many decimals. Every amount
// stored in a cell has it, and rounding it again gives it back unchanged.
// At most 32 digits: the version-4 roundings first add two decimals, and a
// value that then no longer fits 34 digits rounds to nothing.
bool isRoundedForm(const QString& text, int decimals)
{
    if (decimals < 0 || decimals > 20)
        return false;
    const QChar* s = text.constData();
    const int n = text.size();
    int i = n > 0 && s[0] == QLatin1Char('-') ? 1 : 0;
    const int start = i;
    bool nonZero = false;
    while (i < n && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9')) {
        nonZero |= s[i] != QLatin1Char('0');
        ++i;
    }
    const int whole = i - start;
    if (whole == 0 || (whole > 1 && s[start] == QLatin1Char('0')))
        return false;
    if (decimals == 0)
        return i == n && nonZero && whole <= 32;
    if (i >= n || s[i] != QLatin1Char('.') || n - i - 1 != decimals || whole + decimals > 32)
        return false;
    for (++i; i < n; ++i) {
        if (s[i] < QLatin1Char('0') || s[i] > QLatin1Char('9'))
            return false;
        nonZero |= s[i] != QLatin1Char('0');
    }
    return nonZero;
}

QString removeLeadingMinus(const QString& text)
{
    int i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char('-'))
        ++i;
    return text.mid(i);
}

// Removes the regional group separator, and its look-alikes, before an
// amount is read, so that "1 234,56" or "1'234.50" is not cut to its first
// group.
QString removeRegionalGrouping(const QString& text, QChar decimal, QChar group)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c == decimal || !CStringNumero::IsGroupMark(c, group))
            result.append(c);
    }
    return result;
}

bool isApostrophe(QChar c)
{
    return c == QLatin1Char('\'') || c == QChar(0x2019) || c == QChar(0x02BC);
}

int patternDecimals(const QString& pattern, bool* found)
{
    int pos = pattern.indexOf(QLatin1String("#."));
    if (pos < 0)
        pos = pattern.indexOf(QLatin1String("0."));
    *found = pos >= 0;
    if (pos < 0)
        return 0;
    int decimals = 0;
    for (int i = pos + 2; i < pattern.size() && pattern.at(i) == QLatin1Char('0'); ++i)
        ++decimals;
    return decimals;
}

} // namespace

bool CStringNumero::IsGroupMark(QChar c, QChar group)
{
    if (group.isNull())
        return false;
    return c == group || (group.isSpace() && c.isSpace())
        || (isApostrophe(group) && isApostrophe(c));
}

bool CStringNumero::IsStringNumber(const QString& text)
{
    for (const QChar c : text) {
        if (!isAsciiDigit(c))
            return false;
    }
    return true;
}

QString CStringNumero::ConvFromInt(int value, bool zeroAsText)
{
    if (value == 0)
        return zeroAsText ? QStringLiteral("0") : QString();
    return QString::number(value);
}

QString CStringNumero::ConvFromNum(double value, const CArrotonda& rounding, bool zeroAsText)
{
    return CDecimal(value).GetAsQString(rounding, zeroAsText);
}

QString CStringNumero::ConvFromNum(
    const CDecimal& value, const CArrotonda& rounding, bool zeroAsText)
{
    return value.GetAsQString(rounding, zeroAsText);
}

QString CStringNumero::ConvFromNum(
    const CDecimal& value, const CArrotonda& rounding, const QString& step, bool zeroAsText)
{
    if (step.isEmpty())
        return value.GetAsQString(rounding, zeroAsText);
    return value.ArrotondaNearest(CDecimal(step), rounding).GetAsQString(rounding, zeroAsText);
}

QString CStringNumero::ConvFromQString(
    const QString& text, const CArrotonda& rounding, bool zeroAsText)
{
    if (isRoundedForm(text, rounding.decimals())) {
        // What the parse would leave in the context of such a text.
        CDecimal::Context().Clear_Conversion_syntax_status();
        return text;
    }
    return CDecimal(text).GetAsQString(rounding, zeroAsText);
}

QString CStringNumero::LocalNumberToAnsiNumber(const QString& text, QChar decimal)
{
    if (text.isEmpty())
        return text;
    QString result = text;
    for (int i = 0; i < result.size(); ++i) {
        const QChar c = result.at(i);
        if (c.unicode() >= 0x80 && c.category() == QChar::Number_DecimalDigit)
            result[i] = QChar(QLatin1Char(static_cast<char>('0' + c.digitValue())));
    }
    for (int i = 0; i < result.size(); ++i) {
        const ushort u = result.at(i).unicode();
        // The minus sign of typeset text reads as the minus it is.
        if (u == 0xFF0D || u == 0x2212)
            result[i] = QLatin1Char('-');
        else if (!decimal.isNull() && (u == 0xFF0E || u == 0x3002 || u == 0x066B))
            result[i] = decimal;
    }
    return result;
}

QString CStringNumero::ConvIntNumToSNum(const QString& text, QChar decimal)
{
    if (text.isEmpty())
        return text;
    QString result = LocalNumberToAnsiNumber(text, decimal);
    if (!decimal.isNull() && decimal != QLatin1Char('.'))
        result.replace(decimal, QLatin1Char('.'));

    // A single other punctuation mark, occurring once, is taken as the
    // decimal point the user typed.
    QChar mark;
    int marks = 0;
    for (const QChar c : qAsConst(result)) {
        if (c.isPunct() && c != QLatin1Char('-') && c != QLatin1Char('.') && ++marks == 1)
            mark = c;
    }
    if (marks == 1)
        result.replace(mark, QLatin1Char('.'));
    return ConvSNumPulisciPerNumero(result);
}

QString CStringNumero::ConvIntNumToSNum(const QString& text)
{
    return ConvIntNumToSNum(text, regionalDecimalPoint());
}

QString CStringNumero::ConvIntImportoToSNum(const QString& text, QChar decimal, QChar group)
{
    if (text.isEmpty())
        return text;
    QString result = text;
    if (group != decimal)
        result.remove(group);
    return ConvIntNumToSNum(result, decimal);
}

QString CStringNumero::ConvIntImportoToSNum(const QString& text)
{
    if (text.isEmpty())
        return text;
    const QChar decimal = regionalDecimalPoint();
    const QChar group = regionalGroupSeparator();
    return ConvIntImportoToSNum(removeRegionalGrouping(text, decimal, group), decimal, group);
}

QString CStringNumero::ConvIntImportoToSNum(const QString& text, QChar decimal)
{
    if (text.isEmpty())
        return text;
    const QString ascii = LocalNumberToAnsiNumber(text, decimal);
    const QString kept
        = CStringTesto::KeepOnlySpecifiedChar(ascii, QStringLiteral("-0123456789") + decimal);
    return ConvIntNumToSNum(kept, decimal);
}

QString CStringNumero::ConvSNumPulisciPerNumero(const QString& text)
{
    const QString trimmed = text.trimmed();
    bool pointSeen = false;
    for (int i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        if (isAsciiDigit(c) || (c.unicode() >= 0x80 && c.isNumber()))
            continue;
        if (c == QLatin1Char('-') && i == 0)
            continue;
        if (c == QLatin1Char('.') && !pointSeen) {
            pointSeen = true;
            continue;
        }
        return trimmed.left(i);
    }
    return trimmed;
}

QString CStringNumero::ConvSNumToIntImporto(const QString& number)
{
    QString result = number;
    int n = result.indexOf(QLatin1Char('.'));
    if (n < 0) {
        n = result.size();
    } else {
        const QChar decimal = regionalDecimalPoint();
        if (decimal != QLatin1Char('.'))
            result[n] = decimal;
    }
    const QChar group = regionalGroupSeparator();
    while (n > 3) {
        // No separator right after a leading minus.
        if (n == 4 && result.startsWith(QLatin1Char('-')))
            break;
        n -= 3;
        result.insert(n, group);
    }
    return result;
}

QString CStringNumero::ConvSNumToIntNum(const QString& number)
{
    if (!CStart::setupInt)
        return number;
    QString result = number;
    result.replace(QLatin1Char('.'), CStart::setupInt->decimalPoint);
    return result;
}

QString CStringNumero::ConvSNumToIntImporto(
    const QString& number, const QString& pattern, const CArrotonda& rounding)
{
    if (pattern.isEmpty())
        return ConvSNumToIntImporto(number);
    bool found = false;
    const int decimals = patternDecimals(pattern, &found);
    if (!found)
        return number;
    const CArrotonda rule(decimals, rounding.roundType());
    return ConvSNumToIntImporto(CDecimal(number).GetAsQString(rule, false));
}

QString CStringNumero::ConvSNumToIntNum(
    const QString& number, const QString& pattern, const CArrotonda& rounding)
{
    if (pattern.isEmpty())
        return ConvSNumToIntNum(number);
    bool found = false;
    const int decimals = patternDecimals(pattern, &found);
    if (!found)
        return number;
    const CArrotonda rule(decimals, rounding.roundType());
    QString result = CDecimal(number).GetAsQString(rule, false);
    result.replace(QLatin1Char('.'), regionalDecimalPoint());
    return result;
}

int CStringNumero::ConvToi(const QString& text)
{
    // Clamped like the long reading: keeping the low bits of a larger value
    // would turn a big number into an unrelated, possibly negative one.
    const long value = ConvToli(text);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

long CStringNumero::ConvToli(const QString& text)
{
    int i = 0;
    while (i < text.size() && isCSpace(text.at(i)))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    // Accumulated unsigned and clamped at the limit of its sign.
    const unsigned long limit = negative ? static_cast<unsigned long>(LONG_MAX) + 1UL
                                         : static_cast<unsigned long>(LONG_MAX);
    unsigned long value = 0;
    for (; i < text.size() && isAsciiDigit(text.at(i)); ++i) {
        const unsigned long digit = text.at(i).unicode() - '0';
        if (value > (limit - digit) / 10) {
            value = limit;
            break;
        }
        value = value * 10 + digit;
    }
    if (!negative)
        return static_cast<long>(value);
    if (value == static_cast<unsigned long>(LONG_MAX) + 1UL)
        return LONG_MIN;
    return -static_cast<long>(value);
}

double CStringNumero::ConvTod(const QString& text)
{
    // Only the plain decimal syntax is accepted (sign, digits with one point,
    // exponent); words such as "nan" or "inf" and hexadecimal forms read as no
    // number at all.
    const int size = text.size();
    int i = 0;
    while (i < size && isCSpace(text.at(i)))
        ++i;
    const int start = i;
    if (i < size && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    int digits = 0;
    for (; i < size && isAsciiDigit(text.at(i)); ++i)
        ++digits;
    if (i < size && text.at(i) == QLatin1Char('.')) {
        ++i;
        for (; i < size && isAsciiDigit(text.at(i)); ++i)
            ++digits;
    }
    if (digits == 0)
        return 0.0;
    if (i < size && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        int j = i + 1;
        if (j < size && (text.at(j) == QLatin1Char('-') || text.at(j) == QLatin1Char('+')))
            ++j;
        if (j < size && isAsciiDigit(text.at(j))) {
            while (j < size && isAsciiDigit(text.at(j)))
                ++j;
            i = j;
        }
    }
    const QByteArray ascii = text.mid(start, i - start).toLatin1();
    const locale_t locale = cLocale();
    if (!locale)
        return 0.0;
    const double value = strtod_l(ascii.constData(), nullptr, locale);
    // A value beyond the range of double is clamped, as the integer readings are.
    if (std::isinf(value))
        return value < 0 ? -DBL_MAX : DBL_MAX;
    return value;
}

CDecimal CStringNumero::ConvToDecimal(const QString& number)
{
    return CDecimal(number);
}

namespace {

// Most sums of amounts have one side empty: a side already in rounded form
// is the text that parsing, adding zero and printing would give.
bool oneSideRounded(const QString& side, const QString& other, const CArrotonda& rounding)
{
    if (!other.isEmpty() || !isRoundedForm(side, rounding.decimals()))
        return false;
    // What the parse would leave in the context of such a text.
    CDecimal::Context().Clear_Conversion_syntax_status();
    return true;
}

} // namespace

QString CStringNumero::ImportoAddiziona(
    const QString& a, const QString& b, const CArrotonda& rounding)
{
    if (oneSideRounded(a, b, rounding))
        return a;
    if (oneSideRounded(b, a, rounding))
        return b;
    CDecimal sum(a);
    sum += CDecimal(b);
    if (sum.IsZero())
        return QString();
    return sum.GetAsQString(rounding, false);
}

QString CStringNumero::ImportoSottrae(
    const QString& a, const QString& b, const CArrotonda& rounding)
{
    if (oneSideRounded(a, b, rounding))
        return a;
    if (oneSideRounded(b, a, rounding))
        return ImportoInvertiSegno(b);
    CDecimal difference(a);
    difference -= CDecimal(b);
    if (difference.IsZero())
        return QString();
    return difference.GetAsQString(rounding, false);
}

QString CStringNumero::ImportoSetNumber(
    const QString& present, const QString& added, const CArrotonda& rounding, tipoScrivi mode)
{
    switch (mode) {
    case tipoScriviSostituisci:
        return added;
    case tipoScriviAggiungi:
        return ImportoAddiziona(present, added, rounding);
    case tipoScriviSottrai:
        return ImportoSottrae(present, added, rounding);
    case tipoScriviCancella:
        return QString();
    }
    return ImportoAddiziona(present, QString(), rounding);
}

QString CStringNumero::ImportoInvertiSegno(const QString& amount)
{
    if (amount.isEmpty())
        return amount;
    if (amount.startsWith(QLatin1Char('-')))
        return removeLeadingMinus(amount);
    return QLatin1Char('-') + amount;
}

int CStringNumero::ImportoGetSign(const QString& amount)
{
    // Called for every posted amount: plain numbers need no decimal.
    const int sign = CDecimal::PlainNumberSign(amount);
    return sign != 2 ? sign : CDecimal(amount).GetSign();
}

QString CStringNumero::ImportoSetSegnoNegativo(const QString& amount)
{
    int minus = 0;
    while (minus < amount.size() && amount.at(minus) == QLatin1Char('-'))
        ++minus;
    if (minus == amount.size())
        return amount.mid(minus);
    if (minus == 1)
        return amount;
    // Called for every credit posting: one allocation, not two.
    const int digits = amount.size() - minus;
    QString result(digits + 1, Qt::Uninitialized);
    QChar* out = result.data();
    out[0] = QLatin1Char('-');
    std::copy_n(amount.constData() + minus, digits, out + 1);
    return result;
}

QString CStringNumero::ImportoSetSegnoPositivo(const QString& amount)
{
    return removeLeadingMinus(amount);
}

QString CStringNumero::ImportoTogliDecimaliZero(const QString& number, int minDecimals)
{
    if (minDecimals < 0)
        return number;
    const int point = number.indexOf(QLatin1Char('.'));
    if (point < 0)
        return number;
    QString result = number;
    // Decimals are counted after the point, so no sum can overflow.
    while (result.endsWith(QLatin1Char('0')) && result.size() - point - 1 > minDecimals)
        result.chop(1);
    if (minDecimals == 0 && result.endsWith(QLatin1Char('.')))
        result.chop(1);
    return result;
}
