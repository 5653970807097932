// The value of "transform": a list of transform functions (matrix,
// translate, rotate, scale, skew and their one-axis forms) composed into one
// matrix so that a point goes through the last function first, as in CSS.
// Percentages need the box size, known only during layout: the value keeps
// its text and ToAbsolute parses it again with the width and height. A list
// that fails part-way is not valid but keeps in its matrix the functions
// before the failure. Problems are warnings beginning "CSS Transform". A value
// is used by one thread at a time; the patterns it matches with are shared.
#pragma once

#include "report/css/cssbasevalue.h"

#include <QTransform>

namespace Report {

class CssTransform : public CssBaseValue
{
public:
    // The identity, not valid.
    CssTransform() = default;
    explicit CssTransform(const QString* text);

    // Parses with a box of size 0.
    CssTransform& Parse(const QString* text) override;
    void Reset() override;

    // Functions separated by blanks or by nothing; an absent or empty text
    // returns before any pattern is used.
    virtual CssTransform& ParseTransform(const QString* text, double width, double height);
    // One function; blanks inside it do not count.
    virtual CssTransform& ParseSingleTransform(
        const QString* function, double width, double height);

    bool Absolute() const { return absolute; }
    // Warns when percentages are still unresolved.
    const QTransform& Matrix() const;
    bool IsIdentity() const { return matrix.isIdentity(); }
    // Resolves the percentages of a valid value against the box size.
    CssTransform& ToAbsolute(double width, double height);

private:
    bool resolveLength(const QString& text, double reference, double& points);

    QTransform matrix;
    QString text;
    bool absolute = true;
};

} // namespace Report
