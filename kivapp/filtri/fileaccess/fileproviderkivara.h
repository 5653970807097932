// The file provider of scripts and HTML reports: the host "script" (the
// default, the folder of the running script), the host "document" (the
// folder of the bound document), the program's resources folder, and
// "documents:" + RowId for the attachments in the document's Documents
// table. While bound, the provider keeps a managed document alive with a
// counted reference. GUI thread.
#pragma once

#include "kivapp/filtri/fileaccess/fileprovider.h"

class KivCartella;

// The attachments of a document's Documents table.
class ProtocolDocumentsProvider : public IProtocolProvider
{
    Q_OBJECT

public:
    explicit ProtocolDocumentsProvider(QObject* parent);
    ~ProtocolDocumentsProvider() override;

    // Releases the previous document and binds the new one.
    void SetKivCartella(KivCartella* document);

    QString ErrorString() const override { return lastError; }
    // The default attachment of the row whose RowId is `id`: images
    // re-encoded, texts as UTF-8.
    bool ReadDataDevice(const QString& id, QByteArray& out) override;
    QString ToLocalFile(const QString& rest) override;

private:
    KivCartella* document = nullptr;
    bool holdsReference = false;
    QString lastError;
};

class FileProviderKivara : public FileProvider
{
    Q_OBJECT

public:
    static const QString& FILE_HOST_SCRIPT();
    static const QString& FILE_HOST_DOCUMENTS();

    explicit FileProviderKivara(QObject* parent);
    ~FileProviderKivara() override;

    // Empty removes the host; a folder that does not exist leaves it empty.
    void SetScriptRootPath(const QString& path);
    void SetDocumentRootPath(const QString& path);
    // Binds the attachments and the host "document" to the document's folder.
    void SetKivCartella(KivCartella* document);

private:
    ProtocolDocumentsProvider* documents = nullptr;
};
