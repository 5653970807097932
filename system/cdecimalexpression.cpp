/*
 * Computes typed arithmetic by recursive descent. Evaluate skips blanks and one leading '=', then
 * runs a Parser whose methods call one another and read the text from a shared position, m_pos. An
 * error sets m_failed, which is never reset: the loops then stop and parse returns false whatever
 * value was built. EvaluateToSNum takes the same path and writes the result out without an
 * exponent.
 */
#include "system/cdecimalexpression.h"

#include "system/cdecimal.h"
#include "system/cstringnumero.h"

namespace {

// Recursive descent over
//   expression := term (('+' | '-') term)*
//   term       := factor (('*' | '/') factor)*
//   factor     := ('+' | '-') factor | '(' expression ')' | literal
class Parser
{
public:
    Parser(const QString& text, int start, QChar decimalPoint, QChar groupSeparator)
        : m_text(text)
        , m_pos(start)
        , m_decimalPoint(decimalPoint)
        , m_groupSeparator(groupSeparator)
    {
    }

    bool parse(CDecimal& result)
    {
        result = expression();
        skipSpaces();
        // Text left over is an error: "1 2" leaves m_pos at the 2, short of the end, so the parse
        // fails although a valid expression was read.
        return !m_failed && m_pos == m_text.size();
    }

private:
    // Works from left to right, so 10-4-3 gives (10-4)-3 = 3. In "1 - -2" the loop takes the first
    // minus and factor takes the second as a sign.
    CDecimal expression()
    {
        CDecimal value = term();
        while (!m_failed) {
            const QChar op = peek();
            if (op != QLatin1Char('+') && op != QLatin1Char('-'))
                break;
            ++m_pos;
            const CDecimal rhs = term();
            if (op == QLatin1Char('+'))
                value += rhs;
            else
                value -= rhs;
        }
        return value;
    }

    CDecimal term()
    {
        CDecimal value = factor();
        while (!m_failed) {
            const QChar op = peek();
            if (op != QLatin1Char('*') && op != QLatin1Char('/'))
                break;
            ++m_pos;
            const CDecimal rhs = factor();
            if (op == QLatin1Char('*')) {
                value *= rhs;
            } else if (rhs.IsZero()) {
                // Tested before dividing, so "1/(2-2)" fails here and never reaches CDecimal's
                // division.
                m_failed = true;
            } else {
                value /= rhs;
            }
        }
        return value;
    }

    CDecimal factor()
    {
        const QChar c = peek();
        const bool sign = c == QLatin1Char('-') || c == QLatin1Char('+');
        if (!sign && c != QLatin1Char('('))
            return literal();
        // Each sign or parenthesis opens one level, which bounds the recursion: 50 levels pass, a
        // 51st fails. The early return leaves m_depth raised, which does not matter once the parse
        // has failed.
        if (++m_depth > CDecimalExpression::MaxDepth) {
            m_failed = true;
            return CDecimal();
        }
        ++m_pos;
        CDecimal value;
        if (sign) {
            value = factor();
            if (c == QLatin1Char('-'))
                value = value.GetInvertSign();
        } else {
            value = expression();
            if (peek() == QLatin1Char(')'))
                ++m_pos;
            else
                m_failed = true;
        }
        --m_depth;
        return value;
    }

    // Rewrites the number with ASCII digits and '.' before CDecimal reads it. With ',' as decimal
    // point and '.' as group separator, "1.234,5" becomes "1234.5". A second point ends the
    // literal, so "1.2.3" stops after 1.2 and parse finds text left over.
    CDecimal literal()
    {
        QString digits;
        bool point = false;
        bool anyDigit = false;
        while (m_pos < m_text.size()) {
            const QChar c = m_text.at(m_pos);
            const int digit = c.digitValue();
            if (digit >= 0) {
                digits += QChar(QLatin1Char('0').unicode() + digit);
                anyDigit = true;
            } else if (!point && isDecimalPoint(c)) {
                digits += QLatin1Char('.');
                point = true;
            } else if (!point && anyDigit && CStringNumero::IsGroupMark(c, m_groupSeparator)
                && nextIsDigit()) {
                // Grouping of the integer part: dropped.
            } else {
                break;
            }
            ++m_pos;
        }
        // A lone point leaves digits non-empty, hence the separate flag.
        if (!anyDigit) {
            m_failed = true;
            return CDecimal();
        }
        return CDecimal(digits);
    }

    bool isDecimalPoint(QChar c) const
    {
        return c == m_decimalPoint || (c == QLatin1Char('.') && m_groupSeparator != c);
    }

    bool nextIsDigit() const
    {
        return m_pos + 1 < m_text.size() && m_text.at(m_pos + 1).digitValue() >= 0;
    }

    // The next character after blanks, or the null character at the end.
    QChar peek()
    {
        skipSpaces();
        return m_pos < m_text.size() ? m_text.at(m_pos) : QChar();
    }

    void skipSpaces()
    {
        while (m_pos < m_text.size() && m_text.at(m_pos).isSpace())
            ++m_pos;
    }

    // A reference, so the text must outlive the parser.
    const QString& m_text;
    int m_pos;
    int m_depth = 0;
    bool m_failed = false;
    const QChar m_decimalPoint;
    const QChar m_groupSeparator;
};

// The decimal's scientific text written without exponent.
QString plainText(const CDecimal& value)
{
    const QString text = value.GetAsQString(false);
    const int e = text.indexOf(QLatin1Char('E'));
    if (e < 0)
        return text;
    const bool negative = text.startsWith(QLatin1Char('-'));
    const QString mantissa = text.mid(negative ? 1 : 0, e - (negative ? 1 : 0));
    const int exponent = text.mid(e + 1).toInt();
    const int point = mantissa.indexOf(QLatin1Char('.'));
    QString digits = mantissa;
    digits.remove(QLatin1Char('.'));
    // Where the point falls, counted in digits from the left. "1.5E-7" gives 1-7 = -6, so six
    // zeros go before 15: 0.00000015. "1.234E+5" gives 6, past the four digits, so two zeros
    // follow: 123400. "1.2345E+2" gives 3, inside them: 123.45.
    const int position = (point < 0 ? mantissa.size() : point) + exponent;
    QString plain;
    if (position <= 0)
        plain = QStringLiteral("0.") + QString(-position, QLatin1Char('0')) + digits;
    else if (position >= digits.size())
        plain = digits + QString(position - digits.size(), QLatin1Char('0'));
    else
        plain = digits.left(position) + QLatin1Char('.') + digits.mid(position);
    return negative ? QLatin1Char('-') + plain : plain;
}

} // namespace

bool CDecimalExpression::IsExpression(const QString& text)
{
    // A minus does not count: "-5" and "5-3" both give false.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '=':
        case '+':
        case '*':
        case '/':
        case '(':
            return true;
        default:
            break;
        }
    }
    return false;
}

bool CDecimalExpression::Evaluate(
    const QString& text, CDecimal& result, QChar decimalPoint, QChar groupSeparator)
{
    result.SetToZero();
    if (text.size() > MaxLength)
        return false;
    int start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    if (start < text.size() && text.at(start) == QLatin1Char('='))
        ++start;
    // Parsed into a local, so that result keeps its zero on every failure below.
    CDecimal value;
    Parser parser(text, start, decimalPoint, groupSeparator);
    if (!parser.parse(value))
        return false;
    // Infinity and NaN print as nothing; any other non-zero value prints.
    if (!value.IsZero() && value.GetAsQString().isEmpty())
        return false;
    result = value;
    return true;
}

bool CDecimalExpression::EvaluateToSNum(
    const QString& text, QString& number, QChar decimalPoint, QChar groupSeparator)
{
    number.clear();
    CDecimal result;
    if (!Evaluate(text, result, decimalPoint, groupSeparator))
        return false;
    number = plainText(result);
    return true;
}
