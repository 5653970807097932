// The export of the whole accounting file by a batch command.
#include "kivapp/contbase/contbase.h"

#include "base/export/convertto_parametri.h"
#include "base/import/cmdexecute_param.h"
#include "kivapp/contbase/export/converttocontabase.h"
#include "kivapp/contbase/statements/accountingreport.h"

bool ContBase::ArchiviaParam(CmdExecute_param& param)
{
    // Format names are compared exactly: "HTML" is no format.
    const int formato = ConvertTo_Parametri::GetTipoDaStringa(param.param2);
    if (formato == ConvertTo_Parametri::Nessuno) {
        reportUnknownFormat(param.param2);
        return false;
    }
    if (!GetCartella())
        return false;
    ConvertToContaBase esportazione(GetCartella(), ConvertTo_Parametri::ConvertToTipo(formato));
    return exportWithCommand(param, esportazione);
}

std::unique_ptr<AccountingReport> ContBase::CreaAccountingReport(const ProspettoParam&)
{
    return nullptr;
}
