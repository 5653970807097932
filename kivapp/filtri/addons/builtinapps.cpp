/*
 * Serves the fixed table of built-in printout scripts in two ways: by task, for the printout code,
 * and as a whole, to fill a new user's app list. The existence of the list file is the only marker
 * of a first run. InstallForNewUser must therefore run before anything else saves that list.
 */
#include "kivapp/filtri/addons/builtinapps.h"

#include "base/app/pr2app.h"
#include "kivapp/filtri/addons/systemaddonslibrary.h"

#include <QDir>
#include <QFileInfo>

namespace {

const struct
{
    IFilter::Task task;
    const char* path;
} layouts[] = {
    { IFilter::TASK_REPORT_CUSTOMER_STATEMENT,
        ":/kivara/kivapp/invoices/apps/customerstatement.js" },
    { IFilter::TASK_REPORT_CUSTOMER_INVOICE, ":/kivara/kivapp/invoices/apps/customerinvoice.js" },
    { IFilter::TASK_REPORT_CUSTOMER_REMINDER,
        ":/kivara/kivapp/invoices/apps/customerreminder.js" },
};

} // namespace

QStringList BuiltInApps::Paths()
{
    QStringList paths;
    for (const auto& layout : layouts)
        paths << QString::fromLatin1(layout.path);
    return paths;
}

QString BuiltInApps::PathOf(IFilter::Task task)
{
    for (const auto& layout : layouts) {
        if (layout.task == task)
            return QString::fromLatin1(layout.path);
    }
    // A null string, so isEmpty() is true for it.
    return QString();
}

bool BuiltInApps::InstallForNewUser()
{
    // The list file is written by every change of the user's apps: once it
    // is there, what it holds is the user's choice.
    const QString list = QDir(Pr2App::GetStandardDirectory(6)).filePath(QStringLiteral("apps.cfg"));
    if (QFileInfo::exists(list))
        return false;
    SystemAddonsLibrary library;
    for (const QString& path : Paths()) {
        // One app that cannot be added does not keep the others out.
        if (!library.NewAddon(path, QString(), QString()))
            continue;
        library.EnableAddon(path, true);
    }
    // Creates the very file tested above, so a second call returns false.
    return library.SaveAddons();
}
