#include "ui/kivapp/reportivaitalia/tabivaitaliaopzioniclientifornitori.h"

#include "kivapp/reportivaitalia/reportivaitalia_parametri.h"

#include "ui_tabivaitaliaopzioniclientifornitori.h"
#include "ui_tabivaitaliaopzioniclientifornitoridettaglio.h"

TabIvaItaliaOpzioniClientiFornitori::TabIvaItaliaOpzioniClientiFornitori(
    ReportIvaItalia_Parametri& parametri, QWidget* parent)
    : TabWidgetBase(parent)
    , ui(std::make_unique<Ui::TabIvaitaliaOpzioniclientifornitori>())
    , parametri(parametri)
{
    ui->setupUi(this);
    AggiornaDatiDialog();
}

TabIvaItaliaOpzioniClientiFornitori::~TabIvaItaliaOpzioniClientiFornitori() = default;

QCheckBox* TabIvaItaliaOpzioniClientiFornitori::dataOra() const
{
    return ui->visualizzaDataOraCheckBox;
}

QCheckBox* TabIvaItaliaOpzioniClientiFornitori::definitiva() const
{
    return ui->stampaDefinitivaCheckBox;
}

void TabIvaItaliaOpzioniClientiFornitori::AggiornaDatiDialog()
{
    ui->visualizzaDataOraCheckBox->setChecked(parametri.visualizzaDataOra);
    ui->stampaDefinitivaCheckBox->setChecked(parametri.stampaDefinitiva);
}

bool TabIvaItaliaOpzioniClientiFornitori::LeggiDatiDialog()
{
    parametri.visualizzaDataOra = ui->visualizzaDataOraCheckBox->isChecked();
    parametri.stampaDefinitiva = ui->stampaDefinitivaCheckBox->isChecked();
    return true;
}

TabIvaItaliaOpzioniClientiFornitoriDettaglio::TabIvaItaliaOpzioniClientiFornitoriDettaglio(
    ReportIvaItalia_Parametri& parametri, QWidget* parent)
    : TabWidgetBase(parent)
    , ui(std::make_unique<Ui::TabIvaitaliaOpzioniclientifornitoridettaglio>())
    , parametri(parametri)
{
    ui->setupUi(this);
    AggiornaDatiDialog();
}

TabIvaItaliaOpzioniClientiFornitoriDettaglio::~TabIvaItaliaOpzioniClientiFornitoriDettaglio()
    = default;

QCheckBox* TabIvaItaliaOpzioniClientiFornitoriDettaglio::dataOra() const
{
    return ui->visualizzaDataOraCheckBox;
}

QCheckBox* TabIvaItaliaOpzioniClientiFornitoriDettaglio::definitiva() const
{
    return ui->stampaDefinitivaCheckBox;
}

void TabIvaItaliaOpzioniClientiFornitoriDettaglio::AggiornaDatiDialog()
{
    ui->visualizzaDataOraCheckBox->setChecked(parametri.visualizzaDataOra);
    ui->stampaDefinitivaCheckBox->setChecked(parametri.stampaDefinitiva);
}

bool TabIvaItaliaOpzioniClientiFornitoriDettaglio::LeggiDatiDialog()
{
    parametri.visualizzaDataOra = ui->visualizzaDataOraCheckBox->isChecked();
    parametri.stampaDefinitiva = ui->stampaDefinitivaCheckBox->isChecked();
    return true;
}
