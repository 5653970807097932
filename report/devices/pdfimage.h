// An image of the PDF device, made by libHaru from JPEG or PNG data that the
// file provider serves or a file holds. Data that cannot be decoded leaves an image that
// exists but is not valid, and the document goes on without it.
#pragma once

#include "report/devices/ibaseimage.h"

#include <QString>

#include <hpdf.h>

class QByteArray;
class QIODevice;

namespace Report {

class PdfImage : public IBaseImage
{
public:
    // No image data.
    explicit PdfImage(HPDF_Doc doc);
    // Reads the device whole; it stays open and belongs to its provider.
    PdfImage(HPDF_Doc doc, QIODevice* device);
    // Reads the file whole; its suffix, "png" or "jpg", names the format.
    PdfImage(HPDF_Doc doc, const QString& filePath);

    bool Exist() const override { return exist; }
    void* GetHandle() const override { return handle; }
    QString GetPath() const override { return path; }
    QSizeF GetSize() const override;
    bool Valid() const override;

    void setPath(const QString& imagePath) { path = imagePath; }

private:
    // `wanted` empty: the format the data shows.
    void load(const QByteArray& data, const QByteArray& wanted);

    HPDF_Doc doc;
    HPDF_Image handle = nullptr;
    QString path;
    bool exist = false;
};

} // namespace Report
