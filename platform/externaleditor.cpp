#include "platform/externaleditor.h"

#include "platform/appvisualisation.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

// Desktop entries and mimeapps.list files are a few kilobytes; anything
// larger is not one.
constexpr qint64 kMaxEntrySize = 256 * 1024;

const QLatin1String kDesktopSuffix(".desktop");

// The keys of one group of a desktop-entry style file; the first of a
// repeated key counts, translated keys ("Name[de]") are left out.
QHash<QString, QString> readGroup(const QString& path, const QByteArray& group)
{
    QHash<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxEntrySize)
        return keys;
    const QList<QByteArray> lines = file.read(kMaxEntrySize).split('\n');
    bool inGroup = false;
    for (const QByteArray& rawLine : lines) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith('[')) {
            inGroup = line == '[' + group + ']';
            continue;
        }
        const int equals = line.indexOf('=');
        if (!inGroup || equals <= 0 || line.startsWith('#'))
            continue;
        const QString key = QString::fromUtf8(line.left(equals).trimmed());
        if (!key.contains(QLatin1Char('[')) && !keys.contains(key))
            keys.insert(key, QString::fromUtf8(line.mid(equals + 1).trimmed()));
    }
    return keys;
}

// The escapes every string value may hold: \s \n \t \r and \\.
QString unescapeValue(const QString& value)
{
    QString result;
    result.reserve(value.size());
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            result += c;
            continue;
        }
        const QChar next = value.at(++i);
        switch (next.unicode()) {
        case 's':
            result += QLatin1Char(' ');
            break;
        case 'n':
            result += QLatin1Char('\n');
            break;
        case 't':
            result += QLatin1Char('\t');
            break;
        case 'r':
            result += QLatin1Char('\r');
            break;
        case '\\':
            result += QLatin1Char('\\');
            break;
        default:
            result += c;
            result += next;
        }
    }
    return result;
}

// A list value ("image/png;image/jpeg;").
QStringList listValue(const QString& value)
{
    return value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

struct DesktopEntry
{
    QString path;
    QHash<QString, QString> keys;

    bool installed() const
    {
        return !path.isEmpty() && keys.value(QStringLiteral("Hidden")) != QLatin1String("true");
    }
};

// An id names an entry inside the applications folders, never a path.
QString entryFileName(const QString& id)
{
    if (id.isEmpty() || id.contains(QLatin1Char('/')) || id.startsWith(QLatin1Char('.')))
        return QString();
    return id.endsWith(kDesktopSuffix) ? id : id + kDesktopSuffix;
}

// The entry that counts for an id: the one of the first folder holding it, so
// a user's entry (even a hidden one) replaces the system's.
DesktopEntry findEntry(const QString& id)
{
    DesktopEntry entry;
    const QString fileName = entryFileName(id);
    if (fileName.isEmpty())
        return entry;
    entry.path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, fileName);
    if (!entry.path.isEmpty())
        entry.keys = readGroup(entry.path, "Desktop Entry");
    return entry;
}

appVisualisation visualisation(const QString& id, const DesktopEntry& entry)
{
    appVisualisation app;
    if (!entry.installed())
        return app;
    app.name = unescapeValue(entry.keys.value(QStringLiteral("Name")));
    app.identifier = id;
    app.location = QUrl::fromLocalFile(entry.path).toString();
    return app;
}

// The Exec line as an argument list with the field codes replaced: the file
// is always one whole argument, never read again as quoting or field codes.
// False for a line the program cannot run safely: unbalanced quotes, an
// unknown field code, or a field code inside a quoted argument, where a
// program such as a shell would read the file name as its own syntax.
bool expandExec(const DesktopEntry& entry, const QString& file, QStringList* arguments)
{
    const QString exec = unescapeValue(entry.keys.value(QStringLiteral("Exec")));
    QStringList args;
    QString token;
    bool tokenStarted = false;
    bool quoted = false;
    bool fileGiven = false;
    auto endToken = [&]() {
        if (tokenStarted)
            args.append(token);
        token.clear();
        tokenStarted = false;
    };
    for (int i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                quoted = false;
            } else if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
                token += exec.at(++i);
            } else if (c == QLatin1Char('%')) {
                if (i + 1 >= exec.size() || exec.at(i + 1) != QLatin1Char('%'))
                    return false;
                token += exec.at(++i);
            } else {
                token += c;
            }
            continue;
        }
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            endToken();
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            tokenStarted = true;
        } else if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
            token += exec.at(++i);
            tokenStarted = true;
        } else if (c != QLatin1Char('%')) {
            token += c;
            tokenStarted = true;
        } else {
            if (i + 1 >= exec.size())
                return false;
            const char code = exec.at(++i).toLatin1();
            switch (code) {
            case 'f':
            case 'F':
            case 'u':
            case 'U':
                token += file;
                tokenStarted = true;
                fileGiven = true;
                break;
            case 'c':
                token += unescapeValue(entry.keys.value(QStringLiteral("Name")));
                tokenStarted = true;
                break;
            case 'k':
                token += entry.path;
                tokenStarted = true;
                break;
            case 'i': {
                // Only as a whole argument: it stands for two of them.
                const bool whole
                    = !tokenStarted && (i + 1 == exec.size() || exec.at(i + 1) == QLatin1Char(' '));
                if (!whole)
                    return false;
                const QString icon = entry.keys.value(QStringLiteral("Icon"));
                if (!icon.isEmpty())
                    args << QStringLiteral("--icon") << icon;
                break;
            }
            case '%':
                token += QLatin1Char('%');
                tokenStarted = true;
                break;
            case 'd':
            case 'D':
            case 'n':
            case 'N':
            case 'v':
            case 'm':
                // Deprecated codes expand to nothing.
                break;
            default:
                return false;
            }
        }
    }
    if (quoted)
        return false;
    endToken();
    if (args.isEmpty() || args.first().isEmpty())
        return false;
    // An editor whose line takes no file still gets it, as its last argument.
    if (!fileGiven)
        args.append(file);
    *arguments = args;
    return true;
}

// The mimeapps.list files, most important first.
QStringList mimeAppsFiles()
{
    QStringList files;
    const QString name = QStringLiteral("mimeapps.list");
    for (const QString& folder :
        QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        files.append(QDir(folder).filePath(name));
    for (const QString& folder :
        QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
        files.append(QDir(folder).filePath(name));
    return files;
}

} // namespace

appVisualisation ExternalEditor::getFromId(const QString& bundleId)
{
    return visualisation(bundleId, findEntry(bundleId));
}

appVisualisation ExternalEditor::getDefaultEditor(const QString& contentType)
{
    if (contentType.isEmpty())
        return appVisualisation();
    for (const QString& path : mimeAppsFiles()) {
        const QHash<QString, QString> defaults = readGroup(path, "Default Applications");
        // An entry named there but not installed passes on to the next one.
        for (const QString& id : listValue(defaults.value(contentType))) {
            const DesktopEntry entry = findEntry(id);
            if (entry.installed() && !entry.keys.value(QStringLiteral("Exec")).isEmpty())
                return visualisation(id, entry);
        }
    }
    return appVisualisation();
}

QList<appVisualisation> ExternalEditor::getEditors(const QString& contentType)
{
    QList<appVisualisation> editors;
    if (contentType.isEmpty())
        return editors;
    QSet<QString> seen;
    for (const QString& folder :
        QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        const QStringList names = QDir(folder).entryList(
            { QStringLiteral("*.desktop") }, QDir::Files | QDir::Readable, QDir::Name);
        for (const QString& id : names) {
            if (seen.contains(id))
                continue;
            seen.insert(id);
            const DesktopEntry entry = findEntry(id);
            const QStringList types = listValue(entry.keys.value(QStringLiteral("MimeType")));
            if (entry.installed() && !entry.keys.value(QStringLiteral("Exec")).isEmpty()
                && types.contains(contentType, Qt::CaseInsensitive))
                editors.append(visualisation(id, entry));
        }
    }
    return editors;
}

bool ExternalEditor::start(const QString& file, const QString& bundleId)
{
    const DesktopEntry entry = findEntry(bundleId);
    QStringList arguments;
    if (file.isEmpty() || !entry.installed() || !expandExec(entry, file, &arguments))
        return false;
    const QString program = arguments.takeFirst();
    return QProcess::startDetached(program, arguments);
}
