/*
 * Turns the names written inside schemas into loadable locations and follows arc locators to
 * further schemas. ReadDocumentUriLocators resolves each locator's file against the folder of the
 * schema that names it, tries findBelowRoot for a local file that is missing, and hands the result
 * to LoadSchema.
 */
#include "kivapp/xbrl/xbrltemplate.h"

#include "base/files/tipofile.h"
#include "kivapp/xbrl/xbrlschema.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <utility>
#include <vector>

QString XbrlTemplate::GetPath(QString const& location)
{
    if (location.isEmpty())
        return QString();
    if (IsRemote(location))
        return location.left(location.lastIndexOf(QLatin1Char('/')));
    return TipoFile::EstraiPath(location);
}

QString XbrlTemplate::AddPathToFileName(QString fileName, QString path) const
{
    if (IsRemote(fileName))
        return fileName;
    if (IsRemote(path)) {
        // No "." or ".." is resolved: the server sees the name as written.
        if (!path.endsWith(QLatin1Char('/')))
            path += QLatin1Char('/');
        return path + fileName;
    }
    // An absolute fileName comes back unchanged. Any ".." stays in the joined text, which
    // findBelowRoot relies on to find the folder to search.
    return QDir(path).absoluteFilePath(fileName);
}

void XbrlTemplate::ReadDocumentUriLocators()
{
    QSet<QString> found;
    const QList<XbrlSchema*> present = schemas;
    for (const XbrlSchema* schema : present) {
        const QString base = GetPath(schema->schemaPath);
        auto add = [&](const Locator& locator) {
            found.insert(AddPathToFileName(locator.hrefFile, base));
        };
        auto addArcs = [&](const auto& arcs) {
            for (const auto& arc : arcs) {
                add(arc.fromLocator);
                for (const Locator& to : arc.toLocators)
                    add(to);
            }
        };
        addArcs(schema->GetCalculationArcs(QString()));
        addArcs(schema->GetDefinitionArcs(QString()));
        addArcs(schema->GetPresentationArcs(QString()));
    }
    // A QSet has no stable order; sorting makes the schemas load in the same order on each run.
    QStringList locations(found.cbegin(), found.cend());
    std::sort(locations.begin(), locations.end());
    for (QString location : qAsConst(locations)) {
        if (!IsRemote(location) && !QFileInfo(location).isFile())
            location = findBelowRoot(location);
        LoadSchema(location);
    }
}

QString XbrlTemplate::findBelowRoot(const QString& location) const
{
    const int p = location.indexOf(QLatin1String("/.."));
    // Without a folder before the first "/.." there is nowhere to search.
    if (p <= 0)
        return location;
    // For "/t/a/../x/b.xsd" the root is "/t/a" and the name "b.xsd"; the folder "x" plays no part
    // in the search.
    const QString root = QDir::cleanPath(QFileInfo(location.left(p + 1)).absoluteFilePath());
    const QString name = location.mid(location.lastIndexOf(QLatin1Char('/')) + 1);
    if (name.isEmpty() || name == QLatin1String(".."))
        return location;
    std::vector<std::pair<QString, int>> pending { { root, 0 } };
    int visited = 0;
    while (!pending.empty()) {
        const auto [folder, depth] = pending.back();
        pending.pop_back();
        // The root itself is not checked, only folders below it.
        if (depth > 0) {
            const QFileInfo candidate(QDir(folder), name);
            if (candidate.isFile())
                return candidate.absoluteFilePath();
        }
        // Folders at the depth limit have been checked for the file but are not opened further.
        if (depth >= MaxSearchDepth)
            continue;
        // Leaving out symbolic links keeps the walk from circling back to a folder above.
        const QFileInfoList children = QDir(folder).entryInfoList(
            QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
        // Reversed onto the stack so that folders are visited in name order.
        for (auto it = children.crbegin(); it != children.crend(); ++it) {
            // Counts subfolders as they are queued, not as they are checked. Past the limit the
            // search gives up and the location comes back as it was.
            if (++visited > MaxSearchFolders)
                return location;
            pending.emplace_back(it->absoluteFilePath(), depth + 1);
        }
    }
    return location;
}
