/*
 * Splits the text into two words and reads each as a CssLength, x against the width and y against
 * the height. ParseOrigin does the work for the constructor, Parse and ToAbsolute; the last
 * repeats it over the kept text once the box size is known.
 */
#include "report/css/csstransformorigin.h"

#include "report/css/csslength.h"

#include <QDebug>
#include <QRegularExpression>

#include <cmath>

namespace Report {

namespace {

// Two words need a blank between them: without one, a single word would be
// cut in two anywhere.
const QRegularExpression& originPattern()
{
    // The pattern is anchored, so one word or three words fail; blanks at either end are allowed.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral(" *([^ ]+) +([^ ]+) *")));
    return pattern;
}

} // namespace

CssTransformOrigin::CssTransformOrigin(const QString* text)
{
    ParseOrigin(text, 0, 0);
}

CssTransformOrigin& CssTransformOrigin::Parse(const QString* source)
{
    return ParseOrigin(source, 0, 0);
}

void CssTransformOrigin::Reset()
{
    CssBaseValue::Reset();
    x = 0;
    y = 0;
    text.clear();
    absolute = true;
}

CssTransformOrigin& CssTransformOrigin::ParseOrigin(
    const QString* source, double width, double height)
{
    Reset();
    if (!source || source->isEmpty())
        return *this;
    text = *source;
    const QRegularExpressionMatch found = originPattern().match(text);
    if (!found.hasMatch()) {
        qWarning().noquote() << "CSS Transform origin: invalid syntax:" << text;
        return *this;
    }
    // Held aside until both words are read, so a bad second word leaves the point at (0, 0).
    double coordinates[2];
    const double references[2] = { width, height };
    static const char* const warnings[2] = { "CSS Transform origin: invalid origin value x:",
        "CSS Transform origin: invalid origin value y:" };
    for (int i = 0; i < 2; ++i) {
        const QString word = found.captured(i + 1);
        const CssLength length(&word);
        if (!length.Valid()) {
            qWarning().noquote() << warnings[i] << word;
            return *this;
        }
        coordinates[i] = length.Value();
        if (length.Percentage()) {
            coordinates[i] *= references[i];
            absolute = false;
        }
    }
    x = coordinates[0];
    y = coordinates[1];
    valid = true;
    return *this;
}

QPointF CssTransformOrigin::Value() const
{
    if (!absolute)
        qWarning("CSS transformation  origin is relative");
    return QPointF(x, y);
}

// Ignores validity and the absolute flag: percentages parsed with size 0 also answer true until
// ToAbsolute is called.
bool CssTransformOrigin::IsNull() const
{
    return std::abs(x) <= 1e-12 && std::abs(y) <= 1e-12;
}

CssTransformOrigin& CssTransformOrigin::ToAbsolute(double width, double height)
{
    if (valid && !absolute) {
        // ParseOrigin empties the member text before reading its source, hence the copy.
        const QString kept = text;
        ParseOrigin(&kept, width, height);
        // Parsing cleared the flag again; from here on the point keeps this box size.
        absolute = true;
    }
    return *this;
}

} // namespace Report
