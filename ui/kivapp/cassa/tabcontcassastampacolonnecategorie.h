#pragma once

#include "ui/kivapp/contbase/tabcontbasestampacolonneconti.h"

// The "Columns" page under "Categories" of the income-and-expense statement
// with groups: the twin of the accounts page for the profit-and-loss
// columns ("PL"), with year-to-date in place of the opening balance. The
// notes' columns are shared with the accounts page through the one list.
// GUI thread only.
class TabContCassaStampaColonneCategorie : public TabContBaseStampaColonneConti
{
    Q_OBJECT

public:
    TabContCassaStampaColonneCategorie(
        ContCassa* contCassa, ReportBilancioPerGruppi_Parametri& opzioni, QWidget* parent);
};
