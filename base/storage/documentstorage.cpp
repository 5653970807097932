// The storage room's side of a document's saving.
#include "base/document/idocumentstorage.h"

#include "base/storage/kivcartmgr.h"
#include "base/storage/storagetype.h"

namespace {

// Has no fields, so one shared instance is enough; each write builds its own StorageType.
class DocumentStorage final : public IDocumentStorage
{
public:
    bool WriteDocument(TipoFileParsec& stream, KivCartella* cartella) override
    {
        StorageType scrittore(stream, cartella);
        return scrittore.StartWrite();
    }

    QString AutoBackupNewFileName(const QString& fileName) const override
    {
        return KivCartMgr::AutoBackupNewFileName(fileName);
    }
};

// Registers during static initialisation. The storage is static because Set() receives its
// address, which must outlive the lambda.
[[maybe_unused]] const bool storageReachedByDocuments = [] {
    static DocumentStorage storage;
    return IDocumentStorage::Set(&storage);
}();

} // namespace
