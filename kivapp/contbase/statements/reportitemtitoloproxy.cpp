/*
 * Stores a title text in one field that SetDescrizione fills; Descrizione lets a description from
 * the options go first, while DescrizioneOriginale returns the field unconditionally.
 */
#include "kivapp/contbase/statements/reportitemtitoloproxy.h"

#include "kivapp/contbase/report/parametrireport.h"

ReportItemTitoloProxy::ReportItemTitoloProxy(
    IReportDati* dati, int riga, ParametriReport* parametri, IReportItem* parent)
    : ReportItemTitolo(dati, riga, parametri, parent)
{
}

QString ReportItemTitoloProxy::Descrizione() const
{
    if (Parametri()) {
        const TriStateQString propria = Parametri()->Descrizione();
        // A description that is defined but empty still wins and prints blank.
        if (propria.IsDefined())
            return propria.Value();
    }
    return GetReportDati() ? descrizione : QString();
}

QString ReportItemTitoloProxy::DescrizioneOriginale() const
{
    return descrizione;
}

void ReportItemTitoloProxy::SetDescrizione(const QString& testo)
{
    descrizione = testo;
}
