/*
 * Binds the general file provider to a running script and an open document. Bare references
 * resolve below the script host, while SetKivCartella points both the attachment provider and the
 * document host at the same document, so the two change together. Attachments are looked up in the
 * document's table at read time, and the base class caches the result until the next change of
 * binding.
 */
#include "kivapp/filtri/fileaccess/fileproviderkivara.h"

#include "base/app/pr2app.h"
#include "base/document/kivcartella.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/campomimetype.h"
#include "base/tables/kdtabdati.h"

#include <QBuffer>
#include <QDir>
#include <QPixmap>

const QString& FileProviderKivara::FILE_HOST_SCRIPT()
{
    static const QString host = QStringLiteral("script");
    return host;
}

const QString& FileProviderKivara::FILE_HOST_DOCUMENTS()
{
    static const QString host = QStringLiteral("document");
    return host;
}

namespace {

constexpr int documentsTableId = 60;
constexpr int ncdRowId = 100;
constexpr int ncdAttachments = 105;

} // namespace

ProtocolDocumentsProvider::ProtocolDocumentsProvider(QObject* parent)
    : IProtocolProvider(parent)
{
}

ProtocolDocumentsProvider::~ProtocolDocumentsProvider()
{
    // After FileProviderKivara's destructor has unbound the document, this call finds nothing held
    // and releases nothing.
    SetKivCartella(nullptr);
}

void ProtocolDocumentsProvider::SetKivCartella(KivCartella* newDocument)
{
    // The member still names the old document here. The flag records whether a reference was
    // taken, so an unlisted document is never released, and it must outlive its binding.
    if (holdsReference && ToolMgr::cartMgr)
        ToolMgr::cartMgr->RilasciaKivCartella(document, false);
    document = newDocument;
    // Only the document manager releases references, so only the documents
    // it lists are held.
    holdsReference = document && ToolMgr::cartMgr && ToolMgr::cartMgr->isCartellaValid(document);
    if (holdsReference)
        document->ReferenceAdd();
}

bool ProtocolDocumentsProvider::ReadDataDevice(const QString& id, QByteArray& out)
{
    out.clear();
    if (!document) {
        lastError = tr("Reference not valid");
        return false;
    }
    KDTabDati* table = document->GetTabDati(documentsTableId);
    if (!table) {
        lastError = tr("Table Documents missing");
        return false;
    }
    int row = -1;
    // A lookup that reports success with a negative row is refused as well.
    if (!table->GetNrRiga(ncdRowId, id, row) || row < 0) {
        lastError = tr("Document not found");
        return false;
    }
    QString cell;
    table->CampoDatiGet(row, ncdAttachments, cell);
    CampoMimeType attachment;
    attachment.FromJson(cell);
    const CampoMimeType::ContentType type = attachment.GetAttachmentType(QString());
    if (type == CampoMimeType::ContentTypePng || type == CampoMimeType::ContentTypeJpg) {
        QBuffer buffer(&out);
        // The image is encoded straight into the caller's array, which needs the buffer open for
        // writing first.
        buffer.open(QIODevice::WriteOnly);
        attachment.GetAttachmentImage(QString()).save(
            &buffer, type == CampoMimeType::ContentTypePng ? "PNG" : "JPG");
    } else {
        out = attachment.GetAttachmentString(QString()).toUtf8();
    }
    return true;
}

QString ProtocolDocumentsProvider::ToLocalFile(const QString&)
{
    lastError = tr("Not a local file");
    return QString();
}

FileProviderKivara::FileProviderKivara(QObject* parent)
    : FileProvider(parent)
{
    // Makes "logo.png" mean the same file as "file:script/logo.png". Until a script root is set,
    // both fail for want of a host path.
    defaultHost = FILE_HOST_SCRIPT();
    AddAllowedLocalFolderAccess(Pr2App::GetStandardDirectory(1));
    documents = new ProtocolDocumentsProvider(this);
    RegisterProtocolProvider(PROTOCOL_DOCUMENTS(), documents);
}

FileProviderKivara::~FileProviderKivara()
{
    // Releases the document before the children go.
    documents->SetKivCartella(nullptr);
}

void FileProviderKivara::SetScriptRootPath(const QString& path)
{
    if (path.isEmpty())
        RemoveFileHost(FILE_HOST_SCRIPT());
    else
        RegisterFileHost(FILE_HOST_SCRIPT(), QDir(path).canonicalPath());
}

// The path is stored as given, not resolved as the script root is; the access check also compares
// against its canonical form.
void FileProviderKivara::SetDocumentRootPath(const QString& path)
{
    if (path.isEmpty())
        RemoveFileHost(FILE_HOST_DOCUMENTS());
    else
        RegisterFileHost(FILE_HOST_DOCUMENTS(), path);
}

void FileProviderKivara::SetKivCartella(KivCartella* document)
{
    documents->SetKivCartella(document);
    // "documents:" with the same RowId may name another attachment in the new document.
    ClearCache();
    if (!document) {
        RemoveFileHost(FILE_HOST_DOCUMENTS());
        return;
    }
    QString folder = document->PathCartella();
    // ReadFileDevice and ToLocalFile add their own '/' after the root, so "/home/books/" is kept
    // as "/home/books". An empty folder removes the previous document's host.
    if (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    SetDocumentRootPath(folder);
}
