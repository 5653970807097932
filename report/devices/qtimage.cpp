/*
 * Decodes images with Qt under limits on bytes and pixels. Both reading constructors mark the
 * image as existing first, so a failed read leaves a null QImage. Valid then answers false and
 * GetSize gives a fixed 18 by 20.
 */
#include "report/devices/qtimage.h"

#include <QBuffer>
#include <QFile>
#include <QIODevice>
#include <QImage>
#include <QImageReader>
#include <QSizeF>

namespace Report {

namespace {

// Images larger than this are refused rather than read into memory whole.
constexpr qint64 maxImageBytes = 256 * 1024 * 1024;
// Nor is a header believed that asks for more pixels than a page could show.
constexpr qint64 maxImagePixels = 100 * 1000 * 1000;

QImage decoded(QIODevice* device)
{
    QImageReader reader(device);
    const QSize declared = reader.size();
    // Multiplied in 64 bits, as 50000 by 50000 would overflow an int, and checked before the
    // pixels are decoded.
    if (declared.isValid() && qint64(declared.width()) * declared.height() > maxImagePixels)
        return QImage();
    return reader.read();
}

} // namespace

QtImage::QtImage() = default;

QtImage::QtImage(const QString& imagePath)
    : image(std::make_unique<QImage>())
    , exist(true)
{
    if (imagePath.isEmpty())
        return;
    QFile file(imagePath);
    if (file.open(QIODevice::ReadOnly) && file.size() <= maxImageBytes)
        *image = decoded(&file);
}

QtImage::QtImage(QIODevice* device)
    : image(std::make_unique<QImage>())
    , exist(true)
{
    if (!device || (!device->isOpen() && !device->open(QIODevice::ReadOnly))
        || !device->isReadable())
        return;
    // Asking for one byte over the limit tells data that is too large from data exactly at the
    // limit.
    const QByteArray data = device->read(maxImageBytes + 1);
    if (data.isEmpty() || data.size() > maxImageBytes)
        return;
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    *image = decoded(&buffer);
}

QtImage::~QtImage() = default;

void* QtImage::GetHandle() const
{
    return image.get();
}

QSizeF QtImage::GetSize() const
{
    if (image && !image->isNull())
        return QSizeF(image->width(), image->height());
    return QSizeF(18, 20);
}

bool QtImage::Valid() const
{
    return image && !image->isNull();
}

} // namespace Report
