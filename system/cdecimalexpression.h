#pragma once

#include <QChar>
#include <QString>

class CDecimal;

// Arithmetic typed into a number cell, such as "1.1+4*(1/5 - 3)", computed
// in decimal: + - * / with unary signs, parentheses and number literals in
// the user's regional form. Nothing else is accepted, so no typed text can do
// more than compute a number. Stateless; safe on any thread.
class CDecimalExpression
{
public:
    // Longest text and deepest nesting of parentheses and signs accepted.
    static constexpr int MaxLength = 1000;
    static constexpr int MaxDepth = 50;

    CDecimalExpression() = delete;

    // True when the typed text is meant as an expression: it holds one of "=+*/(".
    static bool IsExpression(const QString& text);

    // Computes the text; an optional leading '=' is skipped. A literal's
    // decimal point is decimalPoint, or '.' unless '.' groups digits; the group
    // separator may stand between integer digits. False, with result zero, on
    // a syntax error, a text too long or too deep, a division by zero or a
    // result beyond the decimal range.
    static bool Evaluate(const QString& text, CDecimal& result,
        QChar decimalPoint = QLatin1Char('.'), QChar groupSeparator = QChar());
    // The same, giving the result as an internal number text: plain digits
    // without exponent and unrounded, the empty text for zero.
    static bool EvaluateToSNum(const QString& text, QString& number,
        QChar decimalPoint = QLatin1Char('.'), QChar groupSeparator = QChar());
};
