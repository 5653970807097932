/*
 * Carries four percentages between a parameter record and the spin boxes of a form. The
 * constructor fills the boxes at once, and from then on edits live in the boxes alone until
 * LeggiDatiDialog copies them back. The page keeps a pointer to the record, so the record must
 * outlive it.
 */
#include "ui/kivapp/swissvat/tabivachasaldo.h"

#include "kivapp/swissvat/resocontoivachasaldoparam.h"

#include "ui_tabivachasaldo.h"

TabIvaChASaldo::TabIvaChASaldo(ResocontoIvaChASaldoParam& record, QWidget* parent)
    : TabWidgetBase(parent)
    , ui(std::make_unique<Ui::TabIvaChASaldo>())
    , record(&record)
{
    // The boxes exist only after setupUi, so the first fill has to follow it.
    ui->setupUi(this);
    AggiornaDatiDialog();
}

TabIvaChASaldo::~TabIvaChASaldo() = default;

QLabel* TabIvaChASaldo::etichetta(int aliquota) const
{
    QLabel* etichette[] = { ui->vatRate1Label, ui->vatRate2Label, ui->vatRate1_2010Label,
        ui->vatRate2_2010Label };
    // An index such as -1 or 4 gives null, which the caller must test.
    return aliquota >= 0 && aliquota < 4 ? etichette[aliquota] : nullptr;
}

QDoubleSpinBox* TabIvaChASaldo::casella(int aliquota) const
{
    QDoubleSpinBox* caselle[] = { ui->vatRate1SpinBox, ui->vatRate2SpinBox,
        ui->vatRate1_2010SpinBox, ui->vatRate2_2010SpinBox };
    return aliquota >= 0 && aliquota < 4 ? caselle[aliquota] : nullptr;
}

void TabIvaChASaldo::AggiornaDatiDialog()
{
    ui->vatRate1SpinBox->setValue(record->percentualeAliquota1);
    ui->vatRate2SpinBox->setValue(record->percentualeAliquota2);
    ui->vatRate1_2010SpinBox->setValue(record->percentualeAliquota1_2010);
    ui->vatRate2_2010SpinBox->setValue(record->percentualeAliquota2_2010);
}

bool TabIvaChASaldo::LeggiDatiDialog()
{
    record->percentualeAliquota1 = ui->vatRate1SpinBox->value();
    record->percentualeAliquota2 = ui->vatRate2SpinBox->value();
    record->percentualeAliquota1_2010 = ui->vatRate1_2010SpinBox->value();
    record->percentualeAliquota2_2010 = ui->vatRate2_2010SpinBox->value();
    return true;
}
