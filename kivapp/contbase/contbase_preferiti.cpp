// The favourites of the accounting reports, by their keys.
#include "kivapp/contbase/contbase.h"

#include "base/document/ipreferiti.h"
#include "base/export/convertto_parametri.h"

#include <QList>
#include <QPair>

// Keys are compared exactly and with case, first the reports one by one, then the export table. A
// key that matches nothing here ends in the base class, so a new report needs its own test before
// that last return.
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
    // The OpenDocument export is offered in the window too, so its saved
    // favourites are listed with the others.
    static const QList<QPair<QLatin1String, int>> esportazioni {
        { QLatin1String("ArchiviaExcel"), ConvertTo_Parametri::Excel },
        { QLatin1String("ArchiviaHtml"), ConvertTo_Parametri::Html },
        { QLatin1String("ArchiviaPdf"), ConvertTo_Parametri::Pdf },
        { QLatin1String("ArchiviaXml"), ConvertTo_Parametri::Xml },
        { QLatin1String("ArchiviaOds"), ConvertTo_Parametri::Ods },
    };
    // The matching entry also supplies the format number, so "ArchiviaPdf" calls
    // Archivia_Preferiti with ConvertTo_Parametri::Pdf.
    for (const auto& esportazione : esportazioni) {
        if (id == esportazione.first)
            return Archivia_Preferiti(esportazione.second);
    }
    return KivAction::PreferitiGetParam(id);
}

// The key given here is the text PreferitiGetParam tests for; change the two together.
IPreferiti ContBase::Resoconto_Preferiti() const
{
    return IPreferiti(GetCartella(), QStringLiteral("AccountingReport"), tr("Report"));
}

// The title is the same "Report" that Resoconto_Preferiti uses, so only the key tells the two
// apart.
IPreferiti ContBase::FaiRiassuntoIva_Preferiti() const
{
    return IPreferiti(GetCartella(), QStringLiteral("RiassuntoIva"), tr("Report"));
}

IPreferiti ContBase::FaiSchedaConto_Preferiti() const
{
    return IPreferiti(GetCartella(), QStringLiteral("SchedaConto"), tr("Account card"));
}
