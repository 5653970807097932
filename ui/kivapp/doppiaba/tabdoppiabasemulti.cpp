/*
 * Builds a form of two account combos, a currency combo and a decimals spin box over a borrowed
 * DatiBaseConta, and moves the values between the two. The constructor collects currencies and
 * accounts once into listaDivise and listaConti; AggiornaDatiDialog then fills the models from
 * those lists and selects the stored keys. Choosing another currency proposes its decimals in the
 * spin box, and datiConta stays as it is until LeggiDatiDialog writes to it. Both datiConta and
 * engine are held by reference, so they must outlive the page.
 */
#include "ui/kivapp/doppiaba/tabdoppiabasemulti.h"

#include "base/document/kivcartella.h"
#include "base/services/impostazionibase.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/values/kivpairmodel.h"
#include "kivapp/cambi/storicocambi.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/datibaseconta.h"
#include "kivapp/contbase/journal/classelistaconti.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The combo shows column 1 of the model, while what gets stored is the key of the row, so the
// visible text and the stored value may differ.
QComboBox* editableCombo(QWidget* parent, const char* name, KivPairModel* model)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(true);
    combo->setModel(model);
    combo->setModelColumn(1);
    return combo;
}

// The buddy takes the focus when the user presses the letter marked by the ampersand in the text,
// as Alt+A for "exch&ange".
QLabel* label(QWidget* parent, const char* name, const QString& text, QWidget* buddy)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setBuddy(buddy);
    return l;
}

// The key of the combo's current row; a text typed that selects no row of
// the list is not taken, the row stays.
QString currentKey(const QComboBox* combo, const KivPairModel* model)
{
    const int riga = combo->currentIndex();
    // Index -1 means no current row; the empty key returned here makes LeggiDatiDialog clear the
    // stored field.
    if (riga < 0)
        return QString();
    return model->kivGetKey(riga).trimmed();
}

} // namespace

TabDoppiaBaseMulti::TabDoppiaBaseMulti(
    DatiBaseConta& accountingData, ContBase& engine, QWidget* parent)
    : TabWidgetBase(parent)
    , datiConta(accountingData)
    , engine(engine)
{
    setObjectName(QStringLiteral("TabDoppiaBaseMulti"));
    setWindowTitle(tr("Foreign currency"));
    modelloConti = new KivPairModel(this);
    modelloDivise = new KivPairModel(this);
    accountProfitComboBox = editableCombo(this, "accountProfitComboBox", modelloConti);
    accountLossComboBox = editableCombo(this, "accountLossComboBox", modelloConti);
    currency2ComboBox = editableCombo(this, "currency2ComboBox", modelloDivise);
    // No range is set, so Qt's default of 0 to 99 applies and the value read back cannot be
    // negative.
    decimalPointsSpinBox = new QSpinBox(this);
    decimalPointsSpinBox->setObjectName(QStringLiteral("decimalPointsSpinBox"));
    accountProfitLabel = label(
        this, "accountProfitLabel", tr("Account for exch&ange rate profit"), accountProfitComboBox);
    accountLossLabel = label(
        this, "accountLossLabel", tr("Account for exchange rate &loss"), accountLossComboBox);
    currency2Label = label(this, "currency2Label", tr("Currency &2"), currency2ComboBox);
    decimalPointsLabel
        = label(this, "decimalPointsLabel", tr("&Decimal points Currency 2"), decimalPointsSpinBox);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(accountProfitLabel, 0, 0);
    grid->addWidget(accountProfitComboBox, 0, 1);
    grid->addWidget(accountLossLabel, 1, 0);
    grid->addWidget(accountLossComboBox, 1, 1);
    grid->addWidget(currency2Label, 2, 0);
    grid->addWidget(currency2ComboBox, 2, 1);
    grid->addWidget(decimalPointsLabel, 3, 0);
    grid->addWidget(decimalPointsSpinBox, 3, 1);
    layout->addLayout(grid);
    layout->addStretch();
    setTabOrder(accountProfitComboBox, accountLossComboBox);
    setTabOrder(accountLossComboBox, currency2ComboBox);
    setTabOrder(currency2ComboBox, decimalPointsSpinBox);

    // The standard rates file first, then the file's own rates.
    RigaList standard;
    if (StoricoCambi::GetFileCambiStandard(standard, false))
        StoricoCambi::GetListaSigleDivise(standard, listaDivise);
    if (engine.tabCambi)
        StoricoCambi::GetListaSigleDivise(
            *engine.tabCambi->GetRigheMap(KDTabDati::ListaBase), listaDivise);
    // Income-statement accounts, in the base currency when the file has
    // foreign currencies.
    ClasseListaConti conti;
    ClasseListaConti::ParamAddConti scelta;
    scelta.SetContiNormale();
    scelta.SetClassiEconomico();
    if (datiConta.ConMultidivisa)
        scelta.currencies.insert(datiConta.DivisaBase);
    conti.AddConti(engine.tabConti, scelta);
    // Kept in a member because conti ends with the constructor, while AggiornaDatiDialog refills
    // the model from the list at each call.
    listaConti = conti.entries;

    // Filled before the connect below, so that selecting the stored currency at opening does not
    // run CmCurrency2Changed.
    AggiornaDatiDialog();
    connect(currency2ComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &TabDoppiaBaseMulti::CmCurrency2Changed);
}

void TabDoppiaBaseMulti::AggiornaDatiDialog()
{
    modelloDivise->kivFill(listaDivise);
    currency2ComboBox->setCurrentIndex(modelloDivise->kivFindRowFromKey(datiConta.Divisa2));
    modelloConti->kivFill(listaConti);
    accountProfitComboBox->setCurrentIndex(
        modelloConti->kivFindRowFromKey(datiConta.ContoUtiliDiCambio));
    accountLossComboBox->setCurrentIndex(
        modelloConti->kivFindRowFromKey(datiConta.ContoPerditeDiCambio));
    // Set last: on a later call, refilling the model or selecting the currency can run
    // CmCurrency2Changed, which puts proposed decimals here. The stored ones must win.
    decimalPointsSpinBox->setValue(datiConta.ArrotondaDivisa2.decimals());
}

// Looks the decimals up in the file's own rates table; without that table the spin box keeps its
// value.
void TabDoppiaBaseMulti::CmCurrency2Changed()
{
    if (!engine.tabCambi)
        return;
    const int riga = currency2ComboBox->currentIndex();
    if (riga >= 0) {
        QString decimali;
        bool numero = false;
        if (StoricoCambi::Cambio_TrovaDecimali(*engine.tabCambi->GetRigheMap(KDTabDati::ListaBase),
                modelloDivise->kivGetKey(riga), decimali)) {
            // A text such as " 3 " gives 3; an empty or non-numeric one, or a negative one such as
            // "-1", falls through to the default at the end.
            const int valore = decimali.trimmed().toInt(&numero);
            if (numero && valore >= 0) {
                decimalPointsSpinBox->setValue(valore);
                return;
            }
        }
    }
    // The program's own default, not the user's saved setting.
    decimalPointsSpinBox->setValue(ImpostazioniBase().DecimalAmountCurrency);
}

bool TabDoppiaBaseMulti::LeggiDatiDialog()
{
    datiConta.ContoUtiliDiCambio = currentKey(accountProfitComboBox, modelloConti);
    datiConta.ContoPerditeDiCambio = currentKey(accountLossComboBox, modelloConti);
    if (!datiConta.ConContiMinuscolo) {
        datiConta.ContoUtiliDiCambio = datiConta.ContoUtiliDiCambio.toUpper();
        datiConta.ContoPerditeDiCambio = datiConta.ContoPerditeDiCambio.toUpper();
    }
    // Brought to upper case before the comparison with DivisaBase below, which is case-sensitive.
    datiConta.Divisa2 = currentKey(currency2ComboBox, modelloDivise).toUpper();
    datiConta.ArrotondaDivisa2.setDecimals(decimalPointsSpinBox->value());
    // A second currency equal to the base currency has to round like it, so the typed decimals
    // give way to the cartella's amount rounding and the spin box is set to show what was stored.
    // Two empty codes compare equal as well. Without a cartella the decimals of the spin box
    // stand.
    if (datiConta.Divisa2 == datiConta.DivisaBase) {
        if (KivCartella* cartella = engine.GetCartella())
            datiConta.ArrotondaDivisa2 = cartella->GetDatiBase().GetArrotondaImporto();
        decimalPointsSpinBox->setValue(datiConta.ArrotondaDivisa2.decimals());
    }
    return true;
}
