/*
 * Resolves a reference in a fixed order: bytes already read, an absolute path, a file host, a
 * registered protocol, and last a bare path below the default host. GetDevice drives this: disk
 * reads pass the folder check and then readLocalFile, protocol data comes from its provider, and
 * each fresh success goes through newBuffer into the shared cache. A cache hit repeats no check,
 * so changes that withdraw or redirect access clear the cache. ToLocalFile parses in a similar way
 * but only builds a path. Failures leave their text in lastError.
 */
#include "kivapp/filtri/fileaccess/fileprovider.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cctype>

// These names must stay lower case: registration lowers the given protocol before comparing it
// with them.
const QString& FileProvider::PROTOCOL_FILE()
{
    static const QString name = QStringLiteral("file");
    return name;
}

const QString& FileProvider::PROTOCOL_DATA()
{
    static const QString name = QStringLiteral("data");
    return name;
}

const QString& FileProvider::PROTOCOL_DOCUMENTS()
{
    static const QString name = QStringLiteral("documents");
    return name;
}

namespace {

// Compares whole folder names, not just leading text: for the folder "/srv/a", "/srv/ab/x" has 'b'
// at index 6 and is refused, while "/srv/a/x" has '/' there and passes. The first path must
// already be resolved, since ".." is not handled here.
bool inside(const QString& canonical, const QString& folder)
{
    if (folder.isEmpty() || !canonical.startsWith(folder))
        return false;
    // The size test comes first to keep at() in range. A folder such as "/" already ends in the
    // separator.
    return canonical.size() == folder.size() || folder.endsWith(QLatin1Char('/'))
        || canonical.at(folder.size()) == QLatin1Char('/');
}

} // namespace

IProtocolProvider::~IProtocolProvider() = default;

FileProvider::FileProvider(QObject* parent)
    : IFileProvider(parent)
{
    // The program's data folders (its add-ons, their files, the portal's
    // cache and the logs); nothing the program keeps there is a secret.
    AddAllowedLocalFolderAccess(
        QStandardPaths::standardLocations(QStandardPaths::AppLocalDataLocation).value(0));
    // value(0) of an empty list is an empty text, which the call ignores.
    AddAllowedLocalFolderAccess(
        QStandardPaths::standardLocations(QStandardPaths::AppDataLocation).value(0));
    // Inserted directly, because RegisterProtocolProvider refuses this reserved name. As a child
    // object it is freed with the provider.
    protocols.insert(PROTOCOL_DATA(), new ProtocolDataProvider(this));
}

FileProvider::~FileProvider() = default;

bool FileProvider::RegisterFileHost(const QString& host, const QString& rootPath)
{
    // After this the same "file:" reference may name another file, so the old bytes must go.
    cache.clear();
    hosts.insert(host.toLower(), rootPath);
    return true;
}

bool FileProvider::RemoveFileHost(const QString& host)
{
    cache.clear();
    hosts.remove(host.toLower());
    return true;
}

// "file" never reaches the protocol map, as GetDevice handles it earlier, and "data" belongs to
// the provider made in the constructor.
bool FileProvider::RegisterProtocolProvider(const QString& protocol, IProtocolProvider* provider)
{
    const QString name = protocol.toLower();
    if (name == PROTOCOL_FILE() || name == PROTOCOL_DATA()) {
        lastError = tr("Protocol '%1' is reserved").arg(name + QLatin1Char(':'));
        return false;
    }
    // Only the pointer is stored: the caller keeps the object alive until it is removed or
    // replaced. A null pointer is accepted and makes GetDevice report the protocol as not enabled.
    protocols.insert(name, provider);
    cache.clear();
    return true;
}

bool FileProvider::RemoveProtocolProvider(const QString& protocol)
{
    const QString name = protocol.toLower();
    if (name == PROTOCOL_FILE() || name == PROTOCOL_DATA()) {
        lastError = tr("Protocol '%1' is reserved").arg(name + QLatin1Char(':'));
        return false;
    }
    protocols.remove(name);
    cache.clear();
    return true;
}

// The folder must exist when it is added: otherwise its canonical path is empty, and inside()
// matches nothing against that. The cache can stay, because failures are not cached and a wider
// permission makes no stored bytes wrong.
void FileProvider::AddAllowedLocalFolderAccess(const QString& folder)
{
    // An empty text would open the working folder.
    if (!folder.isEmpty())
        allowedFolders.insert(QDir(folder).canonicalPath());
}

void FileProvider::RemoveAllowedLocalFolderAccess(const QString& folder)
{
    cache.clear();
    allowedFolders.remove(QDir(folder).canonicalPath());
}

// A missing file is refused, since it has no canonical path to compare.
bool FileProvider::IsLocaleFileAccessAllowed(const QString& path) const
{
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty())
        return false;
    for (const QString& folder : allowedFolders) {
        if (inside(canonical, folder))
            return true;
    }
    for (const QString& root : hosts) {
        // A root reached through a link counts where it leads.
        if (inside(canonical, root)
            || (!root.isEmpty() && inside(canonical, QDir(root).canonicalPath())))
            return true;
    }
    return false;
}

// Splits at the first colon, so "data:text/plain,a:b" gives "data" and "text/plain,a:b". The
// outputs are cleared before the reference is read, so they must not be the same strings as the
// input.
void FileProvider::ParseProtocol(const QString& reference, QString& protocol, QString& rest)
{
    protocol.clear();
    rest.clear();
    const int colon = reference.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        rest = reference;
        return;
    }
    protocol = reference.left(colon);
    rest = reference.mid(colon + 1);
}

// "script/img/a.png" gives the host "script" and the path "img/a.png"; "/a.png" gives an empty
// host, which rootOf turns into the default one.
void FileProvider::ParseHost(const QString& rest, QString& host, QString& path)
{
    host.clear();
    path.clear();
    const int slash = rest.indexOf(QLatin1Char('/'));
    if (slash < 0) {
        host = rest;
        return;
    }
    host = rest.left(slash);
    path = rest.mid(slash + 1);
}

// An unknown host and one registered with an empty root both give an empty text, which callers
// treat as an error.
QString FileProvider::rootOf(const QString& host) const
{
    return hosts.value(host.isEmpty() ? defaultHost : host);
}

void FileProvider::ClearCache()
{
    cache.clear();
}

// The key is the reference as written, so two spellings of one file are stored separately. Buffers
// already handed out keep their bytes when the cache is cleared.
QIODevice* FileProvider::newBuffer(const QString& reference, const QByteArray& bytes)
{
    const auto it = cache.insert(reference, bytes);
    auto* buffer = new QBuffer(this);
    // Shares the cached bytes; a caller writing to it changes only its copy.
    buffer->setData(it.value());
    return buffer;
}

bool FileProvider::readLocalFile(const QString& fileName, QByteArray& out, QString& reason)
{
    out.clear();
    const QFileInfo info(fileName);
    // A pipe or a device would block or never end.
    if (!info.isFile()) {
        reason = tr("Not a regular file");
        return false;
    }
    if (info.size() > MaxFileSize) {
        reason = tr("File too large");
        return false;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
        return false;
    }
    if (file.isSequential()) {
        reason = tr("Not a regular file");
        return false;
    }
    // The file may have grown since its size was checked. Asking for one byte more than the limit,
    // 52428801 in all, shows this without reading the rest.
    out = file.read(MaxFileSize + 1);
    if (out.size() > MaxFileSize) {
        out.clear();
        reason = tr("File too large");
        return false;
    }
    return true;
}

bool FileProvider::ReadFileDevice(const QString& host, const QString& path, QByteArray& out)
{
    out.clear();
    const QString root = rootOf(host);
    if (root.isEmpty()) {
        lastError = tr("Host not found or host's path empty");
        return false;
    }
    // A root may itself be a "documents:" reference: with the root "documents:logo" and the path
    // "a.png" the provider is asked for "logo/a.png". No folder check applies, as no local file is
    // opened here.
    const QString documentsPrefix = PROTOCOL_DOCUMENTS() + QLatin1Char(':');
    if (root.startsWith(documentsPrefix)) {
        IProtocolProvider* provider = protocols.value(PROTOCOL_DOCUMENTS());
        if (!provider) {
            lastError = tr("Protocol '%1' not enabled").arg(PROTOCOL_DOCUMENTS());
            return false;
        }
        if (!provider->ReadDataDevice(
                root.mid(documentsPrefix.size()) + QLatin1Char('/') + path, out)) {
            lastError = provider->ErrorString();
            return false;
        }
        return true;
    }
    const QString fileName = root + QLatin1Char('/') + path;
    // Tested before access, which also fails for a missing file and would report it as denied.
    if (!QFileInfo::exists(fileName)) {
        lastError = tr("File not found");
        return false;
    }
    if (!IsLocaleFileAccessAllowed(fileName)) {
        lastError = tr("Access denied");
        return false;
    }
    QString reason;
    if (!readLocalFile(fileName, out, reason)) {
        lastError = tr("File open error '%1'").arg(reason);
        return false;
    }
    return true;
}

QIODevice* FileProvider::GetDevice(const QString& reference)
{
    lastError.clear();
    const auto cached = cache.constFind(reference);
    if (cached != cache.constEnd()) {
        auto* buffer = new QBuffer(this);
        buffer->setData(cached.value());
        return buffer;
    }
    QByteArray bytes;
    // Must precede the protocol split: on Windows the colon of "C:/a.png" would otherwise make "C"
    // a protocol.
    if (!QDir::isRelativePath(reference)) {
        if (!QFileInfo::exists(reference)) {
            lastError = tr("File not found '%1'").arg(reference);
            return nullptr;
        }
        if (!IsLocaleFileAccessAllowed(reference)) {
            lastError = tr("Access denied '%1'").arg(reference);
            return nullptr;
        }
        QString reason;
        if (!readLocalFile(reference, bytes, reason)) {
            lastError = tr("File open error '%1', %2").arg(reference, reason);
            return nullptr;
        }
        return newBuffer(reference, bytes);
    }

    QString protocol;
    QString rest;
    ParseProtocol(reference, protocol, rest);
    if (protocol == PROTOCOL_FILE()) {
        QString host;
        QString path;
        ParseHost(rest, host, path);
        if (!ReadFileDevice(host, path, bytes)) {
            // The old lastError is read into the new text before being replaced. One arg() call
            // fills both places, so a "%2" inside the reference is not taken for a marker.
            lastError = tr("Error reading device '%1', %2").arg(reference, lastError);
            return nullptr;
        }
        return newBuffer(reference, bytes);
    }
    if (protocols.contains(protocol)) {
        IProtocolProvider* provider = protocols.value(protocol);
        if (!provider) {
            lastError = tr("Protocol '%1' not enabled").arg(protocol);
            return nullptr;
        }
        if (!provider->ReadDataDevice(rest, bytes)) {
            lastError = tr("Error reading device '%1', %2").arg(reference, provider->ErrorString());
            return nullptr;
        }
        return newBuffer(reference, bytes);
    }
    if (!protocol.isEmpty()) {
        lastError = tr("Protocol unknown '%1'").arg(reference);
        return nullptr;
    }
    // An empty reference also ends here; it names the root folder itself and is refused as not a
    // regular file.
    if (!ReadFileDevice(defaultHost, rest, bytes))
        return nullptr;
    return newBuffer(reference, bytes);
}

// A base applies only to a reference without a protocol. An empty result means failure; lastError
// is not cleared on success.
QString FileProvider::ToLocalFile(const QString& reference, const QString& base)
{
    if (!reference.isEmpty() && !QDir::isRelativePath(reference))
        return QFileInfo(reference).absoluteFilePath();
    QString protocol;
    QString rest;
    ParseProtocol(reference, protocol, rest);
    if (protocol.isEmpty() && !base.isEmpty()) {
        // The base "file:script" with "img/a.png" becomes "file:script/img/a.png"; the base "file"
        // with "script/a.png" becomes "file:script/a.png".
        const QString joined = base.contains(QLatin1Char(':'))
            ? base + QLatin1Char('/') + reference
            : base + QLatin1Char(':') + reference;
        ParseProtocol(joined, protocol, rest);
    }
    if (protocol == PROTOCOL_FILE()) {
        QString host;
        QString path;
        ParseHost(rest, host, path);
        const QString root = rootOf(host);
        if (root.isEmpty()) {
            lastError = tr("Host not found or host's path empty");
            return QString();
        }
        return path.isEmpty() ? root : root + QLatin1Char('/') + path;
    }
    if (protocol == PROTOCOL_DOCUMENTS()) {
        lastError = tr("Not a local file");
        return QString();
    }
    if (!protocol.isEmpty()) {
        lastError = tr("Protocol unknown '%1'").arg(reference);
        return QString();
    }
    const QString root = rootOf(QString());
    if (root.isEmpty()) {
        lastError = tr("Host not found or host's path empty");
        return QString();
    }
    return rest.isEmpty() ? root : root + QLatin1Char('/') + rest;
}

// The first comma ends the header, so later commas are data: "text/plain;base64,SGk=" yields "Hi"
// and "text/plain,a%20b" yields "a b".
bool ProtocolDataProvider::ReadDataDevice(const QString& rest, QByteArray& out)
{
    out.clear();
    const int comma = rest.indexOf(QLatin1Char(','));
    if (comma < 0) {
        lastError = tr("Invalid data url scheme");
        return false;
    }
    const QByteArray payload = rest.mid(comma + 1).toLatin1();
    // Both decodings are lenient: line breaks in base64 are skipped, and a
    // '%' too near the end to start an escape stays as it is.
    if (rest.left(comma).contains(QLatin1String(";base64"))) {
        out = QByteArray::fromBase64(payload);
        return true;
    }
    // The decoder would turn a '%' before two characters that are not
    // hexadecimal digits into a made-up byte.
    for (int i = payload.indexOf('%'); i >= 0 && i + 2 < payload.size();
         i = payload.indexOf('%', i + 1)) {
        // "a%zz" is refused here. The casts matter because isxdigit is undefined for negative
        // values, which bytes above 127 are where char is signed.
        if (!isxdigit(uchar(payload.at(i + 1))) || !isxdigit(uchar(payload.at(i + 2)))) {
            lastError = tr("Invalid escape in data url");
            return false;
        }
    }
    out = QByteArray::fromPercentEncoding(payload, '%');
    return true;
}

QString ProtocolDataProvider::ToLocalFile(const QString&)
{
    lastError = tr("Not a local file");
    return QString();
}
