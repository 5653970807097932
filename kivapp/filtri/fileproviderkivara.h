// The file provider of scripts and HTML reports, bound to one document. It
// serves the document's attachments ("documents:" and a RowId) and files
// inside the document's folder ("file:document/" and a relative path, or an
// absolute path): a file counts as inside only when its canonical path, with
// every link and ".." resolved, lies below the folder's, so a text from
// someone else cannot make the program read other files. Every other
// reference is refused with the reason in ErrorString(). While bound, the
// provider keeps a managed document alive with a counted reference. GUI
// thread.
#pragma once

#include "base/storage/ifileprovider.h"

class KivCartella;

class FileProviderKivara : public IFileProvider
{
    Q_OBJECT

public:
    // The host naming the bound document's folder.
    static const QString& FILE_HOST_DOCUMENTS();
    // Files larger than this are not served.
    static constexpr qint64 MaxFileSize = 10 * 1024 * 1024;

    explicit FileProviderKivara(QObject* parent);
    ~FileProviderKivara() override;

    // Releases the previous document and binds the new one; null leaves the
    // provider serving nothing.
    void SetKivCartella(KivCartella* document);

    QIODevice* GetDevice(const QString& path) override;
    // The checked local path of a "file:document" reference or of an
    // absolute path inside the document's folder; empty otherwise.
    QString ToLocalFile(const QString& reference, const QString& second) override;

    const QString& ErrorString() const { return lastError; }

private:
    bool readAttachment(const QString& id, QByteArray& data);
    // The canonical path when `path` lies inside the document's folder.
    QString insideDocumentFolder(const QString& path);

    KivCartella* document = nullptr;
    bool holdsReference = false;
    QString documentRoot;
    QString lastError;
};
