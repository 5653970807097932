/*
 * Maps the error codes of a batch command to their message texts with one switch, each case
 * building the AppMsg of the same name and returning it as a string.
 */
#include "base/import/cmdexecuteerrors.h"

#include "base/services/appmsg.h"

QString CmdExecuteErrors::GetErrorDescr(int code)
{
    switch (code) {
    case ERR_CMDCOMANDONONVALIDO:
        return AppMsg(AppMsg::ERR_CMDCOMANDONONVALIDO, -1);
    case ERR_CMDPARAMNONVALIDO:
        return AppMsg(AppMsg::ERR_CMDPARAMNONVALIDO, -1);
    case ERR_CMDFILENONTROVATO:
        return AppMsg(AppMsg::ERR_CMDFILENONTROVATO, -1);
    case ERR_CMDTABNONTROVATA:
        return AppMsg(AppMsg::ERR_CMDTABNONTROVATA, -1);
    case ERR_CMDCOLNONTROVATA:
        return AppMsg(AppMsg::ERR_CMDCOLNONTROVATA, -1);
    case ERR_CMDRIGANONTROVATA:
        return AppMsg(AppMsg::ERR_CMDRIGANONTROVATA, -1);
    case ERR_CMDCOLCONFRNONTROVATA:
        return AppMsg(AppMsg::ERR_CMDCOLCONFRNONTROVATA, -1);
    case ERR_CMDVALORECONFRNONTROVATO:
        return AppMsg(AppMsg::ERR_CMDVALORECONFRNONTROVATO, -1);
    case ERR_CMDFILENONSCRITTO:
        return AppMsg(AppMsg::ERR_CMDFILENONSCRITTO, -1);
    // ERR_NONE and unknown numbers end here, so a new code stays without a description until it
    // has its own case.
    default:
        return QString();
    }
}
