/*
 * Shows the statement's options in one page and reads them back. The fourth header row and the two
 * date headers exist twice in the record, a plain set and a set for a chosen period, and the page
 * shows one of them at a time. It remembers which set is on screen, so that reading writes to that
 * same set even if the period was changed elsewhere in the meantime. Period texts are regenerated
 * when the period differs from the last one seen: before showing on a load, but after storing the
 * fields on a read.
 */
#include "ui/kivapp/cassa/tabreportsemplice.h"

#include "kivapp/contbase/statements/reportsempliceopzioni.h"
#include "system/cstringnumero.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Used as a minimum in both field groups, so their edit fields start at the same position unless a
// label needs more room.
constexpr int labelWidth = 100;

// Label and line edit per row.
QGroupBox* fieldGroup(QWidget* parent, const QString& title,
    std::initializer_list<std::pair<QString, QLineEdit*>> righe)
{
    auto* gruppo = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(gruppo);
    int r = 0;
    for (const auto& [testo, campo] : righe) {
        auto* label = new QLabel(testo, gruppo);
        // The buddy lets the label's underlined letter move the focus to its field.
        label->setBuddy(campo);
        label->setMinimumWidth(labelWidth);
        grid->addWidget(label, r, 0);
        // The row number advances only here, after the label has been placed in the same row.
        grid->addWidget(campo, r++, 1);
    }
    return gruppo;
}

// Two columns filled row by row.
QGroupBox* boxGroup(QWidget* parent, const QString& title, std::initializer_list<QCheckBox*> boxes)
{
    auto* gruppo = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(gruppo);
    int i = 0;
    for (QCheckBox* box : boxes) {
        // Boxes go to grid columns 0 and 2: the first to row 0, column 0, the second to row 0,
        // column 2, and the sixth, with i at 5, to row 2, column 2.
        grid->addWidget(box, i / 2, (i % 2) * 2);
        ++i;
    }
    // Column 1 holds no box; it takes up the spare width and so separates the two columns of
    // boxes.
    grid->setColumnStretch(1, 1);
    return gruppo;
}

} // namespace

TabReportSemplice::TabReportSemplice(ReportSempliceOpzioni& opzioni, QWidget* parent)
    : TabWidgetBase(parent)
    , opzioni(opzioni)
{
    setObjectName(QStringLiteral("TabReportSemplice"));
    setWindowTitle(tr("Enhanced statement"));
    intest1LineEdit = lineEdit("intest1LineEdit");
    intest2LineEdit = lineEdit("intest2LineEdit");
    intest3LineEdit = lineEdit("intest3LineEdit");
    intest4LineEdit = lineEdit("intest4LineEdit");
    dataInizialeLineEdit = lineEdit("dataInizialeLineEdit");
    dataFinaleLineEdit = lineEdit("dataFinaleLineEdit");
    annoPrecedenteLineEdit = lineEdit("annoPrecedenteLineEdit");
    contiCheckBox = checkBox("contiCheckBox", tr("&Accounts"));
    categorieCheckBox = checkBox("categorieCheckBox", tr("&Categories"));
    paginaInizialeCheckBox = checkBox("paginaInizialeCheckBox", tr("I&nitial page"));
    finePaginaCheckBox = checkBox("finePaginaCheckBox", tr("&End of page after Accounts"));
    conNumeriContoCheckBox = checkBox("conNumeriContoCheckBox", tr("Acc&ount number"));
    conSaldiAZeroCheckBox = checkBox("conSaldiAZeroCheckBox", tr("Accounts with &zero balance"));
    conPercentualiCheckBox = checkBox("conPercentualiCheckBox", tr("Percenta&ges"));
    conMovimentoContoCheckBox
        = checkBox("conMovimentoContoCheckBox", tr("Accounts wit&h transactions"));
    conSaldoPrecedenteCheckBox
        = checkBox("conSaldoPrecedenteCheckBox", tr("Pre&vious year balances"));
    dataCheckBox = checkBox("dataCheckBox", tr("Da&te"));
    budgetCheckBox = checkBox("budgetCheckBox", tr("&Budget balances"));
    numeriPaginaCheckBox = checkBox("numeriPaginaCheckBox", tr("Page numbe&rs"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fieldGroup(this, tr("Page headers"),
        { { tr("Row &1"), intest1LineEdit }, { tr("Row &2"), intest2LineEdit },
            { tr("Row &3"), intest3LineEdit }, { tr("Row &4"), intest4LineEdit } }));
    layout->addWidget(fieldGroup(this, tr("Column headers"),
        { { tr("&Initial date"), dataInizialeLineEdit }, { tr("Final &date"), dataFinaleLineEdit },
            { tr("Previo&us year"), annoPrecedenteLineEdit } }));
    layout->addWidget(boxGroup(this, tr("Print pages"),
        { contiCheckBox, categorieCheckBox, paginaInizialeCheckBox, finePaginaCheckBox }));
    layout->addWidget(boxGroup(this, tr("Include in printout"),
        { conNumeriContoCheckBox, conSaldiAZeroCheckBox, conPercentualiCheckBox,
            conMovimentoContoCheckBox, conSaldoPrecedenteCheckBox, dataCheckBox, budgetCheckBox,
            numeriPaginaCheckBox }));
    layout->addStretch();
    // Needs every field and box to exist already, so it ends the constructor.
    TabReportSemplice::AggiornaDatiDialog();
}

// Rewrites the period texts only when the period has changed since the last call. While it stays
// the same, header texts the user typed over the generated ones are kept.
void TabReportSemplice::AggiornaDatiPeriodo()
{
    // The frequency is tested on its own so that a change of it alone also counts.
    if (opzioni.periodo == periodo && opzioni.periodo.intFrequency == periodo.intFrequency)
        return;
    // Stored even when no period is specified. If a period is dropped, seen here, and then chosen
    // again, it counts as a change and its texts are generated afresh.
    periodo = opzioni.periodo;
    // Without a specified period the earlier period texts stay in the record as they are.
    if (!periodo.periodoSpecificato)
        return;
    opzioni.csIntestazione4Periodo = periodo.CreaString_Periodo();
    opzioni.csInt_Conti_Importo1Periodo
        = CStringNumero::ConvSNumToIntDate(periodo.GetDataInizio(), QString());
    opzioni.csInt_Conti_Importo2Periodo
        = CStringNumero::ConvSNumToIntDate(periodo.GetDataFine(), QString());
}

void TabReportSemplice::AggiornaDatiDialog()
{
    // Has to come first, or the fields below could show the texts of the previous period.
    AggiornaDatiPeriodo();
    const bool conPeriodo = opzioni.StampaDatiPeriodo();
    // LeggiDatiDialog relies on this to know which set of texts the fields hold.
    mostratoConPeriodo = conPeriodo;
    intest1LineEdit->setText(opzioni.csIntestazione1);
    intest2LineEdit->setText(opzioni.csIntestazione2);
    intest3LineEdit->setText(opzioni.csIntestazione3);
    // With a period printed, the field shows csIntestazione4Periodo and csIntestazione4 stays
    // untouched in the record; the two date fields below follow the same choice.
    intest4LineEdit->setText(conPeriodo ? opzioni.csIntestazione4Periodo : opzioni.csIntestazione4);
    dataInizialeLineEdit->setText(
        conPeriodo ? opzioni.csInt_Conti_Importo1Periodo : opzioni.csInt_Conti_Importo1);
    dataFinaleLineEdit->setText(
        conPeriodo ? opzioni.csInt_Conti_Importo2Periodo : opzioni.csInt_Conti_Importo2);
    annoPrecedenteLineEdit->setText(opzioni.csInt_Cat_Prec);
    // The previous year and the budget cannot be chosen while period data are printed. The list's
    // type is spelled out because it mixes a line edit with check boxes.
    for (QWidget* campo : std::initializer_list<QWidget*> {
             annoPrecedenteLineEdit, conSaldoPrecedenteCheckBox, budgetCheckBox })
        campo->setEnabled(!conPeriodo);
    contiCheckBox->setChecked(opzioni.stampaConti);
    categorieCheckBox->setChecked(opzioni.stampaCategorie);
    paginaInizialeCheckBox->setChecked(opzioni.conPaginaIniziale);
    finePaginaCheckBox->setChecked(opzioni.finePaginaDopoConti);
    conNumeriContoCheckBox->setChecked(opzioni.conNumeriConto);
    conSaldiAZeroCheckBox->setChecked(opzioni.conSaldiAZero);
    conPercentualiCheckBox->setChecked(opzioni.conPercentuali);
    conMovimentoContoCheckBox->setChecked(opzioni.conMovimentoConto);
    conSaldoPrecedenteCheckBox->setChecked(opzioni.conSaldoPrecedente);
    dataCheckBox->setChecked(opzioni.conData);
    budgetCheckBox->setChecked(opzioni.conBudget);
    numeriPaginaCheckBox->setChecked(opzioni.conNumeriPagina);
}

bool TabReportSemplice::LeggiDatiDialog()
{
    // Uses the set that was shown, not the one the options call for now. If the page was filled
    // without a period and one has been chosen since, the fields still hold the plain texts and
    // must go back to the plain members.
    leggiControlli(mostratoConPeriodo);
    // Runs after the fields are stored, so that the texts of a newly chosen period replace the old
    // ones just read. In the reverse order the old texts would overwrite the new.
    AggiornaDatiPeriodo();
    return true;
}

// The flag only picks the destination of the three texts that exist twice; everything else has a
// single place in the record.
void TabReportSemplice::leggiControlli(bool conPeriodo)
{
    opzioni.csIntestazione1 = intest1LineEdit->text();
    opzioni.csIntestazione2 = intest2LineEdit->text();
    opzioni.csIntestazione3 = intest3LineEdit->text();
    (conPeriodo ? opzioni.csIntestazione4Periodo : opzioni.csIntestazione4)
        = intest4LineEdit->text();
    (conPeriodo ? opzioni.csInt_Conti_Importo1Periodo : opzioni.csInt_Conti_Importo1)
        = dataInizialeLineEdit->text();
    (conPeriodo ? opzioni.csInt_Conti_Importo2Periodo : opzioni.csInt_Conti_Importo2)
        = dataFinaleLineEdit->text();
    // Stored even while the field is disabled, and since a disabled field keeps its text, the
    // record's value survives a period report.
    opzioni.csInt_Cat_Prec = annoPrecedenteLineEdit->text();
    opzioni.stampaConti = contiCheckBox->isChecked();
    opzioni.stampaCategorie = categorieCheckBox->isChecked();
    opzioni.conPaginaIniziale = paginaInizialeCheckBox->isChecked();
    opzioni.finePaginaDopoConti = finePaginaCheckBox->isChecked();
    opzioni.conNumeriConto = conNumeriContoCheckBox->isChecked();
    opzioni.conSaldiAZero = conSaldiAZeroCheckBox->isChecked();
    opzioni.conPercentuali = conPercentualiCheckBox->isChecked();
    opzioni.conMovimentoConto = conMovimentoContoCheckBox->isChecked();
    // As with the budget box below, a disabled box still reports its check mark, so the choice is
    // not lost while a period is in use.
    opzioni.conSaldoPrecedente = conSaldoPrecedenteCheckBox->isChecked();
    opzioni.conData = dataCheckBox->isChecked();
    opzioni.conBudget = budgetCheckBox->isChecked();
    opzioni.conNumeriPagina = numeriPaginaCheckBox->isChecked();
}
