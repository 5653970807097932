#pragma once

#include "system/carrotonda.h"

#include <QString>

class CDecimal;

// The exact arithmetic of "Kivara.SDecimal" for both script engines: the
// operations on internal number texts, on the program's 34-digit decimals,
// and the text of their results. Each engine reads its own rounding context
// into a `Rounding` and chooses how a rounded result is written, the one
// point where the two engines' objects differ. Stateless.
class ScriptDecimalArithmetic
{
public:
    // given: the script's context held "decimals" or "mode"; without it
    // nothing is rounded.
    struct Rounding
    {
        bool given = false;
        CArrotonda rule { 2, CArrotonda::ARROT_HALF_UP };
    };
    // How a result rounded to a context is written when it is not zero.
    // Plain: in plain notation with exactly the rule's decimals. Standard:
    // the decimal's standard text, "0" when it rounds to zero.
    enum class RoundedForm { Plain, Standard };
    // Max and min give the second operand, in its own text, on equal
    // values; Round only writes the first operand with the rounding.
    enum class Operation {
        Add,
        Subtract,
        Multiply,
        Divide,
        Remainder,
        Abs,
        Invert,
        Max,
        Min,
        Round
    };

    ScriptDecimalArithmetic() = delete;

    // The absolute whole part of a context's decimals; far beyond what the
    // type holds it is bounded so that taking it cannot overflow, and a
    // value that is not finite counts as 0.
    static int contextDecimals(double decimals);

    // The empty text for a result that is not a number (y unused by the
    // operations of one operand).
    static QString calculate(Operation operation, const QString& x, const QString& y,
        const Rounding& rounding, RoundedForm form);
    // To the nearest multiple of |nearest| with the rounding's type (half up
    // without a context); a zero step leaves x as it is.
    static QString roundNearest(
        const QString& x, const QString& nearest, const Rounding& rounding, RoundedForm form);
    // Without a context zero is "0" and any other value its unrounded text;
    // with one zero has the context's decimals ("0.00").
    static QString write(const CDecimal& value, const Rounding& rounding, RoundedForm form);

    // 1, 0 or -1; a text that is not a number compares as -1.
    static int compare(const QString& x, const QString& y);
    static bool isZero(const QString& x);
    // -1, 0 or 1; 1 for a text that is not a number.
    static int sign(const QString& x);
};
