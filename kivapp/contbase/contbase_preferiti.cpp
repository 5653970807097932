// The favourites of the accounting reports, by their keys.
#include "kivapp/contbase/contbase.h"

#include "base/document/ipreferiti.h"

IPreferiti ContBase::PreferitiGetParam(const QString& id)
{
    if (id == QLatin1String("SingleEntryJournal"))
        return SingleEntryJournal_Preferiti();
    if (id == QLatin1String("AccountingReport"))
        return Resoconto_Preferiti();
    if (id == QLatin1String("RiassuntoIva"))
        return FaiRiassuntoIva_Preferiti();
    if (id == QLatin1String("SchedaConto"))
        return FaiSchedaConto_Preferiti();
    // The export keys, "ArchiviaJCsv" included, are the base engine's.
    return KivAction::PreferitiGetParam(id);
}

IPreferiti ContBase::Resoconto_Preferiti() const
{
    return IPreferiti(GetCartella(), QStringLiteral("AccountingReport"), tr("Report"));
}

IPreferiti ContBase::FaiRiassuntoIva_Preferiti() const
{
    return IPreferiti(GetCartella(), QStringLiteral("RiassuntoIva"), tr("Report"));
}

IPreferiti ContBase::FaiSchedaConto_Preferiti() const
{
    return IPreferiti(GetCartella(), QStringLiteral("SchedaConto"), tr("Account card"));
}
