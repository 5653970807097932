/*
 * Reads a blank-separated list of colour, line style and width in any order, recognising each word
 * by trying the value classes in turn.
 */
#include "report/css/cssfillemptyarea.h"

#include "report/css/cssborderstyle.h"
#include "report/css/cssborderwidth.h"
#include "report/css/csscolor.h"
#include "report/devices/ibasedevice.h"

namespace Report {

CssFillEmptyArea::CssFillEmptyArea()
    : color(Qt::black)
{
}

CssFillEmptyArea::CssFillEmptyArea(const QString* text)
    : CssFillEmptyArea()
{
    Parse(text);
}

CssFillEmptyArea& CssFillEmptyArea::Parse(const QString* text)
{
    // A null text changes nothing, not even the valid flag.
    if (!text)
        return *this;
    CssBaseValue::Parse(text);
    // Parts that are not named keep their earlier values, a later word of the same sort wins, and
    // an unrecognised word is skipped.
    for (const QString& word : text->split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const CssColor wordColor(&word);
        if (wordColor.Valid()) {
            color = wordColor.Value();
            continue;
        }
        // "double" and "double-strong" are valid words too, but end up as a solid line.
        if (CssBorderStyle(&word).Valid()) {
            if (word == CssBorderStyle::STR_DASHED())
                lineStyle = IBaseDevice::DashedLine;
            else if (word == CssBorderStyle::STR_DOTTED())
                lineStyle = IBaseDevice::DottedLine;
            else
                lineStyle = IBaseDevice::SolidLine;
            continue;
        }
        const CssBorderWidth wordWidth(&word);
        if (wordWidth.Valid())
            width = wordWidth.Value();
    }
    return *this;
}

} // namespace Report
