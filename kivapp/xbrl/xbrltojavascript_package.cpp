#include "kivapp/xbrl/xbrltojavascript.h"

#include "base/export/exporttarget.h"
#include "base/files/tipofile.h"
#include "kivapp/xbrl/xbrlxml.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Apostrophes too: the resource file quotes its attributes with them.
QString xmlEscaped(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '\'':
            out += QLatin1String("&apos;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The Unix mode bits of Qt's permissions ("User" stands for the owner here).
mode_t unixMode(QFileDevice::Permissions permissions)
{
    mode_t mode = 0;
    const std::pair<QFileDevice::Permission, mode_t> bits[] = { { QFileDevice::ReadOwner, S_IRUSR },
        { QFileDevice::WriteOwner, S_IWUSR }, { QFileDevice::ExeOwner, S_IXUSR },
        { QFileDevice::ReadGroup, S_IRGRP }, { QFileDevice::WriteGroup, S_IWGRP },
        { QFileDevice::ExeGroup, S_IXGRP }, { QFileDevice::ReadOther, S_IROTH },
        { QFileDevice::WriteOther, S_IWOTH }, { QFileDevice::ExeOther, S_IXOTH } };
    for (const auto& bit : bits)
        if (permissions.testFlag(bit.first))
            mode |= bit.second;
    return mode;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

bool sameBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.size() == bytes.size() && file.open(QIODevice::ReadOnly) && file.readAll() == bytes;
}

bool samePath(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

} // namespace

QString XbrlToJavascript::writeGenerated(
    const QString& path, const QByteArray& bytes, const QFileDevice::Permissions* original)
{
    const QFileInfo target(path);
    const bool link = target.isSymLink();
    if ((link || (target.exists() && !target.isDir())) && sameBytes(path, bytes))
        return QString();
    const auto failed = [&path](int error) -> QString {
        return QStringLiteral("[") + path + QStringLiteral("] ") + qt_error_string(error);
    };

    // A new file beside the name, renamed over it: a rename replaces a link,
    // never what the link names.
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        QString name = path + QLatin1Char('.');
        for (int i = 0; i < 6; ++i)
            name += QLatin1Char(letters[QRandomGenerator::global()->bounded(62)]);
        temporary = QFile::encodeName(name);
        fd = ::open(
            temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return failed(errno);
    // The user's default permissions, or those of the file replaced; a copy
    // gets none its original lacks.
    struct stat mode
    {
    };
    struct stat replaced
    {
    };
    int error = ::fstat(fd, &mode) == 0 ? 0 : errno;
    if (!link && ::lstat(QFile::encodeName(path).constData(), &replaced) == 0
        && S_ISREG(replaced.st_mode))
        mode.st_mode = replaced.st_mode;
    mode_t wanted = mode.st_mode & 0777;
    if (original)
        wanted &= unixMode(*original);
    if (error == 0 && ::fchmod(fd, wanted) != 0)
        error = errno;
    if (error == 0 && !writeAll(fd, bytes))
        error = errno;
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0)
        error = errno;
    if (error == 0)
        return QString();
    ::unlink(temporary.constData());
    return failed(error);
}

void XbrlToJavascript::SaveScript(const QString& path, const QString& script)
{
    const QString failure = writeGenerated(path, script.toUtf8());
    if (!failure.isNull())
        addError(failure);
}

bool XbrlToJavascript::CopyUiFiles(QString& scriptPath)
{
    QStringList names;
    for (const QString& name :
        GetValuesFromTabScriptParam(QStringLiteral("UI_FILE"), QString(), QString()))
        if (!name.isEmpty())
            names.append(name);
    if (names.isEmpty())
        return true;
    QString folder = TipoFile::EstraiPath(scriptPath);
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QString base = TipoFile::EstraiFileName(scriptPath, true);
    const QString qrcPath = folder + base + QStringLiteral(".qrc");
    const QString batchPath = folder + QStringLiteral("qrc_compile.bat");

    QString qrc = QStringLiteral("<!DOCTYPE RCC><RCC version='1.0'>\n<qresource>\n");
    qrc += Tab(1) + QStringLiteral("<file alias='main.js'>") + xmlEscaped(scriptPath)
        + QStringLiteral("</file>\n");
    for (const QString& name : qAsConst(names)) {
        const QString source = absoluteName(name);
        const QString fileName = TipoFile::EstraiFileName(source, false);
        const QString copy = folder + fileName;
        // A source that exists but is no file is listed; its copy fails.
        if (!QFileInfo::exists(source)) {
            addError(QStringLiteral("UI file [") + source + QStringLiteral("] does not exist."));
            continue;
        }
        if (!mayRead(source)) {
            addError(QStringLiteral("UI file [") + source
                + QStringLiteral("] lies outside the statement's folder and was not copied."));
            continue;
        }
        if (!samePath(source, copy)) {
            // The statement names the copy, not the user: a book there is
            // refused before any question to replace it.
            if (!ExportTarget::Accepts(copy, document()))
                continue;
            QFile in(source);
            const bool readable = QFileInfo(source).isFile() && in.size() <= XbrlXml::MaxBytes
                && in.open(QIODevice::ReadOnly);
            const QByteArray bytes = readable ? in.readAll() : QByteArray();
            const QFileInfo target(copy);
            const bool occupied = (target.exists() || target.isSymLink()) && !target.isDir();
            // The same bytes already there replace nothing.
            if (occupied && !(readable && sameBytes(copy, bytes))) {
                if (!mayReplace(copy)) {
                    addError(QStringLiteral("UI file [") + copy
                        + QStringLiteral("] is already in the script's folder and was kept; ")
                        + source + QStringLiteral(" was not copied."));
                    continue;
                }
                // Agreed: the earlier file goes first, so that a failed copy
                // leaves no stale file for the entry to name.
                QFile::remove(copy);
            }
            const QFileDevice::Permissions original = QFileInfo(source).permissions();
            // A failed copy keeps its entry and says nothing, as the batch
            // reports a file it cannot find.
            if (readable && !QFileInfo::exists(copy))
                writeGenerated(copy, bytes, &original);
        }
        qrc += Tab(1) + QStringLiteral("<file alias='") + xmlEscaped(fileName)
            + QStringLiteral("'>") + xmlEscaped(copy) + QStringLiteral("</file>\n");
    }
    qrc += QStringLiteral("</qresource>\n</RCC>\n");
    // The resource list and the batch take names of their own beside the
    // script, which a book may bear.
    if (ExportTarget::Accepts(qrcPath, document())) {
        const QString failure = writeGenerated(qrcPath, qrc.toUtf8());
        if (!failure.isNull())
            addError(failure);
    }

    // The paths are quoted for the command line; one that a quote or a line
    // break would break out of gets no batch at all.
    const QString output = base + QStringLiteral(".rcc");
    for (const QString& path : { qrcPath, output }) {
        if (path.contains(QLatin1Char('"')) || path.contains(QLatin1Char('\n'))
            || path.contains(QLatin1Char('\r'))) {
            addError(QStringLiteral("[") + batchPath
                + QStringLiteral("] not written: the path holds a quote or a line break: ") + path);
            return true;
        }
    }
    const QString batch = QStringLiteral("#batch for compiling qrc files\nrcc -binary \"") + qrcPath
        + QStringLiteral("\" -o \"") + output + QStringLiteral("\"\n");
    if (!ExportTarget::Accepts(batchPath, document()))
        return true;
    const QString failure = writeGenerated(batchPath, batch.toUtf8());
    if (!failure.isNull())
        addError(failure);
    return true;
}
