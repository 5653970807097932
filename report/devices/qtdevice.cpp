/*
 * Turns report coordinates in points into Qt's logical pixels and hands them to a QPainter. Fonts
 * and images are made on the first request, then kept until the device goes, so the plain pointers
 * given out last as long as the device. Measuring needs only the paint device, whereas drawing
 * needs a StartDrawing that succeeded. Transformations are saved on a stack and taken back in
 * reverse order; the clip is not part of it.
 */
#include "report/devices/qtdevice.h"

#include "base/files/ifileprovider.h"
#include "report/devices/qtfont.h"
#include "report/devices/qtimage.h"

#include <QFont>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QRectF>

namespace Report {

QtDevice::QtDevice(QPaintDevice* paintDevice)
    : paintDevice(paintDevice)
{
}

QtDevice::~QtDevice()
{
    // A painter still active ends before the device it paints on may go.
    if (painter && painter->isActive())
        painter->end();
}

double QtDevice::dpiX() const
{
    return paintDevice ? paintDevice->logicalDpiX() : 72.0;
}

double QtDevice::dpiY() const
{
    return paintDevice ? paintDevice->logicalDpiY() : 72.0;
}

double QtDevice::LogicalToPointsX(unsigned x) const
{
    return x * 72.0 / dpiX();
}

double QtDevice::LogicalToPointsY(unsigned y) const
{
    return y * 72.0 / dpiY();
}

double QtDevice::PointsToLogicalX(double x) const
{
    return x * dpiX() / 72.0;
}

double QtDevice::PointsToLogicalY(double y) const
{
    return y * dpiY() / 72.0;
}

QPoint QtDevice::PointsToLogical(const QPointF& point) const
{
    // The cut goes toward zero: at 96 dpi, 10 points make 13.33 pixels and give 13.
    return QPoint(int(PointsToLogicalX(point.x())), int(PointsToLogicalY(point.y())));
}

QRectF QtDevice::PointsToLogical(const QRectF& rect) const
{
    // Fractions are kept here, unlike for points: a width of 10 points at 96 dpi stays 13.33.
    return QRectF(PointsToLogicalX(rect.x()), PointsToLogicalY(rect.y()),
        PointsToLogicalX(rect.width()), PointsToLogicalY(rect.height()));
}

QPointF QtDevice::LogicalToPoints(QPoint point) const
{
    return QPointF(point.x() * 72.0 / dpiX(), point.y() * 72.0 / dpiY());
}

QRectF QtDevice::LogicalToPoints(QRect rect) const
{
    // QRect's right edge is left + width - 1, hence the added 1: 96 pixels from 0 end at 95 and
    // give 96 * 72 / 96 = 72 points at 96 dpi.
    return QRectF(rect.left() * 72.0 / dpiX(), rect.top() * 72.0 / dpiY(),
        (rect.right() - rect.left() + 1) * 72.0 / dpiX(),
        (rect.bottom() - rect.top() + 1) * 72.0 / dpiY());
}

const QFont* QtDevice::qFontOf(const IBaseFont* font)
{
    // The handle is untyped, so the cast holds only for fonts whose handle is a QFont, as QtFont's
    // is.
    return font ? static_cast<const QFont*>(font->GetHandle()) : nullptr;
}

IBaseFont* QtDevice::GetFont(const QString& family, double size, bool bold, bool italic) const
{
    for (const auto& font : fonts) {
        if (font->GetSize() == size && font->IsBold() == bold && font->IsItalic() == italic
            && font->GetFamilyName() == family)
            return font.get();
    }
    auto font = std::make_unique<QtFont>(family, size, bold, italic);
    if (!font->Valid())
        return nullptr;
    // The vector holds pointers to the fonts, so its growth does not move a font already given
    // out.
    fonts.push_back(std::move(font));
    return fonts.back().get();
}

IBaseImage* QtDevice::GetImage(const QString& path) const
{
    // Images that failed to load are found here too, so the provider is asked only once for a
    // path.
    if (QtImage* known = images.value(path))
        return known;
    QIODevice* data = fileProvider ? fileProvider->GetDevice(path) : nullptr;
    auto image = data ? std::make_unique<QtImage>(data) : std::make_unique<QtImage>();
    image->SetPath(path);
    // Taken before the move below, which leaves image empty.
    QtImage* result = image.get();
    ownedImages.push_back(std::move(image));
    images.insert(path, result);
    return result;
}

// Measures the text as one line, a line break counting as a space. Without a font the size is
// zero.
QSizeF QtDevice::GetTextMeasure(const IBaseFont* font, const QString& text) const
{
    const QFont* qFont = qFontOf(font);
    if (!qFont)
        return QSizeF(0, 0);
    const QFontMetrics metrics(*qFont, paintDevice);
    const double width = metrics.size(Qt::TextSingleLine, text).width() * 72.0 / dpiX();
    // The height is the font's nominal size, whatever the text; Qt's line height serves only when
    // that size is not positive.
    const double height = font->GetSize() > 0 ? font->GetSize() : metrics.height() * 72.0 / dpiY();
    return QSizeF(width, height);
}

// Finds how many leading characters fit the width by letting Qt shorten the text and counting what
// is left. The ellipsis needs room as well, so the count can be lower than the bare characters
// would allow, down to 0.
int QtDevice::GetTextExtend(const IBaseFont* font, const QString& text, double width) const
{
    const QFont* qFont = qFontOf(font);
    if (!qFont || !paintDevice)
        return text.length();
    const QFontMetrics metrics(*qFont, paintDevice);
    const QString elided = metrics.elidedText(text, Qt::ElideRight, int(PointsToLogicalX(width)));
    if (elided == text)
        return text.length();
    QString kept = elided;
    // The ellipsis is not part of the text: "Repor…" counts as 5.
    if (kept.endsWith(QChar(0x2026)))
        kept.chop(1);
    return kept.length();
}

double QtDevice::GetTextLeading(const IBaseFont* font) const
{
    const QFont* qFont = qFontOf(font);
    if (!qFont || !paintDevice)
        return 0;
    return QFontMetrics(*qFont, paintDevice).leading() * 72.0 / dpiY();
}

double QtDevice::GetTextBaseLine(const IBaseFont* font) const
{
    const QFont* qFont = qFontOf(font);
    if (!qFont || !paintDevice)
        return 0;
    // From the top of the text down to its baseline, less one point: an ascent of 16 pixels at 96
    // dpi gives 12 - 1 = 11.
    return QFontMetrics(*qFont, paintDevice).ascent() * 72.0 / dpiY() - 1;
}

void QtDevice::DrawText(
    const QString& text, const QRectF& rect, const IBaseFont* font, const QColor& color, bool)
{
    const QFont* qFont = qFontOf(font);
    if (!painter || !qFont)
        return;
    // Mode, pen and font are put back at the end, so the caller finds the painter as it was.
    const Qt::BGMode mode = painter->backgroundMode();
    const QPen pen = painter->pen();
    const QFont previousFont = painter->font();
    painter->setBackgroundMode(Qt::TransparentMode);
    painter->setPen(QPen(color));
    painter->setFont(*qFont);
    // Given a point, QPainter puts the baseline there, so the ascent is added to the top. Only the
    // rectangle's top left corner counts; the text is neither wrapped nor cut to it.
    painter->drawText(
        PointsToLogical(QPointF(rect.left(), rect.top() + GetTextBaseLine(font))), text);
    painter->setBackgroundMode(mode);
    painter->setPen(pen);
    painter->setFont(previousFont);
}

void QtDevice::DrawLine(
    QColor color, double width, LineStyle style, const QPointF& from, const QPointF& to)
{
    if (!painter)
        return;
    const QPen previous = painter->pen();
    // A width under one pixel gives Qt's one-pixel pen.
    QPen pen(color, int(PointsToLogicalX(width)));
    switch (style) {
    case DashedLine:
        pen.setStyle(Qt::DashLine);
        break;
    case DottedLine:
        pen.setStyle(Qt::DotLine);
        break;
    default:
        pen.setStyle(Qt::SolidLine);
    }
    painter->setPen(pen);
    painter->drawLine(PointsToLogical(from), PointsToLogical(to));
    painter->setPen(previous);
}

void QtDevice::DrawFill(const QColor& color, const QRectF& rect)
{
    if (!painter || !color.isValid() || color.alpha() == 0)
        return;
    painter->fillRect(PointsToLogical(rect), color);
}

void QtDevice::DrawEllipse(const QColor& color, const QRectF& rect)
{
    if (!painter || !color.isValid() || color.alpha() == 0)
        return;
    painter->setBrush(QBrush(color, Qt::SolidPattern));
    painter->setPen(Qt::NoPen);
    painter->drawEllipse(PointsToLogical(rect));
}

void QtDevice::DrawImage(const IBaseImage* image, const QRectF& rect, bool, bool)
{
    if (!painter)
        return;
    if (image && image->Valid()) {
        const QImage* qImage = static_cast<const QImage*>(image->GetHandle());
        // The whole image is stretched over the rectangle, whatever its proportions.
        painter->drawImage(
            PointsToLogical(rect), *qImage, QRectF(0, 0, qImage->width(), qImage->height()));
        return;
    }
    DrawImagePlaceholder(image, rect);
}

void QtDevice::ConcatTransformation(const QTransform& transform)
{
    if (!painter)
        return;
    // Only the shift is a length and needs converting: 36 points at 96 dpi become 48 pixels.
    const QTransform scaled(transform.m11(), transform.m12(), transform.m21(), transform.m22(),
        transform.dx() * dpiX() / 72.0, transform.dy() * dpiY() / 72.0);
    // Combined with the current transformation, not put in its place, so nested calls add up.
    painter->setTransform(scaled, true);
}

void QtDevice::SaveTransformation()
{
    if (painter)
        savedTransformations.append(painter->transform());
}

void QtDevice::RestoreTrasformation()
{
    if (!painter)
        return;
    // The clip goes even when no transformation was saved; a clip still wanted must be set again.
    painter->setClipping(false);
    if (!savedTransformations.isEmpty())
        painter->setTransform(savedTransformations.takeLast(), false);
}

void QtDevice::SetClip(const QRectF& rect)
{
    if (!painter)
        return;
    painter->setClipping(true);
    // Replaces an earlier clip without intersecting the two. The rectangle is read under the
    // transformation in force, so that must be set first.
    painter->setClipRect(PointsToLogical(rect), Qt::ReplaceClip);
}

void QtDevice::EndDrawing()
{
    if (painter && painter->isActive())
        painter->end();
}

void QtDevice::SetPaintDevice(QPaintDevice* device)
{
    // Fonts already made stay usable, as the metrics are taken against the current device at each
    // measurement.
    paintDevice = device;
}

void QtDevice::StartDrawing(QPaintDevice* device)
{
    // Qt allows one active painter on a device, so the old one must end before the same device can
    // begin again.
    if (painter && painter->isActive())
        painter->end();
    painter = std::make_unique<QPainter>();
    if (!device || !painter->begin(device)) {
        // The paint device is left as it was, so measuring goes on against the former one.
        painter.reset();
        return;
    }
    SetPaintDevice(device);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
}

} // namespace Report
