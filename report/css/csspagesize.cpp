/*
 * Reads a page size word by word into stored dimensions plus two orientation flags, and applies
 * the flags only when a size is asked for. Size and orientation are therefore independent: "A4
 * landscape" and "landscape A4" give the same page. Reset() sets the starting point for the
 * constructors and Parse.
 */
#include "report/css/csspagesize.h"

#include "report/css/csslength.h"

#include <algorithm>
#include <iterator>

namespace Report {

namespace {

// Points per millimetre the other way round (25.4 / 72).
constexpr double kPointsToMm = 0.35277777777777775;

// Points, with the shorter side first.
struct PaperSize
{
    double width;
    double height;
};

// Indexed by the codes A5 to Ledger, portrait.
constexpr PaperSize kPaperSizes[] = {
    { 148 * MM_TO_POINTS, 210 * MM_TO_POINTS },
    { 210 * MM_TO_POINTS, 297 * MM_TO_POINTS },
    { 297 * MM_TO_POINTS, 420 * MM_TO_POINTS },
    { 176 * MM_TO_POINTS, 250 * MM_TO_POINTS },
    { 250 * MM_TO_POINTS, 353 * MM_TO_POINTS },
    { 612, 792 },
    { 612, 1008 },
    { 792, 1224 },
};

} // namespace

const QString& CssPageSize::STR_A5()
{
    static const QString text = QStringLiteral("A5");
    return text;
}

const QString& CssPageSize::STR_A4()
{
    static const QString text = QStringLiteral("A4");
    return text;
}

const QString& CssPageSize::STR_A3()
{
    static const QString text = QStringLiteral("A3");
    return text;
}

const QString& CssPageSize::STR_B5()
{
    static const QString text = QStringLiteral("B5");
    return text;
}

const QString& CssPageSize::STR_B4()
{
    static const QString text = QStringLiteral("B4");
    return text;
}

const QString& CssPageSize::STR_LETTER()
{
    static const QString text = QStringLiteral("letter");
    return text;
}

const QString& CssPageSize::STR_LEGAL()
{
    static const QString text = QStringLiteral("legal");
    return text;
}

const QString& CssPageSize::STR_LEDGER()
{
    static const QString text = QStringLiteral("ledger");
    return text;
}

const QString& CssPageSize::STR_PORTRAIT()
{
    static const QString text = QStringLiteral("portrait");
    return text;
}

const QString& CssPageSize::STR_LANSCAPE()
{
    static const QString text = QStringLiteral("landscape");
    return text;
}

const QString& CssPageSize::STR_CUSTOM()
{
    static const QString text = QStringLiteral("custom");
    return text;
}

CssPageSize::CssPageSize()
{
    Reset();
}

CssPageSize::CssPageSize(PageSize code, Qt::Orientation orientation)
{
    // Gives the fields a defined start, since SetSize and SetOrientation leave valid and inherited
    // alone.
    Reset();
    SetSize(code);
    SetOrientation(orientation);
}

CssPageSize::CssPageSize(const QString* text)
{
    Parse(text);
}

CssPageSize& CssPageSize::Parse(const QString* text)
{
    // Also the full result for a null text: valid, Auto, with A4 dimensions.
    Reset();
    if (!text)
        return *this;
    // Must stay in the order of the PageSize codes from A5 on, because the position found below is
    // added to A5: "A3" is at index 2 and gives code 2 + 2 = 4. The comparison is case-sensitive.
    const QString* names[] = { &STR_A5(), &STR_A4(), &STR_A3(), &STR_B5(), &STR_B4(), &STR_LETTER(),
        &STR_LEGAL(), &STR_LEDGER() };
    int lengths = 0;
    for (const QString& word : text->split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const CssLength length(&word);
        if (length.Absolute()) {
            if (lengths == 0) {
                size = PageSize::Custom;
                width = length.Value();
                // Drops the height of the previous size, so that a lone length does not pair up
                // with the default A4 height.
                height = 0;
            } else if (lengths == 1) {
                height = length.Value();
            }
            // Counted beyond two as well, so a third length is skipped without changing anything
            // or clearing validity.
            ++lengths;
            continue;
        }
        const auto name = std::find_if(std::begin(names), std::end(names),
            [&word](const QString* candidate) { return *candidate == word; });
        if (name != std::end(names)) {
            SetSize(PageSize(qint32(PageSize::A5) + qint32(name - std::begin(names))));
        } else if (word == STR_AUTO()) {
            SetSize(PageSize::A4);
            size = PageSize::Auto;
        } else if (word == STR_PORTRAIT()) {
            portrait = true;
            landscape = false;
        } else if (word == STR_LANSCAPE()) {
            landscape = true;
            portrait = false;
        } else {
            // Percentages and font-relative lengths end here too, as they are not absolute. No
            // later word sets validity again.
            valid = false;
        }
    }
    return *this;
}

void CssPageSize::Reset()
{
    // Unlike the other values, a page size starts out valid, because the default is a usable page.
    valid = true;
    inherited = false;
    SetSize(PageSize::Auto);
    landscape = false;
    portrait = false;
}

void CssPageSize::SetOrientation(Qt::Orientation orientation)
{
    // Exactly one flag is set afterwards; both are false only when no orientation was given.
    landscape = orientation == Qt::Horizontal;
    portrait = !landscape;
}

void CssPageSize::SetSize(PageSize code)
{
    // Auto gives -2 and Custom -1, so both fall outside the table, as does any code above Ledger.
    const qint32 index = qint32(code) - qint32(PageSize::A5);
    if (index < 0 || index >= qint32(std::size(kPaperSizes))) {
        // Goes one level deep, since A4 is in the table. Auto must be stored after it, because the
        // inner call sets size to A4.
        SetSize(PageSize::A4);
        size = PageSize::Auto;
        return;
    }
    size = code;
    width = kPaperSizes[index].width;
    height = kPaperSizes[index].height;
}

void CssPageSize::SetSize(double newWidth, double newHeight)
{
    size = PageSize::Custom;
    width = newWidth;
    height = newHeight;
}

double CssPageSize::Width() const
{
    // Picks by length and not by the stored order, so a custom 300 by 200 page is 200 wide unless
    // landscape is set. A4 in landscape is about 841.89 wide and 595.28 high.
    return landscape ? std::max(width, height) : std::min(width, height);
}

double CssPageSize::Height() const
{
    return landscape ? std::min(width, height) : std::max(width, height);
}

double CssPageSize::WidthMM() const
{
    return Width() * kPointsToMm;
}

double CssPageSize::HeightMM() const
{
    return Height() * kPointsToMm;
}

} // namespace Report
