// The start and stop of the program-wide services: the application assembles
// them here, above every room whose manager it creates.
#include "base/services/toolmgr.h"

#include "base/commands/copiarighebuffer.h"
#include "base/services/appstatistics.h"
#include "base/services/findmgr.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/strufindreplace.h"
#include "base/services/waittool.h"
#include "base/storage/kivcartmgr.h"

namespace {

template <typename T> void deleteAndClear(T*& pointer)
{
    delete pointer;
    pointer = nullptr;
}

} // namespace

bool ToolMgr::Start()
{
    if (!impostazioniBase)
        impostazioniBase = new ImpostazioniBase;
    if (!cartMgr)
        cartMgr = new KivCartMgr;
    if (!findMgr)
        findMgr = new FindMgr;
    if (!msgMgr)
        msgMgr = new MsgMgr;
    if (!datiFind)
        datiFind = new StruFindReplace;
    if (!waitTool)
        waitTool = new WaitTool;
    if (!copyRigheBuffer)
        copyRigheBuffer = new CopiaRigheBuffer;
    if (!appStatistics)
        appStatistics = new AppStatistics;
    SetAppPrinterName(QString());

    impostazioniBase->ReadImpostazioniFromProfile();
    appStatistics->AddApplicationStart();
    QObject::connect(impostazioniBase, &ImpostazioniBase::ImpostazioniChanged, cartMgr,
        &KivCartMgr::UpdateImpostazioniBaseChange, Qt::UniqueConnection);
    return true;
}

void ToolMgr::Stop()
{
    if (impostazioniBase && cartMgr)
        QObject::disconnect(impostazioniBase, nullptr, cartMgr, nullptr);
    deleteAndClear(cartMgr);
    deleteAndClear(impostazioniBase);
    deleteAndClear(findMgr);
    deleteAndClear(msgMgr);
    deleteAndClear(datiFind);
    deleteAndClear(waitTool);
    deleteAndClear(copyRigheBuffer);
    // The settings are gone by now, so the stop is counted without its time entry.
    if (appStatistics)
        appStatistics->AddApplicationStop();
    deleteAndClear(appStatistics);
}
