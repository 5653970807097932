// A recording device for layout tests that also has images, named by their
// size ("30x10" is 30 points wide and 10 high; any other path has none), and
// keeps the transformation that coordinates go through, so that tests can
// tell where drawn things land on the page.
#pragma once

#include "report/devices/ibaseimage.h"
#include "report/devices/mockdevice.h"

#include <QList>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QTransform>

#include <map>
#include <memory>

class TestImage : public Report::IBaseImage
{
public:
    TestImage(const QString& path, const QSizeF& size)
        : path(path)
        , size(size)
    {
    }

    bool Exist() const override { return true; }
    void* GetHandle() const override { return nullptr; }
    QString GetPath() const override { return path; }
    QSizeF GetSize() const override { return size; }
    bool Valid() const override { return true; }

private:
    QString path;
    QSizeF size;
};

class ImageDevice : public Report::MockDevice
{
public:
    Report::IBaseImage* GetImage(const QString& path) const override
    {
        auto found = images.find(path);
        if (found != images.end())
            return found->second.get();
        static const QRegularExpression sizePattern(QStringLiteral("^([0-9.]+)x([0-9.]+)$"));
        const QRegularExpressionMatch match = sizePattern.match(path);
        if (!match.hasMatch())
            return nullptr;
        auto image = std::make_unique<TestImage>(
            path, QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()));
        return images.emplace(path, std::move(image)).first->second.get();
    }

    void ConcatTransformation(const QTransform& transform) override
    {
        current = transform * current;
        concatenated.append(transform);
    }
    void SaveTransformation() override { saved.append(current); }
    void RestoreTrasformation() override
    {
        if (!saved.isEmpty())
            current = saved.takeLast();
    }
    void DrawText(const QString& text, const QRectF& rect, const Report::IBaseFont* font,
        const QColor& color, bool clip) override
    {
        MockDevice::DrawText(text, rect, font, color, clip);
        textOrigins.append(current.map(rect.topLeft()));
    }
    void DrawImage(
        const Report::IBaseImage* image, const QRectF& rect, bool stretch, bool clip) override
    {
        MockDevice::DrawImage(image, rect, stretch, clip);
        imageRects.append(current.mapRect(rect));
    }

    QTransform current;
    QList<QTransform> saved;
    QList<QTransform> concatenated;
    // Page coordinates of each drawn text's top-left corner and of each
    // drawn image, in drawing order.
    QList<QPointF> textOrigins;
    QList<QRectF> imageRects;

private:
    mutable std::map<QString, std::unique_ptr<TestImage>> images;
};
