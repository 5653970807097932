#include "platform/externaleditor.h"

#include "platform/appvisualisation.h"

#include <QFile>
#include <QStandardPaths>
#include <QUrl>

namespace {

// Desktop entries are a few kilobytes; anything larger is not one.
constexpr qint64 kMaxEntrySize = 256 * 1024;

// The untranslated Name key of the [Desktop Entry] group; empty when the
// entry cannot be read or has none.
QString desktopEntryName(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxEntrySize)
        return QString();
    const QList<QByteArray> lines = file.readAll().split('\n');
    bool inEntryGroup = false;
    for (const QByteArray& rawLine : lines) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith('[')) {
            inEntryGroup = line == "[Desktop Entry]";
            continue;
        }
        if (!inEntryGroup)
            continue;
        const int equals = line.indexOf('=');
        if (equals > 0 && line.left(equals).trimmed() == "Name")
            return QString::fromUtf8(line.mid(equals + 1).trimmed());
    }
    return QString();
}

} // namespace

appVisualisation ExternalEditor::getFromId(const QString& bundleId)
{
    appVisualisation app;
    // An id names an entry inside the applications folders, never a path.
    if (bundleId.isEmpty() || bundleId.contains(QLatin1Char('/'))
        || bundleId.startsWith(QLatin1Char('.')))
        return app;
    QString fileName = bundleId;
    if (!fileName.endsWith(QLatin1String(".desktop")))
        fileName += QLatin1String(".desktop");
    const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, fileName);
    if (path.isEmpty())
        return app;
    app.name = desktopEntryName(path);
    app.identifier = bundleId;
    app.location = QUrl::fromLocalFile(path).toString();
    return app;
}
