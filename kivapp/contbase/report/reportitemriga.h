// A row item: a table row without section code (account, group, group
// title, text or empty row). Printed by its data source into the node given.
#pragma once

#include "kivapp/contbase/report/reportitembase.h"

class ReportItemRiga : public ReportItemBase
{
    Q_OBJECT

public:
    ReportItemRiga(IReportDati* dati, int riga, ParametriReport* parametri, IReportItem* parent);

    Report::INode* Stampa(Report::INode* node, int livello) override;
    // 3 for a group row, else 4.
    int TipoItem() const override;
    bool Vuoto() const override;
};
