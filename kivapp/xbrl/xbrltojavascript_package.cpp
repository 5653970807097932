#include "kivapp/xbrl/xbrltojavascript.h"

#include "base/files/tipofile.h"
#include "kivapp/xbrl/xbrlxml.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

// Replaces the file whole or leaves it as it was; null on success. A copy
// gets no permission its original lacks: a private file stays private.
QString saveWhole(const QString& path, const QByteArray& bytes,
    const QFileDevice::Permissions* original = nullptr)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // The new file starts with the user's default permissions, or those of
    // the file it replaces.
    if (original && !file.setPermissions(file.permissions() & *original))
        return file.errorString();
    if (file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return QString();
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
            if (readable && !QFileInfo::exists(copy))
                saveWhole(copy, bytes, &original);
        }
        qrc += Tab(1) + QStringLiteral("<file alias='") + xmlEscaped(fileName)
            + QStringLiteral("'>") + xmlEscaped(copy) + QStringLiteral("</file>\n");
    }
    qrc += QStringLiteral("</qresource>\n</RCC>\n");
    QString failure = saveWhole(qrcPath, qrc.toUtf8());
    if (!failure.isNull())
        addError(QStringLiteral("[") + qrcPath + QStringLiteral("] ") + failure);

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
    failure = saveWhole(batchPath, batch.toUtf8());
    if (!failure.isNull())
        addError(QStringLiteral("[") + batchPath + QStringLiteral("] ") + failure);
    return true;
}
