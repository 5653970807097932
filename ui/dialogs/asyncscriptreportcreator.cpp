#include "ui/dialogs/asyncscriptreportcreator.h"

#include "base/services/toolmgr.h"
#include "ui/kdwindowmangager.h"

AsyncScriptReportCreator::AsyncScriptReportCreator(const QString& path)
    : path(path)
{
    if (auto* manager = qobject_cast<KDWindowMangager*>(ToolMgr::GetWinMgr()))
        window = manager->currentKivWindow();
}

void AsyncScriptReportCreator::CreateDocumentAsync()
{
    // The window looks the add-on up in a freshly loaded library.
    if (window)
        window->EseguiApps(path);
}
