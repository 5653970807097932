#pragma once

#include "ui/dialogs/tabwidgetbase.h"

#include <memory>

class QDoubleSpinBox;
class QLabel;
class ResocontoIvaChASaldoParam;

namespace Ui {
class TabIvaChASaldo;
}

// The "Options" page of the flat-rate Swiss VAT return: the four net tax
// rates in percent, 0 to 99.99 with two decimals. Written into the record
// on LeggiDatiDialog only, disabled boxes included. GUI thread only.
class TabIvaChASaldo : public TabWidgetBase
{
    Q_OBJECT

public:
    TabIvaChASaldo(ResocontoIvaChASaldoParam& record, QWidget* parent);
    ~TabIvaChASaldo() override;

    // The label and box of a rate: 0 and 1 the rates from 2011, 2 and 3
    // those until 2010.
    QLabel* etichetta(int aliquota) const;
    QDoubleSpinBox* casella(int aliquota) const;

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;

private:
    std::unique_ptr<Ui::TabIvaChASaldo> ui;
    ResocontoIvaChASaldoParam* record;
};
