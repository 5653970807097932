/*
 * Lets the user choose the kind of report, its layout file, grouping column and options, and keeps
 * the choices in a borrowed ProspettoParam. AggiornaListaCampi has to run first, since it loads
 * the columns by which AggiornaDatiDialog turns a stored column number into a name and
 * LeggiDatiDialog turns the name back into a number. Enabling and disabling is done in
 * AggiornaControlliAttivi, which looks at the record and not at the buttons, so the click slots
 * write to the record before they call it.
 */
#include "ui/kivapp/doppiaba/tabdoppiabaseprospetto.h"

#include "base/document/kivcartella.h"
#include "base/services/appcommonfiletypes.h"
#include "base/services/apptext.h"
#include "base/tables/kdtabdati.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/parametri/prospettoparam.h"
#include "kivapp/doppiaba/accountingreportdoppia.h"
#include "ui/dialogs/namedobject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

// Compared with param.tabIdVisibile to choose the table whose columns are offered.
constexpr int idTabConti = 100;
// Grouping column stored when the combo's text matches no column, for instance because the list is
// empty. It lies in the 1013 to 1017 range that AggiornaListaCampi accepts.
constexpr int ncdGr1 = 1015;

} // namespace

TabDoppiabaseProspetto::TabDoppiabaseProspetto(
    ContBase* contBase, ProspettoParam& param, QWidget* parent)
    : TabWidgetBase(parent)
    , contBase(contBase)
    , param(param)
{
    setObjectName(QStringLiteral("TabDoppiabaseProspetto"));
    setWindowTitle(tr("Base"));

    auto* report = named(new QGroupBox(tr("Report"), this), "reportGroupBox");
    reportAccountsRadioButton
        = named(new QRadioButton(tr("&As on Accounts table"), report), "reportAccountsRadioButton");
    reportByClassRadioButton
        = named(new QRadioButton(tr("A&ccounts by class"), report), "reportByClassRadioButton");
    reportExternalRadioButton = named(
        new QRadioButton(tr("&External accounting report"), report), "reportExternalRadioButton");
    fileProspettoLabel = named(new QLabel(tr("File &Report"), report), "fileProspettoLabel");
    fileProspettoLineEdit = named(new QLineEdit(report), "fileProspettoLineEdit");
    fileProspettoLabel->setBuddy(fileProspettoLineEdit);
    fileProspettoButton = named(new QPushButton(tr("&Browse"), report), "fileProspettoButton");
    ncdLabel = named(new QLabel(tr("Grouping co&lumn"), report), "ncdLabel");
    ncdContiComboBox = named(new QComboBox(report), "ncdContiComboBox");
    ncdContiComboBox->setEditable(false);
    ncdLabel->setBuddy(ncdContiComboBox);
    mancaRagrCheckBox
        = named(new QCheckBox(tr("S&ignal missing grouping"), report), "mancaRagrCheckBox");
    auto* reportLayout = new QGridLayout(report);
    // The radio buttons span all three grid columns, which the file row below needs for its label,
    // edit and button.
    reportLayout->addWidget(reportAccountsRadioButton, 0, 0, 1, 3);
    reportLayout->addWidget(reportByClassRadioButton, 1, 0, 1, 3);
    reportLayout->addWidget(reportExternalRadioButton, 2, 0, 1, 3);
    reportLayout->addWidget(fileProspettoLabel, 3, 0);
    reportLayout->addWidget(fileProspettoLineEdit, 3, 1);
    reportLayout->addWidget(fileProspettoButton, 3, 2);
    reportLayout->addWidget(ncdLabel, 4, 0);
    reportLayout->addWidget(ncdContiComboBox, 4, 1, 1, 2);
    reportLayout->addWidget(mancaRagrCheckBox, 5, 0, 1, 3);

    auto* options = named(new QGroupBox(tr("&Options"), this), "optionsGroupBox");
    SoloTotCheckBox
        = named(new QCheckBox(tr("&Show group totals only"), options), "SoloTotCheckBox");
    conMovCheckBox = named(
        new QCheckBox(tr("Include accounts &with transactions"), options), "conMovCheckBox");
    saldoZeroCheckBox = named(
        new QCheckBox(tr("Include accounts with &0 balance"), options), "saldoZeroCheckBox");
    gruppiSenzaContiCheckBox = named(
        new QCheckBox(tr("E&xclude groups without accounts"), options), "gruppiSenzaContiCheckBox");
    auto* optionsLayout = new QVBoxLayout(options);
    for (QCheckBox* box :
        { SoloTotCheckBox, conMovCheckBox, saldoZeroCheckBox, gruppiSenzaContiCheckBox })
        optionsLayout->addWidget(box);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(report);
    layout->addWidget(options);
    layout->addStretch();

    modelloCampi = new QStandardItemModel(this);
    ncdContiComboBox->setModel(modelloCampi);

    // The connections use clicked, which Qt emits for user actions but not for setChecked.
    // AggiornaDatiDialog can therefore set the buttons without the slots writing to the record.
    connect(
        fileProspettoButton, &QPushButton::clicked, this, &TabDoppiabaseProspetto::CmButtonSfoglia);
    connect(reportAccountsRadioButton, &QRadioButton::clicked, this,
        &TabDoppiabaseProspetto::CmButtonReportNormale);
    connect(reportByClassRadioButton, &QRadioButton::clicked, this,
        &TabDoppiabaseProspetto::CmButtonReportPerClasse);
    connect(reportExternalRadioButton, &QRadioButton::clicked, this,
        &TabDoppiabaseProspetto::CmButtonReportEsterno);
    connect(
        SoloTotCheckBox, &QCheckBox::clicked, this, &TabDoppiabaseProspetto::CmButtonSoloTotali);

    // The columns come before the values: with an empty list AggiornaDatiDialog would find no row
    // to select for the stored grouping column.
    AggiornaListaCampi();
    AggiornaDatiDialog();
}

// Rebuilds the combo's rows from the accounts table or the categories table. Clearing the model
// loses the combo's selection, so a caller has to run AggiornaDatiDialog afterwards to restore it
// from the record.
void TabDoppiabaseProspetto::AggiornaListaCampi()
{
    KDTabDati* tabella = nullptr;
    if (contBase)
        tabella = param.tabIdVisibile == idTabConti ? contBase->tabConti : contBase->tabCategorie;
    // With no table, colonne keeps what it held, which is an empty list at the first call.
    if (tabella)
        colonne = tabella->GetVisteList().GetListaCampi();
    modelloCampi->clear();
    for (int i = 0; i < colonne.length(); ++i) {
        const TipoColonna colonna = colonne.GetColonnaAtPosition(i);
        const int ncd = colonna.GetNrCampoDati();
        // Columns 1013 to 1017 are taken whatever their type, those above 4096 only if they hold
        // text. So 1012, 1018 and 4096 are left out, while 4097 is taken when its type is
        // TVC_TESTO.
        const bool raggruppa = (ncd >= 1013 && ncd <= 1017)
            || (ncd > 4096 && colonna.GetDefCampo().tipo == TVC_TESTO);
        if (raggruppa && !colonna.GetNomeCampo().isEmpty())
            modelloCampi->appendRow(new QStandardItem(colonna.GetNomeCampo()));
    }
}

void TabDoppiabaseProspetto::AggiornaDatiDialog()
{
    SoloTotCheckBox->setChecked(param.opzioneSoloTotali);
    conMovCheckBox->setChecked(param.opzioneConMovimento);
    saldoZeroCheckBox->setChecked(param.opzioneSaldoZero);
    gruppiSenzaContiCheckBox->setChecked(param.opzioneEscludiGruppiSenzaConti);
    mancaRagrCheckBox->setChecked(param.opzioneSegnalaMancaRagr);

    // The model holds names only, so the stored number is first turned into a name and then
    // searched for. A column that is unknown or not listed selects row 0, and an empty list
    // selects nothing.
    int riga = 0;
    if (colonne.NcdExist(param.ncdGRConti)) {
        const QString nome = colonne.GetColonnaByNcd(param.ncdGRConti).GetNomeCampo();
        for (int r = 0; r < modelloCampi->rowCount(); ++r) {
            if (modelloCampi->item(r)->text() == nome) {
                riga = r;
                break;
            }
        }
    }
    ncdContiComboBox->setCurrentIndex(modelloCampi->rowCount() > 0 ? riga : -1);

    // Must precede AggiornaControlliAttivi, which reads the path from this field and not from the
    // record.
    fileProspettoLineEdit->setText(param.csFileProsp);

    // Qt refuses to uncheck the checked button of an auto-exclusive group, so exclusivity is
    // lifted while each button is cleared. It is back on before the right button is checked below.
    for (QRadioButton* bottone :
        { reportAccountsRadioButton, reportByClassRadioButton, reportExternalRadioButton }) {
        bottone->setAutoExclusive(false);
        bottone->setChecked(false);
        bottone->setAutoExclusive(true);
    }
    // 2 is the external layout and 1 the accounts by class; any other value shows as the Accounts
    // table.
    if (param.tipoProspetto == 2)
        reportExternalRadioButton->setChecked(true);
    else if (param.tipoProspetto == 1)
        reportByClassRadioButton->setChecked(true);
    else
        reportAccountsRadioButton->setChecked(true);
    AggiornaControlliAttivi();
}

// Totals alone make the two account filters pointless, so they are disabled but keep their check
// marks, which LeggiDatiDialog still stores.
void TabDoppiabaseProspetto::AggiornaControlliAttivi()
{
    conMovCheckBox->setEnabled(!param.opzioneSoloTotali);
    saldoZeroCheckBox->setEnabled(!param.opzioneSoloTotali);
    const bool esterno = param.tipoProspetto == 2;
    fileProspettoLineEdit->setEnabled(esterno);
    mancaRagrCheckBox->setEnabled(esterno);
    fileProspettoButton->setEnabled(esterno);
    if (!esterno) {
        ncdContiComboBox->setEnabled(false);
        return;
    }
    // A layout that lists accounts itself has no use for the grouping column.
    ProspettoParam prova;
    // The path is tried in a temporary record, so a file that is typed but not yet accepted leaves
    // param alone.
    prova.csFileProsp = fileProspettoLineEdit->text();
    AccountingReportDoppia report(contBase, prova);
    ncdContiComboBox->setEnabled(!report.ProspettoIsTipoConti());
}

// Does not store tipoProspetto, which the click slots have already written.
bool TabDoppiabaseProspetto::LeggiDatiDialog()
{
    int ncd = 0;
    if (!colonne.NomeCampoGetNcd(ncdContiComboBox->currentText(), ncd, true))
        ncd = ncdGr1;
    param.ncdGRConti = ncd;
    // For the other two kinds the field is disabled and the stored path stays, ready for a return
    // to the external report.
    if (param.tipoProspetto == 2)
        param.csFileProsp = fileProspettoLineEdit->text();
    param.opzioneSoloTotali = SoloTotCheckBox->isChecked();
    param.opzioneConMovimento = conMovCheckBox->isChecked();
    param.opzioneSaldoZero = saldoZeroCheckBox->isChecked();
    param.opzioneEscludiGruppiSenzaConti = gruppiSenzaContiCheckBox->isChecked();
    param.opzioneSegnalaMancaRagr = mancaRagrCheckBox->isChecked();
    return true;
}

void TabDoppiabaseProspetto::CmButtonReportNormale()
{
    param.tipoProspetto = 0;
    AggiornaControlliAttivi();
}

void TabDoppiabaseProspetto::CmButtonReportPerClasse()
{
    param.tipoProspetto = 1;
    AggiornaControlliAttivi();
}

void TabDoppiabaseProspetto::CmButtonReportEsterno()
{
    param.tipoProspetto = 2;
    AggiornaControlliAttivi();
}

void TabDoppiabaseProspetto::CmButtonSoloTotali()
{
    // Stored at the click because AggiornaControlliAttivi decides from the record.
    param.opzioneSoloTotali = SoloTotCheckBox->isChecked();
    AggiornaControlliAttivi();
}

void TabDoppiabaseProspetto::CmButtonSfoglia()
{
    // Saves the pending choices first: AggiornaDatiDialog at the end reloads every control from
    // the record and would otherwise undo check marks set since the last read. They stay stored
    // even when the file dialog is cancelled.
    LeggiDatiDialog();
    KivCartella* cartella = contBase ? contBase->GetCartella() : nullptr;
    const QString inizio = cartella ? cartella->absoluteFilePath(fileProspettoLineEdit->text())
                                    : fileProspettoLineEdit->text();
    const QString scelto = QFileDialog::getOpenFileName(this,
        AppText(AppText::CAPTION_APRI_FILE, -1).translate(nullptr), inizio,
        AppCommonFileTypes(AppCommonFileTypes::Document)
            .FileFilterString(AppCommonFileTypes::AddAllFilesFilter));
    if (scelto.isEmpty())
        return;
    // With a cartella the path is stored relative to it, which is why inizio above is made
    // absolute again; without one it is stored as chosen.
    param.csFileProsp = cartella ? cartella->relativeFilePath(scelto) : scelto;
    AggiornaDatiDialog();
}
