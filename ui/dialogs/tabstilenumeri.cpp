/*
 * Shows the number-format settings of a report record in check boxes and two combo boxes, and
 * writes them back. The constructor builds the models, fills the negative patterns once, connects
 * the signals and then loads the record. The list of zero formats is rebuilt on each load because
 * it depends on the record. Two check boxes also switch other widgets on and off.
 */
#include "ui/dialogs/tabstilenumeri.h"

#include "base/values/kivpairmodel.h"
#include "base/values/listacontcampo.h"
#include "kivapp/contbase/report/datistilereport.h"
#include "kivapp/contbase/report/istylebuilder.h"

#include "ui_tabstilenumeri.h"

#include <QSignalBlocker>

namespace {

// The format is its own key: the same text goes in as return value and in field 3, so a string
// from the record can be looked up directly.
void addFormat(ListaContCampo& lista, const QString& formato)
{
    ContCampo voce;
    voce.CampoDatiSet(ListaContCampo::NcdReturnValue, formato);
    voce.CampoDatiSet(3, formato);
    lista.AddContCampo(voce);
}

// The model belongs to parent, so the pointer returned must not be deleted. The box shows column 1
// of it.
KivPairModel* attachModel(QComboBox* box, QObject* parent)
{
    auto* model = new KivPairModel(parent);
    box->setModel(model);
    box->setModelColumn(1);
    return model;
}

// Falls back to the first row when the key is not in the list, so that a filled box is not left
// without a selection.
void selectKey(QComboBox* box, const KivPairModel* model, const QString& chiave)
{
    const int riga = model->kivFindRowFromKey(chiave, KivPairModel::matchEqual);
    box->setCurrentIndex(riga >= 0 ? riga : 0);
}

} // namespace

TabStileNumeri::TabStileNumeri(DatiStileReport& dati, QWidget* parent)
    : TabWidgetBase(parent)
    , ui(std::make_unique<Ui::TabStileNumeri>())
    , dati(dati)
{
    ui->setupUi(this);
    modelloZero = attachModel(ui->importiZeroComboBox, this);
    modelloNegativi = attachModel(ui->numeriNegativiComboBox, this);
    // Filled before the signal below is connected, so that a change of index caused by the filling
    // cannot overwrite the record's pattern.
    CreaListaNumeriNegativi();
    connect(ui->numeriNegativiComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &TabStileNumeri::EvSelChange_NumeriNegativi);
    connect(ui->dividi1000CheckBox, &QCheckBox::toggled, this, &TabStileNumeri::CmDividiPerMille);
    connect(ui->visualizzaImportiZeroCheckBox, &QCheckBox::toggled, this,
        &TabStileNumeri::CmFormatoZero);
    TabStileNumeri::AggiornaDatiDialog();
}

TabStileNumeri::~TabStileNumeri() = default;

// Must run before the record's zero format is selected. With "0.00" in the record the list has two
// rows; with "--" it has three, the last being "--".
void TabStileNumeri::CreaListaImportiZero()
{
    ListaContCampo lista;
    const QString usuali[] = { QStringLiteral("0.00"), QStringLiteral("-.-") };
    for (const QString& formato : usuali)
        addFormat(lista, formato);
    // A text of the user's own stays on offer, so that OK keeps it.
    if (dati.csFormatoZero != usuali[0] && dati.csFormatoZero != usuali[1])
        addFormat(lista, dati.csFormatoZero);
    modelloZero->kivFill(lista);
}

void TabStileNumeri::CreaListaNumeriNegativi()
{
    ListaContCampo lista;
    for (const char* formato : { IStyleBuilder::NEGATIVENUMBER_FORMAT1,
             IStyleBuilder::NEGATIVENUMBER_FORMAT2, IStyleBuilder::NEGATIVENUMBER_FORMAT3 })
        addFormat(lista, QLatin1String(formato));
    modelloNegativi->kivFill(lista);
}

void TabStileNumeri::selectFormats()
{
    CreaListaImportiZero();
    selectKey(ui->importiZeroComboBox, modelloZero, dati.csFormatoZero);
    // The selection made here comes from the record, so it must not run
    // EvSelChange_NumeriNegativi. Without the blocker, a pattern missing from the list would be
    // replaced in the record by the first row's merely by showing the page.
    const QSignalBlocker quiet(ui->numeriNegativiComboBox);
    selectKey(ui->numeriNegativiComboBox, modelloNegativi, dati.csFormatoNumeroNegativo);
}

void TabStileNumeri::AggiornaDatiDialog()
{
    // After a change of favourite the formats shown are the new record's,
    // so that OK does not write those of the record shown before.
    selectFormats();
    ui->dividi1000CheckBox->setChecked(dati.dividiPerMille);
    ui->visualizzaCentesimiCheckBox->setChecked(dati.visualizzaCentesimi);
    ui->visualizzaImportiZeroCheckBox->setChecked(dati.visualizzaImportiZero);
    ui->visualizzaRossoCheckBox->setChecked(dati.visualizzaInRossoNegativi);
    // Called directly because toggled is emitted only when a check box changes: loading a value
    // equal to the one shown would otherwise leave the dependent widget as it was.
    CmDividiPerMille();
    CmFormatoZero();
}

// The negative pattern is absent here because EvSelChange_NumeriNegativi has already stored it.
// Disabled widgets are read too, so the cents choice survives while division by 1,000 is on.
bool TabStileNumeri::LeggiDatiDialog()
{
    dati.dividiPerMille = ui->dividi1000CheckBox->isChecked();
    dati.visualizzaCentesimi = ui->visualizzaCentesimiCheckBox->isChecked();
    dati.visualizzaImportiZero = ui->visualizzaImportiZeroCheckBox->isChecked();
    dati.visualizzaInRossoNegativi = ui->visualizzaRossoCheckBox->isChecked();
    dati.csFormatoZero = ui->importiZeroComboBox->currentText();
    return true;
}

void TabStileNumeri::CmDividiPerMille()
{
    ui->visualizzaCentesimiCheckBox->setEnabled(!ui->dividi1000CheckBox->isChecked());
}

void TabStileNumeri::CmFormatoZero()
{
    ui->importiZeroComboBox->setEnabled(ui->visualizzaImportiZeroCheckBox->isChecked());
}

void TabStileNumeri::EvSelChange_NumeriNegativi()
{
    const QString chiave = modelloNegativi->kivGetKey(ui->numeriNegativiComboBox->currentIndex());
    if (dati.csFormatoNumeroNegativo != chiave)
        dati.csFormatoNumeroNegativo = chiave;
}
