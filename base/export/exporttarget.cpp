#include "base/export/exporttarget.h"

#include "base/services/appmsg.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"

bool ExportTarget::Accepts(const QString& nomeFile, KivCartella* cartella)
{
    if (nomeFile.isEmpty() || !ToolMgr::cartMgr)
        return true;
    KivCartella* aperta = ToolMgr::cartMgr->TrovaCartellaDaNomeFile(nomeFile, false);
    if (!aperta)
        return true;
    ToolMgr::cartMgr->RilasciaKivCartella(aperta, false);
    if (ToolMgr::msgMgr) {
        ToolMgr::msgMgr->SetMsgDisplay(true);
        ToolMgr::msgMgr->Aggiungi(AppMsg(AppMsg::ERR_APPGIACARICATA, -1), nomeFile, cartella);
    }
    return false;
}
