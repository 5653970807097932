#pragma once

#include "ui/dialogs/tabwidgetbase.h"

class ContDoppia;
class QListView;
class ReportBilancioPerGruppi_Parametri;

// "Budget Variant": the place of a choice of budget variants, with an empty
// list for now; it reads and writes nothing.
class TabDoppiabaseStampaVariantiBudget : public TabWidgetBase
{
    Q_OBJECT

public:
    TabDoppiabaseStampaVariantiBudget(
        ContDoppia* contDoppia, ReportBilancioPerGruppi_Parametri& opzioni, QWidget* parent);

public slots:
    void AggiornaDatiDialog() override { }
    bool LeggiDatiDialog() override { return true; }

signals:
    void listaVariantiBudgetChanged();

private:
    QListView* variantListView = nullptr;
};
