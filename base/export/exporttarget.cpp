/*
 * Decides whether an export may replace the file at a path, and reports the reason when it may
 * not.
 */
#include "base/export/exporttarget.h"

#include "base/files/tipolockfile.h"
#include "base/services/appmsg.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"

#include <QFileInfo>

namespace {

void refuse(AppMsg::TextId motivo, const QString& nomeFile, KivCartella* cartella)
{
    if (!ToolMgr::msgMgr)
        return;
    ToolMgr::msgMgr->SetMsgDisplay(true);
    ToolMgr::msgMgr->Aggiungi(AppMsg(motivo, -1), nomeFile, cartella);
}

} // namespace

bool ExportTarget::Accepts(const QString& nomeFile, KivCartella* cartella)
{
    // With no name there is no file to protect; opening it is left to the caller.
    if (nomeFile.isEmpty())
        return true;
    // Tested before the lock, so a book loaded in this program gets its own message.
    if (ToolMgr::cartMgr && ToolMgr::cartMgr->CartellaDelFile(nomeFile)) {
        refuse(AppMsg::ERR_APPGIACARICATA, nomeFile, cartella);
        return false;
    }
    // A book another instance holds, refused as a save over it is.
    if (QFileInfo(nomeFile).isFile() && TipoLockFile::isHeldElsewhere(nomeFile)) {
        refuse(AppMsg::ERR_FILEREADONLY, nomeFile, cartella);
        return false;
    }
    return true;
}
