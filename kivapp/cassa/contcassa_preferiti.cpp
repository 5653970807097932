// The favourites of the income-and-expense reports.
#include "kivapp/cassa/contcassa.h"

#include "base/document/ipreferiti.h"

IPreferiti ContCassa::PreferitiGetParam(const QString& id)
{
    if (id == QLatin1String("ReportEnhancedSemplice"))
        return ReportSemplice_Preferiti();
    return ContBase::PreferitiGetParam(id);
}

IPreferiti ContCassa::ReportSemplice_Preferiti() const
{
    return IPreferiti(GetCartella(), QStringLiteral("ReportEnhancedSemplice"), tr("Report"));
}
