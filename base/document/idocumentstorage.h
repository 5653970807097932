#pragma once

#include <QString>

class KivCartella;
class TipoFileParsec;

// What a document's saving needs of the storage room above it: the writer of
// the storage versions and the names of the auto-save copies. The storage
// room implements this and sets it when the library loads. GUI thread only,
// like the documents.
class IDocumentStorage
{
public:
    // Null only before the library has loaded.
    static IDocumentStorage* Get() { return installed; }
    // Not owned. Returns true so that the setting can initialise a constant
    // at load.
    static bool Set(IDocumentStorage* storage)
    {
        installed = storage;
        return true;
    }

    // The header, then the document in the current storage version, into
    // the stream opened for writing; false leaves the reason in the
    // stream's error text.
    virtual bool WriteDocument(TipoFileParsec& stream, KivCartella* cartella) = 0;
    // The name for the next auto-save copy beside the file.
    virtual QString AutoBackupNewFileName(const QString& fileName) const = 0;

protected:
    ~IDocumentStorage() = default;

private:
    static inline IDocumentStorage* installed = nullptr;
};
