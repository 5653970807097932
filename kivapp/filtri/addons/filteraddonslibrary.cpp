/*
 * Fills the list from the user's folder first, its list files before its scripts, then from two
 * further folders by a scan alone. Saving goes to the user's folder only. Construction already
 * loads; LoadAddons can be called again to read everything anew.
 */
#include "kivapp/filtri/addons/filteraddonslibrary.h"

#include "base/app/pr2app.h"
#include "base/files/tipofile.h"
#include "base/values/contcampo.h"
#include "kivapp/filtri/addons/addonsupdaterfactory.h"

#include <QDir>

FilterAddonsLibrary::FilterAddonsLibrary()
{
    FilterAddonsLibrary::LoadAddons();
}

void FilterAddonsLibrary::LoadAddons()
{
    ReleaseAddons();
    const QString userFolder = Pr2App::GetStandardDirectory(9);
    ContCampo files;
    TipoFile::GetFileList(userFolder, QStringLiteral("*.cfg"), files, true);
    LoadAddonsFromCfg(files);
    LoadAddonsFromDir(userFolder);
    LoadAddonsFromDir(Pr2App::GetStandardDirectory(8));
    LoadAddonsFromDir(Pr2App::GetStandardDirectory(7));
}

bool FilterAddonsLibrary::SaveAddons() const
{
    const QString folder = QDir(Pr2App::GetStandardDirectory(9)).absolutePath();
    // mkpath also succeeds on a folder that exists, so false means it could not be made.
    if (!QDir().mkpath(folder))
        return false;
    return WriteAddonsToCfg(QDir(folder).filePath(QStringLiteral("filters.cfg")));
}

AddOnsUpdater* FilterAddonsLibrary::GetFilterUpdater()
{
    const QString folder = QDir(Pr2App::GetStandardDirectory(9)).absolutePath();
    QDir().mkpath(folder);
    return AddOnsUpdaterFactory::Create(AddOnsUpdaterFactory::Filters, folder);
}
