#pragma once

#include "base/values/listacontcampo.h"
#include "ui/dialogs/tabwidgetbase.h"

class ContBase;
class KivPairModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class SchedaConto_Parametri;

// The "Options" page of the account cards: page breaks, repeated headers,
// accounts without transactions, the view of the account card table and the
// date column that sorts a card. Writes the record on LeggiDatiDialog only;
// never refuses OK. GUI thread only.
class TabSchedaContoOpzioni : public TabWidgetBase
{
    Q_OBJECT

public:
    TabSchedaContoOpzioni(ContBase* file, SchedaConto_Parametri& params, QWidget* parent);

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    void PreparaListaCampiSort();
    void PreparaListaViste();

private:
    ContBase* file;
    SchedaConto_Parametri& params;
    ListaContCampo listaSort;
    ListaContCampo listaViste;
    KivPairModel* modelloSort;
    KivPairModel* modelloViste;

    QLabel* linesbeforeLabel;
    QSpinBox* linesbeforeSpinBox;
    QCheckBox* oneAccountCheckBox;
    QCheckBox* repeatHeadersCheckBox;
    QCheckBox* includeAccountsCheckBox;
    QCheckBox* includePreviousYearCheckBox;
    QCheckBox* hideClosedInvoicesCheckBox;
    QLabel* viewLabel;
    QComboBox* viewComboBox;
    QLabel* sortLabel;
    QComboBox* sortComboBox;
};
