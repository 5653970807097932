/*
 * Loads a script add-on from a file or a resource package, reads its settings from comment lines
 * in its text and runs it in an engine made for that run. The constructor fills scriptText or
 * error and, for a package, takes a counted mount. The Get methods search scriptText anew at each
 * call, so they follow the text without a parsed copy. Esegui wraps runOnLegacyEngine, which
 * evaluates the libraries, then the script, then exec(inData), whose result becomes
 * context.outData. Failures are left in error for GetErrorMsg.
 */
#include "kivapp/filtri/scriptobjects/scriptfilter.h"

#include "base/files/tipofile.h"
#include "base/services/cprogrversion.h"
#include "base/services/cprogrversionnum.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "base/services/waittoolpauser.h"
#include "kivapp/filtri/fileaccess/fileproviderkivara.h"
#include "kivapp/filtri/scriptmsg.h"
#include "kivapp/filtri/scriptobjects/document.h"
#include "kivapp/filtri/scriptobjects/kivara.h"
#include "system/hashcalcola.h"
#include "system/interrompiscriptengine.h"
#include "system/langmodule.h"
#include "system/languagedll.h"
#include "system/scriptmemoryguard.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QMutex>
#include <QMutexLocker>
#include <QPair>
#include <QPointer>
#include <QRegExp>
#include <QResource>
#include <QScriptEngine>
#include <QSet>
#include <QTextCodec>
#include <QTextStream>
#include <QThread>
#include <QVector>
#include <QtEndian>

#include <zlib.h>

const QString& ScriptFilter::CHANGE_SETTINGS_FUNCTION()
{
    static const QString name = QStringLiteral("settingsDialog");
    return name;
}

const QString& ScriptFilter::REPORT_CUSTOMERS_MAIN_FUNCTION()
{
    static const QString name = QStringLiteral("printDocument");
    return name;
}

namespace {

// How many add-on objects hold each package mounted at each root: the first
// mounts it, the last unmounts it, so copies share one registration. The
// HTTP server's request threads open add-ons too.
QHash<QPair<QString, QString>, int>& mountCounts()
{
    static QHash<QPair<QString, QString>, int> counts;
    return counts;
}

QMutex& mountLock()
{
    static QMutex lock;
    return lock;
}

bool mountPackage(const QString& package, const QString& root)
{
    // The lock is held through check and registration, so two threads cannot both find a count of
    // zero and register the package twice. IsValidResourcePackage runs under it and must not take
    // it again.
    const QMutexLocker locker(&mountLock());
    // operator[] adds a zero entry for a new key, so a failed mount has to remove it.
    int& count = mountCounts()[qMakePair(package, root)];
    if (count == 0) {
        if (!ScriptFilter::IsValidResourcePackage(package)
            || !QResource::registerResource(package, root)) {
            mountCounts().remove(qMakePair(package, root));
            return false;
        }
    }
    ++count;
    return true;
}

void unmountPackage(const QString& package, const QString& root)
{
    const QMutexLocker locker(&mountLock());
    auto it = mountCounts().find(qMakePair(package, root));
    if (it == mountCounts().end())
        return;
    // A filter and its copy hold a count of 2: the first release leaves 1 and the package mounted,
    // the second reaches 0 and unregisters it. The entry goes too, so a later mount checks the
    // file again.
    if (--it.value() == 0) {
        QResource::unregisterResource(package, root);
        mountCounts().erase(it);
    }
}

// The refusal of a run off the main thread, translated in the filter's own
// context.
class OffMainThreadText : public TextDef
{
public:
    OffMainThreadText()
        : TextDef("ScriptFilter", -1)
    {
        setRow("NOT_MAIN_THREAD", "Add-ons run only on the main thread of the program.", nullptr,
            true);
    }
};

// The attribute name goes into the pattern as written (a "." matches any
// character; an invalid expression finds nothing). Groups of the name come
// before the value's, so the value is the last capture.
QRegExp attributePattern(const char* form, const QString& name)
{
    return QRegExp(QString::fromLatin1(form).arg(name), Qt::CaseSensitive, QRegExp::RegExp2);
}

QString capturedValue(const QRegExp& pattern)
{
    return pattern.cap(pattern.captureCount()).trimmed();
}

QString languageCode()
{
    // The active language module decides, the default locale only without one. "de_CH" gives "de".
    const LangModule* module = LanguageDll::GetInstance()->GetActiveLanguageModule();
    const QString name = module ? module->Locale().name() : QLocale().name();
    return name.left(2);
}

quint32 be32(const QByteArray& bytes, qint64 at)
{
    // Nothing is checked here: the caller must already know that four bytes lie at this offset.
    return qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(bytes.constData() + at));
}

quint16 be16(const QByteArray& bytes, qint64 at)
{
    return qFromBigEndian<quint16>(reinterpret_cast<const uchar*>(bytes.constData() + at));
}

bool fits(qint64 size, qint64 at, qint64 length)
{
    // The length is compared with size - at, not added to at, so large values cannot overflow. In
    // 20 bytes, offset 16 with length 4 fits and length 5 does not; offset 20 with length 0 still
    // fits.
    return at >= 0 && length >= 0 && at <= size && length <= size - at;
}

// A name of one path step: not empty, not "." or "..", without "/" or NUL
// (UTF-16, big-endian, `length` units at `at`, already inside the file).
bool isEntryName(const QByteArray& bytes, qint64 at, qint64 length)
{
    if (length == 0)
        return false;
    // Three dots are an ordinary name, so only one or two units can count as dots only.
    bool dotsOnly = length <= 2;
    for (qint64 i = 0; i < length; ++i) {
        const quint16 unit = be16(bytes, at + 2 * i);
        if (unit == '/' || unit == 0)
            return false;
        dotsOnly = dotsOnly && unit == '.';
    }
    return !dotsOnly;
}

// The flags of a file node: how its data is compressed.
constexpr quint16 CompressedZlib = 0x01;
constexpr quint16 CompressedZstd = 0x04;

// A zlib entry (the inflated size in 4 bytes, then the stream) inflates to
// at most `limit` bytes; read in steps of one buffer, so a small entry that
// inflates to gigabytes costs one buffer and stops at the limit.
bool zlibInflatesWithin(const QByteArray& bytes, qint64 at, qint64 length, qint64 limit)
{
    // The size in front is only a cheap first refusal. The stream may yield more than it says, so
    // the inflated bytes are counted below as well.
    if (length < 4 || be32(bytes, at) > quint64(limit))
        return false;
    z_stream stream {};
    if (inflateInit(&stream) != Z_OK)
        return false;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData() + at + 4));
    stream.avail_in = uInt(length - 4);
    QByteArray step(64 * 1024, Qt::Uninitialized);
    qint64 total = 0;
    int result = Z_OK;
    // Each round overwrites the same buffer; only the number of bytes is kept. The loop ends at
    // the end of the stream, on an error, past the limit or on input cut short, and inflateEnd
    // runs in each case.
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(step.data());
        stream.avail_out = uInt(step.size());
        result = inflate(&stream, Z_NO_FLUSH);
        total += step.size() - qint64(stream.avail_out);
        if (total > limit)
            break;
        // No input left and room to spare: the stream is cut short.
        if (result == Z_OK && stream.avail_in == 0 && stream.avail_out > 0)
            break;
    }
    inflateEnd(&stream);
    return result == Z_STREAM_END && total <= limit;
}

// A zstd entry is inflated into a buffer of the size its frame header
// declares: that size must be given and within `limit`.
bool zstdDeclaresWithin(const QByteArray& bytes, qint64 at, qint64 length, qint64 limit)
{
    if (length < 6 || qFromLittleEndian<quint32>(bytes.constData() + at) != 0xFD2FB528u)
        return false;
    const quint8 descriptor = quint8(bytes.at(int(at + 4)));
    const int sizeFlag = descriptor >> 6;
    const bool singleSegment = descriptor & 0x20;
    const int dictionary[] = { 0, 1, 2, 4 };
    const int sizeBytes[] = { singleSegment ? 1 : 0, 2, 4, 8 };
    // After the descriptor comes a window byte, absent in a single segment, then 0, 1, 2 or 4
    // bytes of dictionary id, then the size. Descriptor 0x60 has size flag 1, a single segment and
    // no dictionary, so its size is the 2 bytes at offset 5.
    const qint64 field = at + 5 + (singleSegment ? 0 : 1) + dictionary[descriptor & 0x03];
    const int n = sizeBytes[sizeFlag];
    // A frame need not state its size; without one there is nothing to compare with the limit.
    if (n == 0 || !fits(at + length, field, n))
        return false;
    quint64 declared = 0;
    // Little-endian, so read from the last byte down. Bytes 2C 01 give 0x012C = 300; the two-byte
    // form stores the size less 256, which makes 556.
    for (int i = n - 1; i >= 0; --i)
        declared = (declared << 8) | quint8(bytes.at(int(field + i)));
    if (n == 2)
        declared += 256;
    return declared <= quint64(limit);
}

// The name of a node as its raw UTF-16 units; empty when it does not fit.
QByteArray nodeName(const QByteArray& bytes, qint64 names, qint64 at)
{
    const qint64 size = bytes.size();
    // The node holds an offset into the name table. An entry there is a two-byte length in units,
    // four bytes not read here, then the units, hence the 6.
    const qint64 name = names + be32(bytes, at);
    if (!fits(size, name, 6))
        return QByteArray();
    const qint64 length = be16(bytes, name);
    if (!fits(size, name + 6, length * 2))
        return QByteArray();
    return bytes.mid(int(name + 6), int(length * 2));
}

} // namespace

// Walks the package's tree from node 0 and refuses the file at the first offset, size or name that
// does not hold. mountPackage calls it before a first registration, so a file that fails here is
// not registered.
bool ScriptFilter::IsValidResourcePackage(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (!info.isFile() || info.size() > MaxPackageSize || !TipoFile::IsQtResourceFile(fileName))
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Read by the size found, not the cap: a buffer of the cap for each
    // package made every library load slow. A file grown since is refused.
    const QByteArray bytes = file.read(info.size() + 1);
    const qint64 size = bytes.size();
    if (size < 20 || size > info.size())
        return false;
    const quint32 version = be32(bytes, 4);
    if (version < 1 || version > 3)
        return false;
    const qint64 header = version >= 3 ? 24 : 20;
    const qint64 tree = be32(bytes, 8);
    const qint64 data = be32(bytes, 12);
    const qint64 names = be32(bytes, 16);
    if (size < header || tree < header || data < header || names < header || tree > size
        || data > size || names > size)
        return false;
    const qint64 nodeSize = version >= 2 ? 22 : 14;
    // An upper bound, as names or data may follow the tree. With 22-byte nodes, a size of 400 and
    // a tree at 312, 88 bytes remain, so nodes 0 to 3 can be read whole.
    const qint64 nodeCount = (size - tree) / nodeSize;
    if (nodeCount < 1)
        return false;
    // Every node the resource system can reach, with its name and data,
    // must lie inside the file; children come after their folder, and each
    // node belongs to one folder: paths are walked by name, so a node shared
    // by folders is listed once per path to it (without end in a deep
    // chain), and an empty name, "." or ".." leads back into a folder.
    QVector<bool> claimed(int(nodeCount), false);
    // A work list in place of recursion, so a deep tree cannot exhaust the stack. A child is
    // claimed before it is added, so no node enters the list twice.
    QVector<qint64> pending { 0 };
    while (!pending.isEmpty()) {
        const qint64 node = pending.takeLast();
        if (node >= nodeCount)
            continue;
        const qint64 at = tree + node * nodeSize;
        if (node > 0) {
            const qint64 name = names + be32(bytes, at);
            if (!fits(size, name, 6))
                return false;
            const qint64 length = be16(bytes, name);
            if (!fits(size, name + 6, length * 2) || !isEntryName(bytes, name + 6, length))
                return false;
        }
        const quint16 flags = be16(bytes, at + 4);
        if (flags & 0x02) {
            const qint64 count = be32(bytes, at + 6);
            const qint64 first = be32(bytes, at + 10);
            // Children must have higher numbers than their folder, so no folder can contain itself
            // and the walk ends. With 4 nodes and 2 children, first may be at most 2.
            if (count > 0 && (first <= node || count > nodeCount || first > nodeCount - count))
                return false;
            // Two entries of one name in a folder: only one of them would
            // ever be found.
            QSet<QByteArray> seen;
            for (qint64 child = first; child < first + count; ++child) {
                if (claimed[int(child)])
                    return false;
                claimed[int(child)] = true;
                pending.append(child);
                const QByteArray name = nodeName(bytes, names, tree + child * nodeSize);
                // An empty result means a name that is empty or does not fit. It is passed over
                // here, since the child is refused when it is taken from pending.
                if (!name.isEmpty() && seen.contains(name))
                    return false;
                seen.insert(name);
            }
        } else {
            if (node == 0)
                return false;
            const qint64 entry = data + be32(bytes, at + 10);
            // An entry is a four-byte length and then that many bytes; the first test must pass
            // before the length can be read.
            if (!fits(size, entry, 4) || !fits(size, entry + 4, be32(bytes, entry)))
                return false;
            // A compressed entry is inflated whole when it is opened: one
            // larger than a script may be is refused before that.
            const qint64 stored = be32(bytes, entry);
            // This bounds the stored bytes of a compressed entry; the calls below bound what it
            // inflates to. An uncompressed entry is bounded here only by the file.
            if ((flags & (CompressedZlib | CompressedZstd)) && stored > MaxScriptSize)
                return false;
            if ((flags & CompressedZstd)
                && !zstdDeclaresWithin(bytes, entry + 4, stored, MaxScriptSize))
                return false;
            if ((flags & CompressedZlib) && !(flags & CompressedZstd)
                && !zlibInflatesWithin(bytes, entry + 4, stored, MaxScriptSize))
                return false;
        }
    }
    return true;
}

// Finds the script behind filePath, mounts its package if it has one and reads the text. Failures
// are left in error, not thrown, so the caller has to ask afterwards. resourceRegistered tells the
// destructor whether there is a mount to give back.
ScriptFilter::ScriptFilter(const QString& filePath)
    : path(filePath)
{
    const QFileInfo info(filePath);
    rootFolder = info.path();
    QString toRead = info.filePath();

    const QString rcc = QStringLiteral(".rcc");
    const QString sqpa = QLatin1Char('.') + CProgrVersion::GetFileExtentionApps();
    QString package;
    QString inside;
    // Splits the path into package and script: "/x/a.rcc" gives itself and "/main.js",
    // "/x/a.rcc/sub/b.js" gives "/x/a.rcc" and "/sub/b.js". Without a match package stays empty
    // and the file is read directly.
    if (filePath.endsWith(rcc)) {
        package = filePath;
        inside = QStringLiteral("/main.js");
    } else if (filePath.contains(rcc + QLatin1Char('/'))) {
        const int end = filePath.indexOf(rcc + QLatin1Char('/')) + rcc.size();
        package = filePath.left(end);
        inside = filePath.mid(end);
    } else if (filePath.endsWith(sqpa)) {
        // This extension does not prove a package: a file that is no resource file is read as
        // plain script text.
        if (TipoFile::IsQtResourceFile(filePath)) {
            package = filePath;
            inside = QStringLiteral("/main.js");
        }
    } else if (filePath.contains(sqpa + QLatin1Char('/'))) {
        const int end = filePath.indexOf(sqpa + QLatin1Char('/')) + sqpa.size();
        package = filePath.left(end);
        inside = filePath.mid(end);
    }

    if (!package.isEmpty()) {
        // The mount point is a hash of the package path, so the "/main.js" of two packages do not
        // meet under one root. The path is hashed as written: another spelling of it gets a mount
        // of its own.
        const QString root = QStringLiteral(":/scripts/")
            + HashCalcola::hashString(package, QCryptographicHash::Md5);
        rootFolder = root;
        toRead = root + inside;
        // A package that fails the checks stays unmounted: its script then
        // cannot be found.
        if (mountPackage(package, root)) {
            resourceRegistered = true;
            packageFile = package;
            mountRoot = root;
        }
    }

    const QFileInfo target(toRead);
    QFile file(toRead);
    if (!package.isEmpty() && !resourceRegistered) {
        error = ScriptMsg(ScriptMsg::ERROR_SCRIPT_FILE_NOT_FOUND).addArg(filePath);
        return;
    }
    // Only regular files: a pipe or a device would block or never end.
    if (!target.isFile() || !file.open(QIODevice::ReadOnly)) {
        error = ScriptMsg(ScriptMsg::ERROR_SCRIPT_FILE_NOT_FOUND).addArg(filePath);
        return;
    }
    if (file.isSequential() || file.size() > MaxScriptSize) {
        error = ScriptMsg(ScriptMsg::ERROR_SCRIPT_FILE_CANNOT_OPEN)
                    .addArg(filePath)
                    .addArg(QCoreApplication::translate("ScriptFilter", "File too large"));
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    QTextStream stream(bytes);
    // A byte order mark selects the UTF codec; without one the text is read as UTF-8.
    stream.setCodec(QTextCodec::codecForUtfText(bytes, QTextCodec::codecForName("UTF-8")));
    scriptText = stream.readAll();
    // The text is kept even without an id, so its other header values can still be read.
    if (!IsValid())
        error = ScriptMsg(ScriptMsg::ERROR_SCRIPT_ID_NOT_DEFINED);
}

// Takes the text as it stands: no file is read, no package mounted, and a missing id sets no
// error, though IsValid still returns false.
ScriptFilter::ScriptFilter(const QString& text, const QString& root)
    : scriptText(text)
    , rootFolder(root)
{
}

ScriptFilter::ScriptFilter(const ScriptFilter& other)
    : IFilter(other)
    , scriptText(other.scriptText)
    , path(other.path)
    , rootFolder(other.rootFolder)
    , uri(other.uri)
    , descrizioneDefault(other.descrizioneDefault)
    , debugging(other.debugging)
    , timeLimitRequired(other.timeLimitRequired)
    , error(other.error)
    , errorLine(other.errorLine)
{
    // The copy takes a hold of its own. While other keeps its mount the count is at least 1, so
    // this only raises it and the file is not checked again.
    if (other.resourceRegistered && mountPackage(other.packageFile, other.mountRoot)) {
        resourceRegistered = true;
        packageFile = other.packageFile;
        mountRoot = other.mountRoot;
    }
}

ScriptFilter& ScriptFilter::operator=(const ScriptFilter& other)
{
    if (this == &other)
        return *this;
    // Made before the old mount is released. If both objects hold one package, the count goes from
    // 2 to 3 and back to 2, so the package stays mounted throughout.
    ScriptFilter copy(other);
    if (resourceRegistered)
        unmountPackage(packageFile, mountRoot);
    scriptText = copy.scriptText;
    path = copy.path;
    rootFolder = copy.rootFolder;
    uri = copy.uri;
    descrizioneDefault = copy.descrizioneDefault;
    debugging = copy.debugging;
    timeLimitRequired = copy.timeLimitRequired;
    error = copy.error;
    errorLine = copy.errorLine;
    // The copy's mount passes to this object.
    resourceRegistered = copy.resourceRegistered;
    packageFile = copy.packageFile;
    mountRoot = copy.mountRoot;
    // Without this the destructor of copy would give back the mount this object has just taken
    // over.
    copy.resourceRegistered = false;
    return *this;
}

ScriptFilter::~ScriptFilter()
{
    if (resourceRegistered)
        unmountPackage(packageFile, mountRoot);
}

namespace {

ScriptFilter::DebuggerFactory& debuggerFactory()
{
    static ScriptFilter::DebuggerFactory factory;
    return factory;
}

} // namespace

// One factory serves the whole program. A debugging run goes on without a debugger while none is
// set.
void ScriptFilter::SetDebuggerFactory(DebuggerFactory factory)
{
    debuggerFactory() = std::move(factory);
}

void ScriptFilter::ClearError()
{
    error = TextDef();
    errorLine = -1;
}

void ScriptFilter::SetError(const TextDef& message, int line)
{
    error = message;
    errorLine = line;
}

// A script without an "api" value passes, as does one that asks for no more than the engine
// offers; otherwise the error names both versions.
bool ScriptFilter::CheckApiVersion(const QString& engineApiVersion)
{
    const QString wanted = GetApiVersion();
    if (wanted.isEmpty()
        || CProgrVersionNum(wanted).Compare(CProgrVersionNum(engineApiVersion)) <= 0)
        return true;
    SetError(
        ScriptMsg(ScriptMsg::ERROR_SCRIPT_API_VERSION).addArg(wanted).addArg(engineApiVersion));
    return false;
}

// A script reports its own failure by a result that starts with "@Error:". Of "@Error: no rows"
// the first 7 characters are cut and "no rows" goes into the error, while outData keeps the whole
// text.
bool ScriptFilter::SetResultText(FilterContext& context, const QString& text)
{
    context.outData = text;
    if (!text.startsWith(QLatin1String("@Error:")))
        return true;
    SetError(ScriptMsg(ScriptMsg::ERROR_SCRIPT_EXCEPTION).addArg(text.mid(7).trimmed()));
    return false;
}

// Evaluates a library, then those its own text names, depth first. The top-level code of a library
// therefore runs before that of its includes. The first failure ends the whole chain.
bool ScriptFilter::IncludeLibrary(IFileProvider* provider, const QString& fileName,
    const QString& relativeFolder, QStringList& included, const LibraryEvaluator& evaluate)
{
    if (!provider || !evaluate)
        return false;
    // An @includejs line without a name is passed over, not reported.
    if (fileName.isEmpty())
        return true;
    const QString path
        = relativeFolder.isEmpty() ? fileName : relativeFolder + QLatin1Char('/') + fileName;
    // Once per run: this also ends include cycles.
    if (included.contains(path))
        return true;
    included.append(path);
    const auto notFound = [&](const QString& reason) {
        SetError(ScriptMsg(ScriptMsg::ERROR_SCRIPT_FILE_NOT_FOUND)
                     .addArg(QStringLiteral("%1 (%2)").arg(path, reason)));
        return false;
    };
    QIODevice* device = provider->GetDevice(path);
    if (!device)
        return notFound(provider->ErrorString());
    if (!device->isOpen() && !device->open(QIODevice::ReadOnly))
        return notFound(device->errorString());
    QTextStream stream(device);
    stream.setCodec("UTF-8");
    const QString text = stream.readAll();
    // Empty where the library has no local file (an attachment of the book).
    const QString localFile = provider->ToLocalFile(path, QString());
    if (!evaluate(text, localFile)) {
        SetError(ScriptMsg(ScriptMsg::ERROR_SCRIPT_EXCEPTION)
                     .addArg(QStringLiteral("%1 (%2)").arg(path, provider->ErrorString())));
        return false;
    }
    // Names in a library are relative to its folder: "lib/a.js" makes the folder "lib", so its
    // "b.js" becomes "lib/b.js". A name without a slash keeps the folder of its includer.
    QString folder = relativeFolder;
    const int slash = fileName.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
        if (!folder.isEmpty())
            folder += QLatin1Char('/');
        folder += fileName.left(slash);
    }
    for (const QString& name : GetIncludedScripts(text)) {
        if (!IncludeLibrary(provider, name, folder, included, evaluate))
            return false;
    }
    return true;
}

bool ScriptFilter::IncludeScript(ScriptObjects::Kivara* root, IFileProvider* provider,
    const QString& fileName, const QString& relativeFolder, QStringList& included)
{
    if (!root)
        return false;
    return IncludeLibrary(provider, fileName, relativeFolder, included,
        [root](const QString& text, const QString& localFile) {
            return root->LoadJsLibrary(text, localFile);
        });
}

namespace {

// Input passes only through the progress service's filter while a script
// runs: clicks and keys are swallowed, Escape cancels.
class InputFilterScope
{
public:
    explicit InputFilterScope(QObject* filter)
        : m_filter(filter)
    {
        if (m_filter && QCoreApplication::instance())
            QCoreApplication::instance()->installEventFilter(m_filter);
    }
    ~InputFilterScope()
    {
        // A filter deleted while the script ran reads as null through the QPointer, and nothing is
        // left to remove.
        if (m_filter && QCoreApplication::instance())
            QCoreApplication::instance()->removeEventFilter(m_filter);
    }

private:
    QPointer<QObject> m_filter;
};

} // namespace

// ok is what the run returned; guarded tells whether it came to its end. If it did not, ok is
// disregarded, the output is cleared and the error is set here.
bool ScriptFilter::Esegui(FilterContext& context)
{
    bool ok = false;
    bool guarded = false;
    {
        // What the script took goes back to the system once its engine,
        // made and gone in the call, is gone; after an allocation failure
        // the engine is used no more.
        const ScriptMemoryGuard::Run memoryOfTheRun;
        guarded = RunScriptGuardedAgainstMemory([&]() { ok = runOnLegacyEngine(context); });
    }
    if (guarded)
        return ok;
    context.outData.clear();
    SetError(ScriptMsg(ScriptMsg::ERROR_SCRIPT_EXCEPTION)
                 .addArg(QCoreApplication::translate("ScriptFilter", "out of memory")));
    return false;
}

bool ScriptFilter::RefusedOffMainThread()
{
    // Add-ons touch documents and dialogs, which live on the main thread.
    const QCoreApplication* app = QCoreApplication::instance();
    // Without an application object there is no main thread to compare with, so the run is refused
    // as well.
    if (app && QThread::currentThread() == app->thread())
        return false;
    SetError(OffMainThreadText());
    return true;
}

// One complete run: checks, engine and guards, script objects, libraries, script, exec. A false
// return leaves its reason in error; outData is filled only by SetResultText at the end.
bool ScriptFilter::runOnLegacyEngine(FilterContext& context)
{
    ClearError();
    context.outData.clear();
    if (!CheckApiVersion(ScriptObjects::Kivara::getApiVersion()))
        return false;
    if (RefusedOffMainThread())
        return false;

    // Declared first and so destroyed last: objects below refer to it or to the watchdog. Keep
    // that order when adding one.
    QScriptEngine engine;
    // A debugging run gets -1, whatever the header or timeLimitRequired says.
    InterrompiScriptEngine watchdog(engine, debugging ? -1 : appliedTimeOut(GetTimeOut()));
    // Lets the engine process Qt events during evaluation, at intervals of 500 ms, so a cancel can
    // arrive while a long script runs.
    engine.setProcessEventsInterval(500);
    std::unique_ptr<QObject> debugger;
    if (debugging && debuggerFactory())
        debugger = debuggerFactory()(engine);

    WaitToolAccess progress(GetDescrizione(), 1);
    WaitTool* waitTool = progress.GetWaitTool();
    // The check at each statement also stops a run that takes more memory
    // than its bound.
    watchdog.InstallaControllo(waitTool ? 500 : 0);
    const ScriptMemoryGuard memory([&watchdog]() { watchdog.RichiediInterruzione(); });
    // A cancelled script gets 2000 ms to see its steps refused and end itself.
    if (waitTool) {
        QObject::connect(waitTool, &WaitTool::canceled, &watchdog,
            [&watchdog]() { watchdog.InterrompiRitardato(); });
    }
    const InputFilterScope inputFilter(waitTool);
    // Without a progress service nothing would hold back the user's input.
    if (!waitTool)
        watchdog.SetBloccaInput(true);
    std::unique_ptr<WaitToolPauser> pauser;
    if (debugging)
        pauser = std::make_unique<WaitToolPauser>();

    auto provider = std::make_shared<FileProviderKivara>(nullptr);
    provider->SetKivCartella(context.cartella);
    provider->SetScriptRootPath(GetRootFolder());

    auto* root = new ScriptObjects::Kivara(&engine);
    // The root object is filled before the first library is evaluated, as a library's top-level
    // code may already use the files or the document.
    root->SetFilter(this);
    root->SetScriptId(GetId(), GetFilterPath());
    root->SetFileProvider(provider);
    root->SetTestLogger(context.scriptTestLogger);
    if (ScriptObjects::Document* document = root->SetKivCartella(context.cartella)) {
        document->setCursor(context.cursorTable, context.cursorRow, context.cursorColumn);
        document->setSelection(context.selectionTop, context.selectionBottom);
    }

    // The cancel wins over a result that came in time.
    const auto failed = [&](const QScriptValue& result) {
        // Memory is asked first: its guard also stops the script through the watchdog, so the last
        // test would report that stop as a time-out.
        if (memory.Exceeded()) {
            SetError(ScriptMsg(ScriptMsg::ERROR_SCRIPT_EXCEPTION)
                         .addArg(QCoreApplication::translate("ScriptFilter", "out of memory")));
            return true;
        }
        // An abort from a check inside a function can leave the engine's own
        // time-out exception behind: the run was aborted, not failed.
        if (engine.hasUncaughtException() && !watchdog.IsInterrotto()) {
            SetError(ScriptMsg(ScriptMsg::ERROR_SCRIPT_EXCEPTION)
                         .addArg(engine.uncaughtException().toString()),
                engine.uncaughtExceptionLineNumber());
            return true;
        }
        // A cancel ends the script through the watchdog too, so it has to be asked before the
        // time-out.
        if (waitTool && waitTool->CancelPending()) {
            SetError(ScriptMsg(ScriptMsg::SCRIPT_ABORTED_BY_USER));
            return true;
        }
        // An aborted evaluation returns an invalid value, which counts as a stop by itself.
        if (!result.isValid() || watchdog.IsInterrotto()) {
            SetError(ScriptMsg(ScriptMsg::SCRIPT_ABORTED_BY_TIMEOUT));
            return true;
        }
        return false;
    };

    QStringList included;
    // Libraries go first, so the script's top-level code can use what they define. They share one
    // included list, so a library named twice is evaluated once.
    for (const QString& name : GetIncludedScripts(scriptText)) {
        // IncludeLibrary has set the error; failed() replaces it only when the watchdog stopped
        // the library.
        if (!IncludeScript(root, provider.get(), name, QString(), included)) {
            // A stopped library ends the run: its guard stops nothing twice.
            if (watchdog.IsInterrotto())
                failed(QScriptValue());
            return false;
        }
    }

    if (failed(engine.evaluate(scriptText, path, 1)))
        return false;
    QScriptValue global = engine.globalObject();
    if (!global.property(QStringLiteral("exec")).isFunction()) {
        SetError(ScriptMsg(ScriptMsg::ERROR_SCRIPT_EXEC_FUNCTION_NOT_FOUND));
        return false;
    }
    if (GetInputFormat() == INPUT_FORMAT_DOCUMENT) {
        ScriptObjects::Document* input = root->CreateDocument(context.inDocument);
        // QtOwnership keeps the engine from deleting the document object when the script value is
        // collected. Without a document inData is undefined.
        global.setProperty(QStringLiteral("inData"),
            input ? engine.newQObject(input, QScriptEngine::QtOwnership) : engine.undefinedValue());
    } else {
        global.setProperty(QStringLiteral("inData"), QScriptValue(context.inData));
    }
    // The call is itself script text, so inData must already be a global property of that name.
    const QScriptValue result = engine.evaluate(QStringLiteral("exec(inData)"), path, 1);
    if (failed(result))
        return false;
    return SetResultText(context, result.toString());
}

// Encodes by the header's output encoding; with none, or a name Qt does not know, the base class
// decides. No byte order mark is written, even for UTF-16.
QByteArray ScriptFilter::Codifica(const QString& text)
{
    const QString encoding = GetOuputEncoding();
    QTextCodec* codec
        = encoding.isEmpty() ? nullptr : QTextCodec::codecForName(encoding.toLocal8Bit());
    if (!codec)
        return IFilter::Codifica(text);
    QByteArray bytes;
    QTextStream stream(&bytes, QIODevice::WriteOnly);
    stream.setCodec(codec);
    stream.setGenerateByteOrderMark(false);
    stream << text;
    // The stream buffers its output: without the flush the returned bytes could lack the end of
    // the text.
    stream.flush();
    return bytes;
}

// The counterpart of Codifica, with the input encoding and the same fallback. QTextStream looks
// for a UTF-16 or UTF-32 byte order mark by default, and one it finds replaces the named codec.
QString ScriptFilter::Decodifica(QByteArray* bytes)
{
    if (!bytes)
        return QString();
    const QString encoding = GetInputEncoding();
    QTextCodec* codec
        = encoding.isEmpty() ? nullptr : QTextCodec::codecForName(encoding.toLocal8Bit());
    if (!codec)
        return IFilter::Decodifica(bytes);
    QTextStream stream(bytes, QIODevice::ReadOnly);
    stream.setCodec(codec);
    return stream.readAll();
}

// Looser than GetParamValue: a space can stand for "=" and the value may be empty. "// @doctype
// nodocument" counts as present, though GetParamValue finds no value in that line.
bool ScriptFilter::ExistsParam(const QString& name) const
{
    if (name.isEmpty())
        return false;
    QRegExp pattern = attributePattern("// *@%1[ =]+([^\n\r]*)", name);
    return pattern.indexIn(scriptText) >= 0;
}

// The first match in the whole script text counts, not only in its top lines. "// @timeout = 5000
// " gives "5000"; no match and a blank value both give an empty text.
QString ScriptFilter::GetParamValue(const QString& name) const
{
    if (name.isEmpty())
        return QString();
    QRegExp pattern = attributePattern("// *@%1 *= *([^\n\r]+)", name);
    if (pattern.indexIn(scriptText) < 0)
        return QString();
    return capturedValue(pattern);
}

QStringList ScriptFilter::GetParamValues(const QString& name) const
{
    QStringList values;
    if (name.isEmpty())
        return values;
    QRegExp pattern = attributePattern("// *@%1[ =]+([^\n\r]*)", name);
    int at = 0;
    while ((at = pattern.indexIn(scriptText, at)) >= 0) {
        values << capturedValue(pattern);
        // Moves on by at least one character, so the loop advances even after an empty match.
        at += qMax(1, pattern.matchedLength());
    }
    return values;
}

// With the language "de", "description" is looked up as "description.de" first. A blank translated
// line also falls back to the plain name.
QString ScriptFilter::GetParamLocaleValue(const QString& name) const
{
    const QString localized = GetParamValue(name + QLatin1Char('.') + languageCode());
    return localized.isEmpty() ? GetParamValue(name) : localized;
}

// Takes the text as an argument because it serves libraries as well as the script. Duplicates and
// empty names are returned too; IncludeLibrary passes over them.
QStringList ScriptFilter::GetIncludedScripts(const QString& text)
{
    QStringList values;
    QRegExp pattern(
        QStringLiteral("// *@includejs[ =]+([^\n\r]*)"), Qt::CaseSensitive, QRegExp::RegExp2);
    int at = 0;
    while ((at = pattern.indexIn(text, at)) >= 0) {
        values << pattern.cap(1).trimmed();
        at += qMax(1, pattern.matchedLength());
    }
    return values;
}

QString ScriptFilter::GetErrorMsg() const
{
    QString text = error;
    if (errorLine < 0 || text.isEmpty())
        return text;
    // "Bad value" becomes "Bad value;" before the line text is added, while a message ending in
    // "." or ";" is left as it is.
    if (!text.endsWith(QLatin1Char('.')) && !text.endsWith(QLatin1Char(';')))
        text += QLatin1Char(';');
    return text + QLatin1Char(' ') + QString(ScriptText(ScriptText::LINE_NUMBER).addArg(errorLine));
}

QString ScriptFilter::GetId() const
{
    return GetParamValue(QStringLiteral("id"));
}

bool ScriptFilter::IsValid() const
{
    return !GetId().isEmpty();
}

QString ScriptFilter::GetApiVersion() const
{
    return GetParamValue(QStringLiteral("api"));
}

QString ScriptFilter::GetPubDate() const
{
    return GetParamValue(QStringLiteral("pubdate"));
}

QString ScriptFilter::GetExportFileType() const
{
    return GetParamValue(QStringLiteral("exportfiletype"));
}

QString ScriptFilter::GetInputFilePath() const
{
    return GetParamValue(QStringLiteral("inputfilepath"));
}

QString ScriptFilter::GetDescrizione() const
{
    const QString text = GetParamLocaleValue(QStringLiteral("description"));
    return text.isEmpty() ? descrizioneDefault : text;
}

QString ScriptFilter::GetInputFileFilter() const
{
    return GetParamLocaleValue(QStringLiteral("inputfilefilter"));
}

QStringList ScriptFilter::GetDettagli() const
{
    const QDate date = QDate::fromString(GetPubDate(), QStringLiteral("yyyy-MM-dd"));
    return { QStringLiteral("Publication date: %1")
                 .arg(date.isValid() ? QLocale::system().toString(date, QLocale::ShortFormat)
                                     : QString()) };
}

QString ScriptFilter::GetExportFileName() const
{
    QString name = GetParamValue(QStringLiteral("exportfilename"));
    // The placeholder becomes the local time to the minute, so two names made within one minute
    // are equal.
    if (name.contains(QLatin1String("<Date>")))
        name.replace(QLatin1String("<Date>"),
            QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmm")));
    return name;
}

// A missing value means 2000; a text that is no number gives 0.
int ScriptFilter::GetTimeOut() const
{
    const QString value = GetParamValue(QStringLiteral("timeout"));
    return value.isEmpty() ? 2000 : value.toInt(nullptr, 10);
}

// With timeLimitRequired a header value of -1 becomes 2000, while 0 and 5000 pass unchanged.
int ScriptFilter::appliedTimeOut(int headerValue) const
{
    return timeLimitRequired && headerValue < 0 ? 2000 : headerValue;
}

// A missing task means an application command, an unrecognised one TASK_UNKNOWN. Names are
// compared exactly with TaskToString, so a new task must join this list before a header can name
// it.
IFilter::Task ScriptFilter::GetTask() const
{
    const QString value = GetParamValue(QStringLiteral("task"));
    if (value.isEmpty())
        return TASK_APP_COMMAND;
    static const Task recognised[] = { TASK_IMPORT_ROWS, TASK_IMPORT_TRANSACTIONS,
        TASK_IMPORT_ACCOUNTS, TASK_IMPORT_CATEGORIES, TASK_IMPORT_EXCHANGERATES,
        TASK_IMPORT_VATCODES, TASK_EXPORT_FILE, TASK_EXPORT_ROWS, TASK_EXPORT_TRANSACTIONS,
        TASK_REPORT_GENERAL, TASK_REPORT_CUSTOMER_INVOICE, TASK_REPORT_CUSTOMER_STATEMENT,
        TASK_REPORT_CUSTOMER_REMINDER, TASK_APP_COMMAND };
    for (const Task task : recognised) {
        if (value == TaskToString(task))
            return task;
    }
    return TASK_UNKNOWN;
}

// runOnLegacyEngine relies on this choice: the program's own extension makes inData a document
// object, other values and a missing one make it a text.
IFilter::InputFormat ScriptFilter::GetInputFormat() const
{
    return GetParamValue(QStringLiteral("inputformat")) == CProgrVersion::GetFileExtention()
        ? INPUT_FORMAT_DOCUMENT
        : INPUT_FORMAT_TEXT;
}

// Missing and unknown differ: the first gets the default format, the second OUTPUT_FORMAT_NONE.
IFilter::OutputFormat ScriptFilter::GetOutputFormat() const
{
    const QString value = GetParamValue(QStringLiteral("outputformat"));
    if (value.isEmpty() || value == QLatin1String("tablewithheaders"))
        return OUTPUT_FORMAT_TABLE_HEADERS;
    if (value == QLatin1String("transactions.simple"))
        return OUTPUT_FORMAT_TRANSACTION_SIMPLE;
    return OUTPUT_FORMAT_NONE;
}

IFilter::InputSource ScriptFilter::GetInputDataSource() const
{
    const QString value = GetParamValue(QStringLiteral("inputdatasource"));
    if (value.isEmpty() || value == QLatin1String("openfiledialog"))
        return INPUT_SOURCE_OPEN_FILE_DIALOG;
    if (value == QLatin1String("fixedfilepath"))
        return INPUT_SOURCE_FIXED_FILE_PATH;
    return INPUT_SOURCE_NONE;
}

// "inputencoding" goes before the shared "encoding", and both are looked up in the user's language
// first.
QString ScriptFilter::GetInputEncoding() const
{
    const QString value = GetParamLocaleValue(QStringLiteral("inputencoding"));
    return value.isEmpty() ? GetParamLocaleValue(QStringLiteral("encoding")) : value;
}

QString ScriptFilter::GetOuputEncoding() const
{
    const QString value = GetParamLocaleValue(QStringLiteral("outputencoding"));
    return value.isEmpty() ? GetParamLocaleValue(QStringLiteral("encoding")) : value;
}

// Reads pairs of group and number separated by ";". "100.110;130.*" gives 100/110 and 130/0, as a
// wildcard or missing number becomes 0. "*.*" drops the pairs already read, and DOCTYPE_LIST with
// an empty list is its result.
int ScriptFilter::GetDocType(QList<CartellaAppDes>& types)
{
    types.clear();
    if (!ExistsParam(QStringLiteral("doctype")))
        return DOCTYPE_NOT_DEFINED;
    const QString value = GetParamValue(QStringLiteral("doctype"));
    if (value == QLatin1String("nodocument"))
        return DOCTYPE_NO_DOCUMENT;
    for (const QString& part : value.split(QLatin1Char(';'))) {
        if (part.isEmpty())
            continue;
        const QStringList pieces = part.split(QLatin1Char('.'));
        QString group = pieces.value(0);
        QString number = pieces.value(1);
        if (group == QLatin1String("*"))
            group.clear();
        if (number == QLatin1String("*"))
            number.clear();
        if (group.isEmpty() && number.isEmpty()) {
            // Any document type.
            types.clear();
            break;
        }
        types.append(CartellaAppDes(group.toInt(), number.toInt(), 100));
    }
    return DOCTYPE_LIST;
}

QSet<QString> ScriptFilter::GetDocProperties() const
{
    const QStringList parts
        = GetParamValue(QStringLiteral("docproperties")).split(QLatin1Char(';'));
    // split() keeps empty parts, so without the parameter the set holds one empty text and its
    // size is not 0. Parts are not trimmed.
    return QSet<QString>(parts.begin(), parts.end());
}
