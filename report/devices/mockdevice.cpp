/*
 * Answers text measurements by arithmetic on the size of the font passed in, and turns drawing
 * calls into maps appended to one log. Fonts are created on first request and kept until the
 * device is destroyed. Drawing never touches a font or image: the log holds only whether one was
 * given, so null is accepted. The log grows until ResetLog empties it.
 */
#include "report/devices/mockdevice.h"

#include "report/devices/mockfont.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <cmath>

namespace Report {

namespace {

const QString& keyFunction()
{
    static const QString key = QStringLiteral("function");
    return key;
}

// A size the formulas can divide by.
bool measurable(const IBaseFont* font)
{
    // NaN already fails the comparison; infinity passes it, and dividing by it would make a finite
    // width hold no characters.
    return font && font->GetSize() > 0 && std::isfinite(font->GetSize());
}

} // namespace

// Defined here, where MockFont is complete: the header only declares it, and the vector of
// unique_ptr needs the full type to delete its fonts.
MockDevice::MockDevice() = default;

MockDevice::~MockDevice() = default;

IBaseFont* MockDevice::GetFont(const QString& family, double size, bool bold, bool italic) const
{
    // A NaN size equals nothing, itself included, so each such request adds another font.
    for (const auto& font : fonts) {
        if (font->Compare(family, size, bold, italic))
            return font.get();
    }
    fonts.push_back(std::make_unique<MockFont>(family, size, bold, italic));
    // The vector may move its pointers as it grows, but the fonts stay put, so pointers handed out
    // earlier remain good.
    return fonts.back().get();
}

IBaseImage* MockDevice::GetImage(const QString&) const
{
    return nullptr;
}

QSizeF MockDevice::GetTextMeasure(const IBaseFont* font, const QString& text) const
{
    if (!font)
        return QSizeF(0, 0);
    const double size = font->GetSize();
    // Five characters at size 10 measure 30 x 10. A surrogate pair counts as two characters.
    return QSizeF(text.size() * size * 0.6, size);
}

int MockDevice::GetTextExtend(const IBaseFont* font, const QString& text, double width) const
{
    if (text.isEmpty())
        return 0;
    if (!measurable(font))
        return text.size();
    // Compared as a double, so that no quotient is ever converted to int
    // unless it lies below the length; a negative one gives the length.
    const double quotient = std::trunc(width / font->GetSize() / 0.6);
    // Width 33 at size 10 gives 5.5, cut to 5: a text of eight yields 5, one of four yields 4. A
    // NaN quotient fails the first test and gives the length.
    if (!(quotient >= 0) || quotient >= text.size())
        return text.size();
    return int(quotient);
}

double MockDevice::GetTextLeading(const IBaseFont* font) const
{
    return font ? font->GetSize() * 1.5 : 0;
}

double MockDevice::GetTextBaseLine(const IBaseFont* font) const
{
    return font ? font->GetSize() * 0.67 : 0;
}

void MockDevice::DrawText(
    const QString& text, const QRectF& rect, const IBaseFont* font, const QColor& color, bool clip)
{
    logCalls.append(
        { { keyFunction(), QStringLiteral("DrawText") }, { QStringLiteral("text"), text },
            { QStringLiteral("rect"), rect }, { QStringLiteral("font"), font != nullptr },
            { QStringLiteral("color"), color }, { QStringLiteral("clip"), clip } });
}

void MockDevice::DrawLine(
    QColor color, double width, LineStyle style, const QPointF& from, const QPointF& to)
{
    logCalls.append(
        { { keyFunction(), QStringLiteral("DrawLine") }, { QStringLiteral("color"), color },
            { QStringLiteral("width"), width }, { QStringLiteral("style"), int(style) },
            { QStringLiteral("p1"), from }, { QStringLiteral("p2"), to } });
}

void MockDevice::DrawFill(const QColor& color, const QRectF& rect)
{
    logCalls.append({ { keyFunction(), QStringLiteral("DrawFill") },
        { QStringLiteral("color"), color }, { QStringLiteral("rect"), rect } });
}

void MockDevice::DrawEllipse(const QColor& color, const QRectF& rect)
{
    logCalls.append({ { keyFunction(), QStringLiteral("DrawEllipse") },
        { QStringLiteral("color"), color }, { QStringLiteral("rect"), rect } });
}

void MockDevice::DrawImage(const IBaseImage* image, const QRectF& rect, bool stretch, bool clip)
{
    logCalls.append({ { keyFunction(), QStringLiteral("DrawImage") },
        { QStringLiteral("image"), image != nullptr }, { QStringLiteral("rect"), rect },
        { QStringLiteral("stretch"), stretch }, { QStringLiteral("clip"), clip } });
}

// Since this leaves no trace, logged positions are the caller's own, before any transformation.
void MockDevice::ConcatTransformation(const QTransform&) { }

void MockDevice::SaveTransformation() { }

void MockDevice::RestoreTrasformation() { }

void MockDevice::SetClip(const QRectF&) { }

void MockDevice::SetFileProvider(IFileProvider*) { }

void MockDevice::CreateBookmark(const QString&, const QPointF&) { }

void MockDevice::CreateLink(const QString&, const QRectF&) { }

void MockDevice::CreateUrlLink(const QString&, const QRectF&) { }

void MockDevice::ResetLog()
{
    logCalls.clear();
}

MockDevice::Call MockDevice::lastCall() const
{
    // Returned by value, so the entry outlives a later ResetLog.
    return logCalls.isEmpty() ? Call() : logCalls.last();
}

} // namespace Report
