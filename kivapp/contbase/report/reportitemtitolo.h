// A title item (section codes "*", "**", "***"): excluding the title
// ("XS") leaves out everything below it.
#pragma once

#include "kivapp/contbase/report/reportitembase.h"

class ReportItemTitolo : public ReportItemBase
{
    Q_OBJECT

public:
    ReportItemTitolo(IReportDati* dati, int riga, ParametriReport* parametri, IReportItem* parent);

    bool FiglioEsclusoDaStampa(const IReportItem* figlio) const override;
    bool InclusoInStampa() const override;
};
