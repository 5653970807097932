#include "base/services/toolmgr.h"

#include "base/services/appstatistics.h"
#include "base/services/findmgr.h"
#include "base/services/impostazionibase.h"
#include "base/services/iwindowmanager.h"
#include "base/services/msgmgr.h"
#include "base/services/strufindreplace.h"
#include "base/services/waittool.h"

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

// Filled while the library loads, in whatever order its files load.
ToolMgr::UpperManagerSteps& upperManager(ToolMgr::UpperManager manager)
{
    static ToolMgr::UpperManagerSteps steps[2];
    return steps[int(manager)];
}

void run(ToolMgr::ManagerStep step)
{
    if (step)
        step();
}

template <typename T> void deleteAndClear(T*& pointer)
{
    delete pointer;
    pointer = nullptr;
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

bool ToolMgr::AddUpperManager(UpperManager manager, const UpperManagerSteps& steps)
{
    upperManager(manager) = steps;
    return true;
}

bool ToolMgr::Start()
{
    const UpperManagerSteps& documents = upperManager(UpperManager::DocumentManager);
    if (!impostazioniBase)
        impostazioniBase = new ImpostazioniBase;
    run(documents.create);
    if (!findMgr)
        findMgr = new FindMgr;
    if (!msgMgr)
        msgMgr = new MsgMgr;
    if (!datiFind)
        datiFind = new StruFindReplace;
    if (!waitTool)
        waitTool = new WaitTool;
    run(upperManager(UpperManager::RowsClipboard).create);
    if (!appStatistics)
        appStatistics = new AppStatistics;
    SetAppPrinterName(QString());

    // The managers start on the default settings and learn of the stored
    // ones through the connection.
    impostazioniBase->ReadImpostazioniFromProfile();
    appStatistics->AddApplicationStart();
    run(documents.connect);
    return true;
}

void ToolMgr::Stop()
{
    const UpperManagerSteps& documents = upperManager(UpperManager::DocumentManager);
    run(documents.disconnect);
    run(documents.destroy);
    deleteAndClear(impostazioniBase);
    deleteAndClear(findMgr);
    deleteAndClear(msgMgr);
    deleteAndClear(datiFind);
    deleteAndClear(waitTool);
    run(upperManager(UpperManager::RowsClipboard).destroy);
    // The settings are gone by now, so the stop is counted without its time entry.
    if (appStatistics)
        appStatistics->AddApplicationStop();
    deleteAndClear(appStatistics);
}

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
