// The favourites of the double-entry statements, by their keys.
#include "kivapp/doppiaba/contdoppia.h"

#include "base/document/ipreferiti.h"

// The ids are compared exactly, case included; one that matches neither statement is left to the
// base class.
IPreferiti ContDoppia::PreferitiGetParam(const QString& id)
{
    if (id == QLatin1String("ReportEnhancedSemplice"))
        return BilReport1_Preferiti();
    if (id == QLatin1String("ReportEnhancedGruppiJC"))
        return BilReportSezioniDoppiaJC_Preferiti();
    return ContBase::PreferitiGetParam(id);
}

IPreferiti ContDoppia::BilReport1_Preferiti() const
{
    return IPreferiti(
        GetCartella(), QStringLiteral("ReportEnhancedSemplice"), tr("Enhanced balance sheet"));
}

// The id must stay equal to the one compared in PreferitiGetParam and used by
// CambiaValoriPerNuovoAnno.
IPreferiti ContDoppia::BilReportSezioniDoppiaJC_Preferiti() const
{
    return IPreferiti(GetCartella(), QStringLiteral("ReportEnhancedGruppiJC"),
        tr("Enhanced balance sheet with groups"));
}
