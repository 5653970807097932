// The income-and-expense engine's reports for the export of the whole file.
#include "kivapp/cassa/contcassa.h"

#include "kivapp/cassa/accountingreportcassa.h"

std::unique_ptr<AccountingReport> ContCassa::CreaAccountingReport(const ProspettoParam& param)
{
    return std::make_unique<AccountingReportCassa>(this, param);
}
