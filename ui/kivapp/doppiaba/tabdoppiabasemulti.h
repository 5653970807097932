#pragma once

#include "base/values/listacontcampo.h"
#include "ui/dialogs/tabwidgetbase.h"

class ContBase;
class DatiBaseConta;
class KivPairModel;
class QComboBox;
class QLabel;
class QSpinBox;

// The "Foreign currency" page of a double-entry file's properties: the
// accounts of exchange-rate profit and loss, the second currency and its
// decimals, edited in the caller's copy of the accounting base data. Only
// the combos' current rows count; never refuses OK. GUI thread only.
class TabDoppiaBaseMulti : public TabWidgetBase
{
    Q_OBJECT

public:
    TabDoppiaBaseMulti(DatiBaseConta& accountingData, ContBase& engine, QWidget* parent);

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    virtual void CmCurrency2Changed();

private:
    DatiBaseConta& datiConta;
    ContBase& engine;
    ListaContCampo listaConti;
    ListaContCampo listaDivise;
    KivPairModel* modelloConti;
    KivPairModel* modelloDivise;

    QLabel* accountProfitLabel;
    QComboBox* accountProfitComboBox;
    QLabel* accountLossLabel;
    QComboBox* accountLossComboBox;
    QLabel* currency2Label;
    QComboBox* currency2ComboBox;
    QLabel* decimalPointsLabel;
    QSpinBox* decimalPointsSpinBox;
};
