// The favourites of the income-and-expense enhanced reports.
#include "kivapp/cassa/contcassa.h"

#include "base/document/ipreferiti.h"

namespace {

// Connects the two enhanced report ids with their favourites. PreferitiGetParam compares the id
// and passes unknown ones to ContBase. The lookup and the IPreferiti objects share these
// constants, while CambiaValoriPerNuovoAnno repeats the first id as a literal, so a change must be
// made in both places.
constexpr char idEnhancedReport[] = "ReportEnhancedSemplice";
constexpr char idEnhancedReportGruppi[] = "ReportEnhancedSempliceGruppiJC";

} // namespace

IPreferiti ContCassa::PreferitiGetParam(const QString& id)
{
    if (id == QLatin1String(idEnhancedReport))
        return EnhancedReport_Preferiti();
    if (id == QLatin1String(idEnhancedReportGruppi))
        return EnhancedReportGruppi_Preferiti();
    return ContBase::PreferitiGetParam(id);
}

IPreferiti ContCassa::EnhancedReport_Preferiti() const
{
    return IPreferiti(GetCartella(), QLatin1String(idEnhancedReport), tr("Enhanced Report"));
}

IPreferiti ContCassa::EnhancedReportGruppi_Preferiti() const
{
    return IPreferiti(
        GetCartella(), QLatin1String(idEnhancedReportGruppi), tr("Enhanced Report with groups"));
}
