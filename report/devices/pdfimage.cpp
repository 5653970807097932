#include "report/devices/pdfimage.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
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

} // namespace

PdfImage::PdfImage(HPDF_Doc doc)
    : doc(doc)
{
}

PdfImage::PdfImage(HPDF_Doc doc, QIODevice* device)
    : doc(doc)
{
    if (!doc || !device || HPDF_GetError(doc) != HPDF_OK)
        return;
    if (!device->isOpen() && !device->open(QIODevice::ReadOnly))
        return;
    if (!device->isReadable())
        return;
    exist = true;
    load(device->read(maxImageBytes + 1), QByteArray());
}

PdfImage::PdfImage(HPDF_Doc doc, const QString& filePath)
    : doc(doc)
{
    if (!doc || filePath.isEmpty() || HPDF_GetError(doc) != HPDF_OK)
        return;
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    exist = true;
    const QString suffix = QFileInfo(filePath).suffix().toLower();
    // The name decides: any other suffix, "jpeg" too, loads nothing.
    if (suffix == QLatin1String("png"))
        load(file.read(maxImageBytes + 1), QByteArrayLiteral("png"));
    else if (suffix == QLatin1String("jpg"))
        load(file.read(maxImageBytes + 1), QByteArrayLiteral("jpeg"));
}

void PdfImage::load(const QByteArray& data, const QByteArray& wanted)
{
    if (data.isEmpty() || data.size() > maxImageBytes)
        return;
    // libHaru aborts the program on PNG data that libpng rejects, and takes
    // JPEG data it cannot show: only data that decodes here reaches it, PNG
    // written anew.
    QBuffer source;
    source.setData(data);
    QImageReader reader(&source);
    if (!wanted.isEmpty()) {
        reader.setFormat(wanted);
        reader.setAutoDetectImageFormat(false);
    }
    const QByteArray format = wanted.isEmpty() ? reader.format() : wanted;
    const QSize declared = reader.size();
    if (!declared.isValid() || qint64(declared.width()) * declared.height() > maxImagePixels)
        return;
    const QImage decoded = reader.read();
    if (decoded.isNull() || (format != "jpeg" && format != "png"))
        return;
    QByteArray clean = data;
    if (format == "png") {
        clean.clear();
        QBuffer target(&clean);
        if (!target.open(QIODevice::WriteOnly) || !decoded.save(&target, "PNG"))
            return;
    }
    const auto* bytes = reinterpret_cast<const HPDF_BYTE*>(clean.constData());
    const auto size = HPDF_UINT(clean.size());
    handle = format == "jpeg" ? HPDF_LoadJpegImageFromMem(doc, bytes, size)
                              : HPDF_LoadPngImageFromMem(doc, bytes, size);
    // Data the library cannot show, an error the handler lets pass: only
    // this image is lost.
    if (!handle)
        HPDF_ResetError(doc);
}

QSizeF PdfImage::GetSize() const
{
    if (!handle)
        return QSizeF(18, 20);
    const HPDF_Point size = HPDF_Image_GetSize(handle);
    return QSizeF(size.x, size.y);
}

bool PdfImage::Valid() const
{
    if (!handle)
        return false;
    const HPDF_Point size = HPDF_Image_GetSize(handle);
    return size.x != 0 && size.y != 0;
}

} // namespace Report
