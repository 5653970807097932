// Resolves paths and URLs to readable data for those who must not open files
// themselves, such as the drawing devices of reports reading images. The
// caller owns the provider and keeps it alive while it is in use.
#pragma once

#include <QObject>
#include <QString>

class QIODevice;

class IFileProvider : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IFileProvider() override;

    // A device holding the path's data, not yet opened, or null when the path
    // cannot be served. The device stays the provider's: the caller opens it
    // read-only and reads it whole, but neither closes nor deletes it.
    virtual QIODevice* GetDevice(const QString& path) = 0;
    // The local path of a file reference ("file:document" names the
    // document's folder); empty when the reference has no local path.
    virtual QString ToLocalFile(const QString& reference, const QString& second);
    // Why the last request failed.
    virtual QString ErrorString() const;
};
