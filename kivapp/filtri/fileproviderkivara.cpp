/*
 * Turns a reference text into a device or a checked local path for the bound document. GetDevice
 * sends "documents:" texts to readAttachment and the rest through ToLocalFile and
 * insideDocumentFolder. Both routes end in a buffer in memory, so the caller reads a copy and no
 * file stays open. SetKivCartella must come first, since it sets the document and the root folder
 * that the lookups depend on. A failing step puts its reason in lastError, which only GetDevice
 * clears beforehand.
 */
#include "kivapp/filtri/fileproviderkivara.h"

#include "base/app/toolmgr.h"
#include "base/document/kivcartella.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/campomimetype.h"
#include "base/tables/kdtabdati.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace {

constexpr int documentsTableId = 60;
constexpr int ncdRowId = 100;
constexpr int ncdAttachments = 105;

QString tr(const char* text)
{
    return QCoreApplication::translate("FileProviderKivara", text);
}

} // namespace

const QString& FileProviderKivara::FILE_HOST_DOCUMENTS()
{
    static const QString host = QStringLiteral("document");
    return host;
}

FileProviderKivara::FileProviderKivara(QObject* parent)
    : IFileProvider(parent)
{
}

FileProviderKivara::~FileProviderKivara()
{
    // Binding null gives back a reference that is still held.
    SetKivCartella(nullptr);
}

void FileProviderKivara::SetKivCartella(KivCartella* newDocument)
{
    if (holdsReference && ToolMgr::cartMgr)
        ToolMgr::cartMgr->RilasciaKivCartella(document, false);
    document = newDocument;
    documentRoot.clear();
    // Only the document manager releases references, so only the documents
    // it lists are held.
    holdsReference = document && ToolMgr::cartMgr && ToolMgr::cartMgr->isCartellaValid(document);
    if (holdsReference)
        document->ReferenceAdd();
    // canonicalPath is empty for a folder that does not exist, and insideDocumentFolder then
    // refuses every path.
    if (document)
        documentRoot = QDir(document->PathCartella()).canonicalPath();
}

QIODevice* FileProviderKivara::GetDevice(const QString& path)
{
    lastError.clear();
    QByteArray data;
    const QLatin1String documents("documents:");
    if (path.startsWith(documents)) {
        if (!readAttachment(path.mid(documents.size()), data))
            return nullptr;
    } else {
        const QString local = ToLocalFile(path, QString());
        if (local.isEmpty())
            return nullptr;
        // A folder can get this far, as "file:document" alone resolves to the root.
        if (!QFileInfo(local).isFile()) {
            lastError = tr("File not found '%1'").arg(path);
            return nullptr;
        }
        QFile file(local);
        if (!file.open(QIODevice::ReadOnly)) {
            lastError = tr("File open error '%1', %2").arg(path, file.errorString());
            return nullptr;
        }
        // Tested before readAll, so a large file is refused without being loaded; exactly 10485760
        // bytes still pass.
        if (file.size() > MaxFileSize) {
            lastError = tr("Error reading device '%1', %2").arg(path, tr("File too large"));
            return nullptr;
        }
        data = file.readAll();
    }
    // The provider is the parent and deletes the buffer at the latest with itself. The buffer is
    // returned unopened.
    auto* buffer = new QBuffer(this);
    buffer->setData(data);
    return buffer;
}

QString FileProviderKivara::ToLocalFile(const QString& reference, const QString&)
{
    // The prefix has 13 characters, so "file:document/a/b.txt" is cut at 14 and leaves "a/b.txt".
    // The slash is required, which keeps "file:documents2" from matching.
    const QString prefix = QStringLiteral("file:") + FILE_HOST_DOCUMENTS();
    QString path;
    if (reference == prefix)
        path = documentRoot;
    else if (reference.startsWith(prefix + QLatin1Char('/')))
        path = QDir(documentRoot).absoluteFilePath(reference.mid(prefix.size() + 1));
    else if (QDir::isAbsolutePath(reference))
        path = reference;
    else {
        lastError = tr("Protocol unknown '%1'").arg(reference);
        return QString();
    }
    // All accepted forms are checked here, because "../x" behind the host could also leave the
    // folder.
    return insideDocumentFolder(path);
}

QString FileProviderKivara::insideDocumentFolder(const QString& path)
{
    if (documentRoot.isEmpty()) {
        lastError = tr("Host not found or host's path empty");
        return QString();
    }
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty()) {
        lastError = tr("File not found '%1'").arg(path);
        return QString();
    }
    // The added slash keeps out siblings: with the root "/a/doc", the path "/a/doc2/x" begins with
    // the root's text but lies outside.
    if (canonical != documentRoot && !canonical.startsWith(documentRoot + QLatin1Char('/'))) {
        lastError = tr("Access denied '%1'").arg(path);
        return QString();
    }
    return canonical;
}

bool FileProviderKivara::readAttachment(const QString& id, QByteArray& data)
{
    data.clear();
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
        // The buffer writes straight into the caller's array, which receives the image encoded
        // anew in the format of its type.
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        attachment.GetAttachmentImage(QString()).save(
            &buffer, type == CampoMimeType::ContentTypePng ? "PNG" : "JPG");
    } else {
        data = attachment.GetAttachmentString(QString()).toUtf8();
    }
    return true;
}
