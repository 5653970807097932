#include "kivapp/contbase/report/reportitemtitolo.h"

#include "kivapp/contbase/report/parametrireport.h"

ReportItemTitolo::ReportItemTitolo(
    IReportDati* dati, int riga, ParametriReport* parametri, IReportItem* parent)
    : ReportItemBase(dati, riga, parametri, parent)
{
}

bool ReportItemTitolo::FiglioEsclusoDaStampa(const IReportItem* figlio) const
{
    const TriStateBool escluso = Parametri() ? Parametri()->EscludiSezione() : TriStateBool();
    if (escluso.IsDefined() && escluso.Value())
        return true;
    return ReportItemBase::FiglioEsclusoDaStampa(figlio);
}

bool ReportItemTitolo::InclusoInStampa() const
{
    const TriStateBool escluso = Parametri() ? Parametri()->EscludiSezione() : TriStateBool();
    return includedUnless(escluso.IsDefined() && escluso.Value());
}
