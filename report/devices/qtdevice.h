// The drawing device of printers and the print preview: measures text with
// Qt's font metrics against a paint device (normally the printer that will
// be printed on) and draws with a QPainter between StartDrawing and
// EndDrawing. Points are converted with the paint device's logical
// resolution (x dpiX / 72 across, x dpiY / 72 down); without a paint device
// values pass unchanged. Without a painter every drawing call does nothing.
// One thread, that of the printer output.
#pragma once

#include "report/devices/ibasedevice.h"

#include <QHash>
#include <QList>
#include <QTransform>

#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;
class QPoint;
class QPointF;
class QRect;
class QRectF;

namespace Report {

class QtFont;
class QtImage;

class QtDevice : public IBaseDevice
{
public:
    // The paint device is not owned; null measures in points.
    explicit QtDevice(QPaintDevice* paintDevice);
    ~QtDevice() override;

    IBaseFont* GetFont(const QString& family, double size, bool bold, bool italic) const override;
    // Never null: an image the provider cannot give exists not.
    IBaseImage* GetImage(const QString& path) const override;
    QSizeF GetTextMeasure(const IBaseFont* font, const QString& text) const override;
    int GetTextExtend(const IBaseFont* font, const QString& text, double width) const override;
    double GetTextLeading(const IBaseFont* font) const override;
    double GetTextBaseLine(const IBaseFont* font) const override;
    // The clip flag is ignored.
    void DrawText(const QString& text, const QRectF& rect, const IBaseFont* font,
        const QColor& color, bool clip) override;
    void DrawLine(QColor color, double width, LineStyle style, const QPointF& from,
        const QPointF& to) override;
    void DrawFill(const QColor& color, const QRectF& rect) override;
    void DrawEllipse(const QColor& color, const QRectF& rect) override;
    // The stretch and clip flags are ignored.
    void DrawImage(const IBaseImage* image, const QRectF& rect, bool stretch, bool clip) override;
    void ConcatTransformation(const QTransform& transform) override;
    void SaveTransformation() override;
    void RestoreTrasformation() override;
    void SetClip(const QRectF& rect) override;
    void SetFileProvider(IFileProvider* provider) override { fileProvider = provider; }
    void CreateBookmark(const QString&, const QPointF&) override { }
    void CreateLink(const QString&, const QRectF&) override { }
    void CreateUrlLink(const QString&, const QRectF&) override { }

    // Ends painting; the painter object stays until the next StartDrawing.
    virtual void EndDrawing();
    // Used for measuring.
    virtual void SetPaintDevice(QPaintDevice* paintDevice);
    // Begins painting on the device, which becomes the paint device; when
    // painting cannot begin the device has no painter and draws nothing.
    virtual void StartDrawing(QPaintDevice* paintDevice);

    QPaintDevice* GetPaintDevice() const { return paintDevice; }
    QPainter* GetPainter() const { return painter.get(); }

    double LogicalToPointsX(unsigned x) const;
    double LogicalToPointsY(unsigned y) const;
    double PointsToLogicalX(double x) const;
    double PointsToLogicalY(double y) const;
    // Points are cut to whole pixels.
    QPoint PointsToLogical(const QPointF& point) const;
    QRectF PointsToLogical(const QRectF& rect) const;
    QPointF LogicalToPoints(QPoint point) const;
    // Width right - left + 1, height bottom - top + 1.
    QRectF LogicalToPoints(QRect rect) const;

private:
    double dpiX() const;
    double dpiY() const;
    // Null unless the font has its QFont.
    static const QFont* qFontOf(const IBaseFont* font);

    mutable std::vector<std::unique_ptr<QtFont>> fonts;
    std::unique_ptr<QPainter> painter;
    QPaintDevice* paintDevice;
    IFileProvider* fileProvider = nullptr;
    QList<QTransform> savedTransformations;
    mutable QHash<QString, QtImage*> images;
    mutable std::vector<std::unique_ptr<QtImage>> ownedImages;
};

} // namespace Report
