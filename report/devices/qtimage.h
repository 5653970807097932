// An image of the Qt painter device, decoded by Qt from the data that the
// file provider serves (format guessed from the data). Data that cannot be
// decoded, or that is too large to believe, leaves an image that exists but
// is not valid.
#pragma once

#include "report/devices/ibaseimage.h"

#include <QString>

#include <memory>

class QImage;
class QIODevice;

namespace Report {

class QtImage : public IBaseImage
{
public:
    // No image: not existing.
    QtImage();
    // Read from the file; exists even when the path is empty.
    explicit QtImage(const QString& path);
    // Reads the device whole; it is neither closed nor deleted.
    explicit QtImage(QIODevice* device);
    ~QtImage() override;

    bool Exist() const override { return exist; }
    // The QImage; null for QtImage().
    void* GetHandle() const override;
    QString GetPath() const override { return path; }
    QSizeF GetSize() const override;
    bool Valid() const override;

    const QImage* GetImage() const { return image.get(); }
    void SetPath(const QString& imagePath) { path = imagePath; }

private:
    std::unique_ptr<QImage> image;
    QString path;
    bool exist = false;
};

} // namespace Report
