/*
 * Edits the sections, sort column and partial-report choice of a VAT report record held by
 * reference. The constructor fills three key/text models from the file's tables, connects the
 * check boxes and then calls AggiornaDatiDialog to load the record; LeggiDatiDialog writes the
 * controls back. The three Cm slots keep the code, group and own-grouping boxes consistent, and
 * because they listen to toggled they run for changes made by code as well as for clicks. They set
 * each other's boxes, so a change to one has to be checked against the other two.
 */
#include "ui/kivapp/contbase/tabopzioniiva.h"

#include "base/tables/appextention.h"
#include "base/values/kivpairmodel.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/classelistavalori.h"
#include "kivapp/contbase/parametri/riassuntoiva_parametri.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int ncdGroup = 1010;
constexpr int ncdVatCode = 1011;
constexpr int ncdDescription = 1012;

// An empty entry, then one per row with a value in the column.
ListaContCampo listaValori(KDTabDati* tabella, int ncdCodice)
{
    // Without a table the list has no entries at all, not even the empty one.
    if (!tabella)
        return ListaContCampo();
    ClasseListaValori valori;
    valori.InsertTabInDescription(false);
    // The empty entry goes in first so that a combo box can show that no code or group is chosen.
    valori.AddValore(QString(), QString(), QString());
    valori.AddValori(tabella, ncdCodice, ncdDescription, QString());
    return valori.entries;
}

// Builds a combo box that displays column 1 of the model. The key is not stored in the box:
// callers get it from the model with the current row, so box and model must keep the same row
// order.
QComboBox* combo(QWidget* parent, const char* name, KivPairModel* model)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setModel(model);
    box->setModelColumn(1);
    return box;
}

// Selects the row with the given key. An unknown key falls back to row 0, and a model without rows
// gives -1, which LeggiDatiDialog takes as a sign to leave the record's value alone.
void selectKey(QComboBox* box, const KivPairModel* model, const QString& key)
{
    const int riga = model->kivFindRowFromKey(key);
    box->setCurrentIndex(riga >= 0 ? riga : (model->rowCount() > 0 ? 0 : -1));
}

} // namespace

TabOpzioniIva::TabOpzioniIva(ContBase* file, RiassuntoIva_Parametri& options, QWidget* parent)
    : TabWidgetBase(parent)
    , options(options)
{
    setObjectName(QStringLiteral("TabOpzioniIva"));
    setWindowTitle(tr("VAT/Sales tax"));
    // With no file the three lists stay empty, and the page still works on the check boxes.
    if (file) {
        listaCodici = listaValori(file->tabIvaCod, ncdVatCode);
        listaGruppi = listaValori(file->tabIvaCod, ncdGroup);
        AppExtention::GetListaCampiPerSort(file->tabMov, listaSort, true);
    }
    modelloCodici = new KivPairModel(this);
    modelloGruppi = new KivPairModel(this);
    modelloSort = new KivPairModel(this);
    modelloCodici->kivFill(listaCodici);
    modelloGruppi->kivFill(listaGruppi);
    modelloSort->kivFill(listaSort);

    includeTransactionsCheckBox
        = checkBox("includeTransactionsCheckBox", tr("Include &transactions"));
    includeTotalsByAccountCheckBox
        = checkBox("includeTotalsByAccountCheckBox", tr("Include totals by Acc&ount"));
    includeTotalsByCodeCheckBox
        = checkBox("includeTotalsByCodeCheckBox", tr("Include totals by &Code"));
    includeTotalsByPercCheckBox
        = checkBox("includeTotalsByPercCheckBox", tr("Include totals by Pe&rcentage"));
    includeUnusedCodesCheckBox
        = checkBox("includeUnusedCodesCheckBox", tr("Include un&used codes"));
    UseOwnGroupingCheckBox
        = checkBox("UseOwnGroupingCheckBox", tr("Use own (Group, Gr) grouping &scheme"));
    SortTransactionsComboBox = combo(this, "SortTransactionsComboBox", modelloSort);
    SortTransactionsLabel = new QLabel(tr("Sort transactions &by"), this);
    SortTransactionsLabel->setObjectName(QStringLiteral("SortTransactionsLabel"));
    SortTransactionsLabel->setBuddy(SortTransactionsComboBox);
    partialReportGroupBox = new QGroupBox(tr("Partial report"), this);
    partialReportGroupBox->setObjectName(QStringLiteral("partialReportGroupBox"));
    OnlyCodeCheckBox = new QCheckBox(tr("Only co&de specified"), partialReportGroupBox);
    OnlyCodeCheckBox->setObjectName(QStringLiteral("OnlyCodeCheckBox"));
    onlyCodeComboBox = combo(partialReportGroupBox, "onlyCodeComboBox", modelloCodici);
    OnlyGroupcheckBox = new QCheckBox(tr("Only &group specified"), partialReportGroupBox);
    OnlyGroupcheckBox->setObjectName(QStringLiteral("OnlyGroupcheckBox"));
    onlyGroupComboBox = combo(partialReportGroupBox, "onlyGroupComboBox", modelloGruppi);

    auto* layout = new QVBoxLayout(this);
    for (QCheckBox* box :
        { includeTransactionsCheckBox, includeTotalsByAccountCheckBox, includeTotalsByCodeCheckBox,
            includeTotalsByPercCheckBox, includeUnusedCodesCheckBox, UseOwnGroupingCheckBox })
        layout->addWidget(box);
    auto* sortRow = new QHBoxLayout;
    sortRow->addWidget(SortTransactionsLabel);
    sortRow->addWidget(SortTransactionsComboBox, 1);
    layout->addLayout(sortRow);
    auto* grid = new QGridLayout(partialReportGroupBox);
    grid->addWidget(OnlyCodeCheckBox, 0, 0);
    grid->addWidget(onlyCodeComboBox, 0, 1);
    grid->addWidget(OnlyGroupcheckBox, 1, 0);
    grid->addWidget(onlyGroupComboBox, 1, 1);
    layout->addWidget(partialReportGroupBox);
    layout->addStretch();

    // Connected before AggiornaDatiDialog runs, so that loading a record applies the same
    // exclusions as clicking.
    connect(UseOwnGroupingCheckBox, &QCheckBox::toggled, this, &TabOpzioniIva::CmProprioGruppo);
    connect(OnlyCodeCheckBox, &QCheckBox::toggled, this, &TabOpzioniIva::CmSingoloCodice);
    connect(OnlyGroupcheckBox, &QCheckBox::toggled, this, &TabOpzioniIva::CmSingoloGruppo);
    AggiornaDatiDialog();
}

// Loads the record into the controls. The order counts: own grouping is set before the group box,
// because switching own grouping off clears the group and switching the group on forces own
// grouping. A record with gruppiUtente false and singoloGruppo true therefore ends with both boxes
// checked.
void TabOpzioniIva::AggiornaDatiDialog()
{
    includeTransactionsCheckBox->setChecked(options.includiMov);
    includeTotalsByAccountCheckBox->setChecked(options.includiConti);
    includeTotalsByCodeCheckBox->setChecked(options.includiCodici);
    includeTotalsByPercCheckBox->setChecked(options.includiPerc);
    includeUnusedCodesCheckBox->setChecked(options.tieniGruppiVuoti);
    UseOwnGroupingCheckBox->setChecked(options.gruppiUtente);
    selectKey(
        SortTransactionsComboBox, modelloSort, QString::number(options.periodo.ncdCampoPerSort));
    selectKey(onlyCodeComboBox, modelloCodici, options.csSingoloCodice);
    selectKey(onlyGroupComboBox, modelloGruppi, options.csSingoloGruppo);
    // The slots run as on a click: a group report switches the code off.
    OnlyCodeCheckBox->setChecked(options.singoloCodice);
    // Set after the code box so that the group wins. If the record has both flags, checking the
    // code clears the group, then checking the group clears the code again.
    OnlyGroupcheckBox->setChecked(options.singoloGruppo);
    // toggled is sent only when the state changes. A box that was unchecked and stays so runs no
    // slot, so the combo boxes get their enabled state here.
    onlyCodeComboBox->setEnabled(OnlyCodeCheckBox->isChecked());
    onlyGroupComboBox->setEnabled(OnlyGroupcheckBox->isChecked());
}

// Copies the controls to the record. The code and group keys are written even when their check
// boxes are off, so a choice is kept for the next time the option is switched on.
bool TabOpzioniIva::LeggiDatiDialog()
{
    // Index -1 means that no row is selected; the stored sort column is then left as it is.
    if (SortTransactionsComboBox->currentIndex() >= 0)
        options.periodo.ncdCampoPerSort
            = modelloSort->kivGetKey(SortTransactionsComboBox->currentIndex()).toInt();
    options.includiMov = includeTransactionsCheckBox->isChecked();
    options.includiConti = includeTotalsByAccountCheckBox->isChecked();
    options.includiCodici = includeTotalsByCodeCheckBox->isChecked();
    options.includiPerc = includeTotalsByPercCheckBox->isChecked();
    options.tieniGruppiVuoti = includeUnusedCodesCheckBox->isChecked();
    options.gruppiUtente = UseOwnGroupingCheckBox->isChecked();
    if (onlyCodeComboBox->currentIndex() >= 0)
        options.csSingoloCodice = modelloCodici->kivGetKey(onlyCodeComboBox->currentIndex());
    if (onlyGroupComboBox->currentIndex() >= 0)
        options.csSingoloGruppo = modelloGruppi->kivGetKey(onlyGroupComboBox->currentIndex());
    options.singoloCodice = OnlyCodeCheckBox->isChecked();
    options.singoloGruppo = OnlyGroupcheckBox->isChecked();
    return true;
}

// A report by group needs own grouping, so switching own grouping off also drops the group.
// Switching it on changes nothing else.
void TabOpzioniIva::CmProprioGruppo()
{
    if (UseOwnGroupingCheckBox->isChecked())
        return;
    OnlyGroupcheckBox->setChecked(false);
    onlyGroupComboBox->setEnabled(false);
}

// Choosing a single code excludes the single group. Unchecking the group box runs CmSingoloGruppo
// inside this call, but that takes its unchecked path and does not touch the code box, so the two
// slots do not call each other endlessly.
void TabOpzioniIva::CmSingoloCodice()
{
    if (OnlyCodeCheckBox->isChecked()) {
        OnlyGroupcheckBox->setChecked(false);
        onlyGroupComboBox->setEnabled(false);
    }
    onlyCodeComboBox->setEnabled(OnlyCodeCheckBox->isChecked());
}

// Choosing a single group excludes the single code and switches own grouping on. The nested
// CmProprioGruppo returns at once because its box is checked by then. Unchecking the group leaves
// own grouping as it is.
void TabOpzioniIva::CmSingoloGruppo()
{
    if (OnlyGroupcheckBox->isChecked()) {
        OnlyCodeCheckBox->setChecked(false);
        UseOwnGroupingCheckBox->setChecked(true);
        onlyCodeComboBox->setEnabled(false);
    }
    onlyGroupComboBox->setEnabled(OnlyGroupcheckBox->isChecked());
}
