// The double-entry engine's reports for the export of the whole file.
#include "kivapp/doppiaba/contdoppia.h"

#include "kivapp/doppiaba/accountingreportdoppia.h"

std::unique_ptr<AccountingReport> ContDoppia::CreaAccountingReport(const ProspettoParam& param)
{
    return std::make_unique<AccountingReportDoppia>(this, param);
}
