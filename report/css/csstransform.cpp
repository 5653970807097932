/*
 * Turns the text of a transform list into one QTransform. ParseTransform clears the value, cuts
 * the text into functions with the shared list pattern and hands them in turn to
 * ParseSingleTransform, which recognises the form, reads its arguments and multiplies the result
 * into the matrix; the first failure ends the loop. Lengths go through resolveLength, which clears
 * the absolute flag when it meets a percentage. ToAbsolute then runs the same path again over the
 * kept text with real sizes.
 */
#include "report/css/csstransform.h"

#include "report/css/cssangle.h"
#include "report/css/csslength.h"

#include <QDebug>
#include <QRegularExpression>

#include <cmath>

namespace Report {

namespace {

// Made once and only matched against afterwards, from any thread.
struct Patterns
{
    Patterns()
    {
        // The character classes check the shape only: "1.2.3" passes here and is refused later by
        // toNumber, so the warning can name the bad argument.
        const QString number = QStringLiteral("([0-9.\\-]+)");
        const QString length = QStringLiteral("([0-9.\\-]+(?:[a-z]*|%))");
        const QString angle = QStringLiteral("([0-9.\\-]+[a-z]*)");
        // Factors share the angle pattern, so "scaleX(2x)" is recognised as a scale and then
        // refused with a warning about its value.
        const QString& factor = angle;
        const auto form = [](const QString& pattern) {
            QRegularExpression expression(QRegularExpression::anchoredPattern(pattern));
            // Compiles the pattern now rather than at its first match.
            expression.optimize();
            return expression;
        };
        // Takes a name up to "(" and at least one character of arguments up to ")". The text
        // "none" has no bracket, so it matches nothing and leaves the identity without a warning.
        list.setPattern(QStringLiteral(" *([^(]+\\([^)]+\\))"));
        list.optimize();
        // Groups 1 to 4 are plain numbers, groups 5 and 6 lengths.
        matrix = form(QStringLiteral("matrix\\(%1,%1,%1,%1,%2,%2\\)").arg(number, length));
        translateX = form(QStringLiteral("translateX\\(%1\\)").arg(length));
        translateY = form(QStringLiteral("translateY\\(%1\\)").arg(length));
        translate = form(QStringLiteral("translate\\(%1,%1\\)").arg(length));
        rotate = form(QStringLiteral("rotate\\(%1\\)").arg(angle));
        scaleX = form(QStringLiteral("scaleX\\(%1\\)").arg(factor));
        scaleY = form(QStringLiteral("scaleY\\(%1\\)").arg(factor));
        scale = form(QStringLiteral("scale\\(%1,%1\\)").arg(factor));
        skewX = form(QStringLiteral("skewX\\(%1\\)").arg(angle));
        skewY = form(QStringLiteral("skewY\\(%1\\)").arg(angle));
        skew = form(QStringLiteral("skew\\(%1,%1\\)").arg(angle));
    }

    QRegularExpression list;
    QRegularExpression matrix;
    QRegularExpression translateX;
    QRegularExpression translateY;
    QRegularExpression translate;
    QRegularExpression rotate;
    QRegularExpression scaleX;
    QRegularExpression scaleY;
    QRegularExpression scale;
    QRegularExpression skewX;
    QRegularExpression skewY;
    QRegularExpression skew;
};

const Patterns& patterns()
{
    // A local static is constructed once even when several threads arrive together, and not before
    // a text needs it.
    static const Patterns shared;
    return shared;
}

void warn(const char* message, const QString& text)
{
    qWarning().noquote() << message << text;
}

bool toNumber(const QString& text, double& number)
{
    bool ok = false;
    number = text.toDouble(&ok);
    return ok && std::isfinite(number);
}

// Callers hand the result straight to rotateRadians or std::tan, which both expect radians.
bool toAngle(const QString& text, double& radians)
{
    const CssAngle angle(&text);
    radians = angle.Value();
    return angle.Valid();
}

} // namespace

CssTransform::CssTransform(const QString* text)
{
    Parse(text);
}

// A percentage counts as 0 here: "translateX(50%)" gives an identity matrix with Absolute() false
// until ToAbsolute is called.
CssTransform& CssTransform::Parse(const QString* text)
{
    return ParseTransform(text, 0, 0);
}

void CssTransform::Reset()
{
    CssBaseValue::Reset();
    matrix.reset();
    text.clear();
    // True until shown otherwise: while parsing, resolveLength can only clear it.
    absolute = true;
}

// The source must not point at the member text, because Reset empties that before it is read.
CssTransform& CssTransform::ParseTransform(const QString* source, double width, double height)
{
    Reset();
    if (!source || source->isEmpty())
        return *this;
    text = *source;
    const QRegularExpression& list = patterns().list;
    int offset = 0;
    // For "scaleX(2) rotate(90deg)" the first match ends at 9; the second starts there, skips the
    // blank and ends at 23. A match is at least four characters long, so the offset always
    // advances.
    for (;;) {
        const QRegularExpressionMatch found = list.match(text, offset);
        if (!found.hasMatch())
            break;
        const QString function = found.captured(1);
        ParseSingleTransform(&function, width, height);
        if (!valid)
            break;
        offset = found.capturedEnd(0);
    }
    return *this;
}

// Leaves points untouched when the length is not valid. The flag is cleared whatever the reference
// is, even when the real box size is passed.
bool CssTransform::resolveLength(const QString& argument, double reference, double& points)
{
    const CssLength length(&argument);
    if (!length.Valid())
        return false;
    points = length.Value();
    if (length.Percentage()) {
        points *= reference;
        absolute = false;
    }
    return true;
}

// Composes onto the current matrix without a reset, which is how a list builds up. Arguments are
// all read before the matrix is touched, so a failing function adds nothing to it.
CssTransform& CssTransform::ParseSingleTransform(
    const QString* function, double width, double height)
{
    if (!function || function->isEmpty())
        return *this;
    // The forms contain no blanks, so "translate( 10pt, 5pt )" must be squeezed first. Only the
    // space character is removed; a tab stays and no form then matches.
    QString compact = *function;
    compact.remove(QLatin1Char(' '));
    if (compact.isEmpty())
        return *this;
    // Every early return below is a failure and relies on this.
    valid = false;

    const Patterns& forms = patterns();
    QRegularExpressionMatch found;
    // The forms are anchored and their names differ, so at most one matches and the order of the
    // tests is free. Names are case-sensitive, and translate, scale and skew need both arguments:
    // "scale(2)" reaches the last branch.
    if ((found = forms.matrix.match(compact)).hasMatch()) {
        double values[6];
        static const char* const numberWarnings[4] = { "CSS Transform: invalid matrix value a:",
            "CSS Transform: invalid matrix value b:", "CSS Transform: invalid matrix value c:",
            "CSS Transform: invalid matrix value d:" };
        for (int i = 0; i < 4; ++i) {
            if (!toNumber(found.captured(i + 1), values[i])) {
                warn(numberWarnings[i], found.captured(i + 1));
                return *this;
            }
        }
        if (!resolveLength(found.captured(5), width, values[4])) {
            warn("CSS Transform: invalid matrix value dx:", found.captured(5));
            return *this;
        }
        if (!resolveLength(found.captured(6), height, values[5])) {
            warn("CSS Transform: invalid matrix value dy:", found.captured(6));
            return *this;
        }
        // QTransform multiplies row vectors, so the left factor acts first. After "scaleX(2)",
        // "matrix(1,0,0,1,10,0)" takes the origin to 10 and then 20; the opposite order would give
        // 10.
        matrix
            = QTransform(values[0], values[1], values[2], values[3], values[4], values[5]) * matrix;
    } else if ((found = forms.translateX.match(compact)).hasMatch()) {
        double dx = 0;
        if (!resolveLength(found.captured(1), width, dx)) {
            warn("CSS Transform: invalid translate value dx:", found.captured(1));
            return *this;
        }
        // QTransform's own translate, rotateRadians, scale and shear also act before what the
        // matrix already holds, in line with the product above.
        matrix.translate(dx, 0);
    } else if ((found = forms.translateY.match(compact)).hasMatch()) {
        double dy = 0;
        if (!resolveLength(found.captured(1), height, dy)) {
            warn("CSS Transform: invalid translate value dy:", found.captured(1));
            return *this;
        }
        matrix.translate(0, dy);
    } else if ((found = forms.translate.match(compact)).hasMatch()) {
        double dx = 0;
        double dy = 0;
        if (!resolveLength(found.captured(1), width, dx)) {
            warn("CSS Transform: invalid translate value dx:", found.captured(1));
            return *this;
        }
        if (!resolveLength(found.captured(2), height, dy)) {
            warn("CSS Transform: invalid translate value dy:", found.captured(2));
            return *this;
        }
        matrix.translate(dx, dy);
    } else if ((found = forms.rotate.match(compact)).hasMatch()) {
        double angle = 0;
        if (!toAngle(found.captured(1), angle)) {
            warn("CSS Transform: invalid rotate value angle:", found.captured(1));
            return *this;
        }
        // With y growing downwards a positive angle turns clockwise: a quarter turn takes (1, 0)
        // to (0, 1).
        matrix.rotateRadians(angle);
    } else if ((found = forms.scaleX.match(compact)).hasMatch()) {
        double sx = 1;
        if (!toNumber(found.captured(1), sx)) {
            warn("CSS Transform: invalid scale x value:", found.captured(1));
            return *this;
        }
        // Negative factors are accepted and mirror; a factor of 0 leaves a matrix that cannot be
        // inverted.
        matrix.scale(sx, 1);
    } else if ((found = forms.scaleY.match(compact)).hasMatch()) {
        double sy = 1;
        if (!toNumber(found.captured(1), sy)) {
            warn("CSS Transform: invalid scale y value:", found.captured(1));
            return *this;
        }
        matrix.scale(1, sy);
    } else if ((found = forms.scale.match(compact)).hasMatch()) {
        double sx = 1;
        double sy = 1;
        if (!toNumber(found.captured(1), sx)) {
            warn("CSS Transform: invalid scale x value:", found.captured(1));
            return *this;
        }
        if (!toNumber(found.captured(2), sy)) {
            warn("CSS Transform: invalid scale y value:", found.captured(2));
            return *this;
        }
        matrix.scale(sx, sy);
    } else if ((found = forms.skewX.match(compact)).hasMatch()) {
        double ax = 0;
        if (!toAngle(found.captured(1), ax)) {
            warn("CSS Transform: invalid skewX value angle:", found.captured(1));
            return *this;
        }
        // shear adds a multiple of y to x, and the tangent is that multiple: at 45 degrees (0, 10)
        // moves to about (10, 10).
        matrix.shear(std::tan(ax), 0);
    } else if ((found = forms.skewY.match(compact)).hasMatch()) {
        double ay = 0;
        if (!toAngle(found.captured(1), ay)) {
            warn("CSS Transform: invalid skewY value angle:", found.captured(1));
            return *this;
        }
        matrix.shear(0, std::tan(ay));
    } else if ((found = forms.skew.match(compact)).hasMatch()) {
        double ax = 0;
        double ay = 0;
        if (!toAngle(found.captured(1), ax)) {
            warn("CSS Transform: invalid skewX value angle:", found.captured(1));
            return *this;
        }
        if (!toAngle(found.captured(2), ay)) {
            warn("CSS Transform: invalid skewY value angle:", found.captured(2));
            return *this;
        }
        // Both slants go into a single shear, which differs from skewX followed by skewY. At 45
        // degrees each, (1, 0) and (0, 1) both land on about (1, 1), so the plane collapses to a
        // line.
        matrix.shear(std::tan(ax), std::tan(ay));
    } else {
        warn("CSS Transform: invalid transformation:", *function);
        return *this;
    }
    valid = true;
    return *this;
}

// Still returns the matrix after warning; its percentages were then taken of whatever size was
// parsed with.
const QTransform& CssTransform::Matrix() const
{
    if (!absolute)
        qWarning("CSS transformation is relative");
    return matrix;
}

CssTransform& CssTransform::ToAbsolute(double width, double height)
{
    if (valid && !absolute) {
        // A copy is needed because ParseTransform clears the member text first.
        const QString kept = text;
        ParseTransform(&kept, width, height);
        // Parsing met the percentages again and cleared the flag. Setting it makes the first box
        // size final: a later call with another size does nothing.
        absolute = true;
    }
    return *this;
}

} // namespace Report
