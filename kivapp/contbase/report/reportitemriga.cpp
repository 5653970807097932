/*
 * Leaves printing and the test for emptiness to the data source, asking for no sign change and no
 * percentage reference; without a source the row prints nothing and counts as empty.
 */
#include "kivapp/contbase/report/reportitemriga.h"

#include "kivapp/contbase/report/ireportdati.h"

ReportItemRiga::ReportItemRiga(
    IReportDati* dati, int riga, ParametriReport* parametri, IReportItem* parent)
    : ReportItemBase(dati, riga, parametri, parent)
{
}

Report::INode* ReportItemRiga::Stampa(Report::INode* node, int)
{
    IReportDati* dati = GetReportDati();
    return dati ? dati->StampaRiga(node, this, false, -1) : nullptr;
}

int ReportItemRiga::TipoItem() const
{
    const IReportDati* dati = GetReportDati();
    // The && binds before the ?, so a missing source gives 4.
    return dati && dati->RigaGruppo(NrRiga()) ? 3 : 4;
}

bool ReportItemRiga::Vuoto() const
{
    const IReportDati* dati = GetReportDati();
    return !dati || dati->RigaVuota(NrRiga());
}
