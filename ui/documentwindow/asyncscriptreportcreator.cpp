#include "ui/documentwindow/asyncscriptreportcreator.h"

#include "base/services/toolmgr.h"
#include "kivapp/filtri/addons/systemaddonslibrary.h"
#include "ui/documentwindow/filtertools.h"
#include "ui/documentwindow/kdwindowmangager.h"
#include "ui/documentwindow/kivdatawindow.h"

AsyncScriptReportCreator::AsyncScriptReportCreator(const QString& path)
    : path(path)
{
    if (auto* manager = qobject_cast<KDWindowMangager*>(ToolMgr::GetWinMgr()))
        window = manager->currentKivWindow();
    hadWindow = window != nullptr;
}

void AsyncScriptReportCreator::CreateDocumentAsync()
{
    // The add-on ran on a window that is gone: its report has no document to
    // be made from again.
    if (hadWindow && !window)
        return;
    // The window looks the add-on up in a freshly loaded library.
    if (window) {
        window->EseguiApps(path);
        return;
    }
    const SystemAddonsLibrary library;
    if (IFilter* addon = library.GetAddonByPath(path))
        FilterTools::Esegui(addon, nullptr);
}
