#include "base/services/toolmgr.h"

#include "base/services/impostazionibase.h"
#include "base/services/iwindowmanager.h"
#include "base/services/strufindreplace.h"

#include <QDateTime>
#include <QDebug>
#include <QPointer>

namespace {

// Taken while the library loads, before the program entry runs.
const qint64 loadTimeMSecs = QDateTime::currentMSecsSinceEpoch();

QString& appPrinterName()
{
    static QString name;
    return name;
}

QPointer<IWindowManager>& windowManager()
{
    static QPointer<IWindowManager> manager;
    return manager;
}

} // namespace

ImpostazioniBase* ToolMgr::impostazioniBase = nullptr;
KivCartMgr* ToolMgr::cartMgr = nullptr;
FindMgr* ToolMgr::findMgr = nullptr;
MsgMgr* ToolMgr::msgMgr = nullptr;
StruFindReplace* ToolMgr::datiFind = nullptr;
WaitTool* ToolMgr::waitTool = nullptr;
CopiaRigheBuffer* ToolMgr::copyRigheBuffer = nullptr;
AppStatistics* ToolMgr::appStatistics = nullptr;
Pr2App* ToolMgr::tApplication = nullptr;

IWindowManager* ToolMgr::GetWinMgr()
{
    return windowManager().data();
}

void ToolMgr::SetWinMgr(IWindowManager* manager)
{
    windowManager() = manager;
    // Once per manager however often it is registered.
    if (manager && impostazioniBase) {
        QObject::connect(impostazioniBase, &ImpostazioniBase::ImpostazioniChanged, manager,
            &IWindowManager::RifareVisualizzazione, Qt::UniqueConnection);
    }
}

StruFindReplace ToolMgr::GetDatiFind()
{
    return datiFind ? *datiFind : StruFindReplace();
}

void ToolMgr::SetDatiFind(const StruFindReplace& request)
{
    if (!datiFind)
        datiFind = new StruFindReplace(request);
    else
        *datiFind = request;
}

int ToolMgr::GetSecondsFromStart()
{
    return int((QDateTime::currentMSecsSinceEpoch() - loadTimeMSecs) / 1000);
}

QString ToolMgr::GetAppPrinterName()
{
    return appPrinterName();
}

void ToolMgr::SetAppPrinterName(const QString& name)
{
    appPrinterName() = name;
}
