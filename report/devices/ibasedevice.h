// The drawing device through which the layout measures and draws a report.
// Lengths are points, the origin is the page's top-left corner with y growing
// downwards, and every coordinate is taken after the transformations
// concatenated since the matching SaveTransformation. Fonts and images belong
// to the device and live as long as it does. A device and what it hands out
// are used by one thread.
#pragma once

#include <QColor>

class IFileProvider;
class QPointF;
class QRectF;
class QSizeF;
class QString;
class QTransform;

namespace Report {

class IBaseFont;
class IBaseImage;

class IBaseDevice
{
public:
    enum LineStyle { SolidLine = 0, DashedLine = 1, DottedLine = 2 };

    virtual ~IBaseDevice();

    // The same font object for the same family (exact), size (exact) and
    // weights; an empty family asks for the default face. May be null.
    virtual IBaseFont* GetFont(
        const QString& family, double size, bool bold, bool italic) const = 0;
    // One image object per path, read through the file provider.
    virtual IBaseImage* GetImage(const QString& path) const = 0;
    virtual QSizeF GetTextMeasure(const IBaseFont* font, const QString& text) const = 0;
    // How many characters from the start of the text fit into the width; the
    // whole length when the device cannot measure.
    virtual int GetTextExtend(const IBaseFont* font, const QString& text, double width) const = 0;
    virtual double GetTextLeading(const IBaseFont* font) const = 0;
    // From the top of a text line to its baseline.
    virtual double GetTextBaseLine(const IBaseFont* font) const = 0;
    // One unbroken line with its line box's top-left corner at the rectangle's;
    // the rectangle's size neither wraps nor aligns. Nothing without a font.
    virtual void DrawText(const QString& text, const QRectF& rect, const IBaseFont* font,
        const QColor& color, bool clip)
        = 0;
    // Any style other than dashed or dotted draws solid. A device with no
    // current page draws nothing.
    virtual void DrawLine(
        QColor color, double width, LineStyle style, const QPointF& from, const QPointF& to)
        = 0;
    // Nothing for an invalid or fully transparent colour.
    virtual void DrawFill(const QColor& color, const QRectF& rect) = 0;
    virtual void DrawEllipse(const QColor& color, const QRectF& rect) = 0;
    // A valid image fills the rectangle exactly; a null or unusable one draws
    // the placeholder.
    virtual void DrawImage(const IBaseImage* image, const QRectF& rect, bool stretch, bool clip)
        = 0;
    // `transform` acts first on the coordinates given afterwards.
    virtual void ConcatTransformation(const QTransform& transform) = 0;
    virtual void SaveTransformation() = 0;
    // Also ends the clipping set since the matching save.
    virtual void RestoreTrasformation() = 0;
    virtual void SetClip(const QRectF& rect) = 0;
    // The provider stays the caller's and must outlive the drawing.
    virtual void SetFileProvider(IFileProvider* provider) = 0;
    // The first bookmark of a name wins.
    virtual void CreateBookmark(const QString& name, const QPointF& pos) = 0;
    virtual void CreateLink(const QString& name, const QRectF& rect) = 0;
    virtual void CreateUrlLink(const QString& url, const QRectF& rect) = 0;

protected:
    // The frame and message that stand in for an image that cannot be drawn,
    // through the device's own operations.
    void DrawImagePlaceholder(const IBaseImage* image, const QRectF& rect);
};

} // namespace Report
