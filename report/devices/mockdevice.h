// A drawing device that draws nothing: text metrics follow fixed formulas
// (width = characters x size x 0.6, height = size, leading = size x 1.5,
// baseline = size x 0.67), so that layouts are the same on every machine,
// and every drawing call is logged with its arguments. Images are never
// available. Transformations, clipping, links and bookmarks are ignored.
// One thread.
#pragma once

#include "report/devices/ibasedevice.h"

#include <QList>
#include <QMap>
#include <QVariant>

#include <memory>
#include <vector>

namespace Report {

class MockFont;

class MockDevice : public IBaseDevice
{
public:
    // One log entry: "function" names the call, the other keys its arguments.
    using Call = QMap<QString, QVariant>;

    MockDevice();
    ~MockDevice() override;

    IBaseFont* GetFont(const QString& family, double size, bool bold, bool italic) const override;
    IBaseImage* GetImage(const QString& path) const override;
    // A null font measures (0, 0).
    QSizeF GetTextMeasure(const IBaseFont* font, const QString& text) const override;
    // A null font, or a size that is 0, negative or not a number, gives the
    // whole length.
    int GetTextExtend(const IBaseFont* font, const QString& text, double width) const override;
    double GetTextLeading(const IBaseFont* font) const override;
    double GetTextBaseLine(const IBaseFont* font) const override;
    void DrawText(const QString& text, const QRectF& rect, const IBaseFont* font,
        const QColor& color, bool clip) override;
    void DrawLine(QColor color, double width, LineStyle style, const QPointF& from,
        const QPointF& to) override;
    void DrawFill(const QColor& color, const QRectF& rect) override;
    void DrawEllipse(const QColor& color, const QRectF& rect) override;
    void DrawImage(const IBaseImage* image, const QRectF& rect, bool stretch, bool clip) override;
    void ConcatTransformation(const QTransform& transform) override;
    void SaveTransformation() override;
    void RestoreTrasformation() override;
    void SetClip(const QRectF& rect) override;
    void SetFileProvider(IFileProvider* provider) override;
    void CreateBookmark(const QString& name, const QPointF& pos) override;
    void CreateLink(const QString& name, const QRectF& rect) override;
    void CreateUrlLink(const QString& url, const QRectF& rect) override;

    void ResetLog();
    // An empty map when nothing was logged.
    Call lastCall() const;
    const QList<Call>& GetLog() const { return logCalls; }

    // Every drawing call so far, oldest first.
    QList<Call> logCalls;

private:
    mutable std::vector<std::unique_ptr<MockFont>> fonts;
};

} // namespace Report
