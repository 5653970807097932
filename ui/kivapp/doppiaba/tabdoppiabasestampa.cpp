/*
 * Edits the header texts and print switches of a ReportBilancioOpzioni held by reference. Three of
 * the texts exist twice in it, one set for a chosen period and one for no period, and
 * opzioni.periodo.periodoSpecificato decides which set the fields show and write.
 * AggiornaDatiDialog and LeggiDatiDialog both call AggiornaDatiPeriodo, the first before it shows
 * the texts and the second after it has stored them. The member periodo remembers the period for
 * which texts were last generated, so that edited texts survive as long as the period is the same.
 */
#include "ui/kivapp/doppiaba/tabdoppiabasestampa.h"

#include "kivapp/contbase/parametri/reportbilancioopzioni.h"
#include "system/cstringnumero.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Shared minimum width for the two row labels of the column header box.
constexpr int headerLabelWidth = 100;

QGroupBox* groupBox(QWidget* parent, const char* name, const QString& title)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// The buddy gets the focus through the mnemonic in the text. A minimum width of 0, the default,
// puts no constraint on the label.
QLabel* buddyLabel(const QString& text, QWidget* buddy, QWidget* parent, int minimumWidth = 0)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    label->setMinimumWidth(minimumWidth);
    return label;
}

} // namespace

TabDoppiabaseStampa::TabDoppiabaseStampa(
    ReportBilancioOpzioni& opzioni, bool conDivise, QWidget* parent)
    : TabWidgetBase(parent)
    , opzioni(opzioni)
    , conDivise(conDivise)
{
    setObjectName(QStringLiteral("TabDoppiabaseStampa"));
    setWindowTitle(tr("Base"));

    // The controls are created first and placed afterwards; adding one to the layout of a group
    // box makes that box its parent, which then owns it.
    intest1LineEdit = lineEdit("intest1LineEdit");
    intest2LineEdit = lineEdit("intest2LineEdit");
    intest3LineEdit = lineEdit("intest3LineEdit");
    intest4LineEdit = lineEdit("intest4LineEdit");
    coverPageCheckBox = checkBox("coverPageCheckBox", tr("Print c&over page"));
    dateCheckBox = checkBox("dateCheckBox", tr("Print dat&e"));
    pageNumberCheckBox = checkBox("pageNumberCheckBox", tr("Print page numbe&rs"));
    intCurrentBilLineEdit = lineEdit("intCurrentBilLineEdit");
    intCurrentCeLineEdit = lineEdit("intCurrentCeLineEdit");
    intPrecBilLineEdit = lineEdit("intPrecBilLineEdit");
    intPrecCeLineEdit = lineEdit("intPrecCeLineEdit");
    stampaAttiviCheckBox = checkBox("stampaAttiviCheckBox", tr("&Assets"));
    stampaPassiviCheckBox = checkBox("stampaPassiviCheckBox", tr("Liabili&ties"));
    stampaCostiCheckBox = checkBox("stampaCostiCheckBox", tr("&Expenses"));
    stampaRicaviCheckBox = checkBox("stampaRicaviCheckBox", tr("Reve&nue"));
    stampaFuoriBilancioAttiviCheckBox
        = checkBox("stampaFuoriBilancioAttiviCheckBox", tr("Off Balance Sheet Assets(&5)"));
    stampaFuoriBilancioPassiviCheckBox
        = checkBox("stampaFuoriBilancioPassiviCheckBox", tr("Off Balance Sheet Liabilities(&6)"));
    perditaNeiPassiviCheckBox = checkBox("perditaNeiPassiviCheckBox", tr("&Loss in Liabilities"));
    dueclassiPerPaginaCheckBox = checkBox("dueclassiPerPaginaCheckBox", tr("2 cla&sses per page"));
    conNumeriContoCheckBox = checkBox("conNumeriContoCheckBox", tr("Acc&ount number"));
    conPercentualiCheckBox = checkBox("conPercentualiCheckBox", tr("Percenta&ges"));
    conSaldiAZeroCheckBox = checkBox("conSaldiAZeroCheckBox", tr("Accounts with &zero balance"));
    conImportiInDivisaCheckBox = checkBox("conImportiInDivisaCheckBox", tr("Foreign currenc&y"));
    conSaldoPrecedenteCheckBox
        = checkBox("conSaldoPrecedenteCheckBox", tr("Pre&vious year balances"));
    conMovimentoContoCheckBox
        = checkBox("conMovimentoContoCheckBox", tr("Accounts wit&h transactions"));

    auto* page = groupBox(this, "pageGroupBox", tr("Page header"));
    auto* pageGrid = new QGridLayout(page);
    const std::pair<QString, QLineEdit*> righe[]
        = { { tr("Row &1"), intest1LineEdit }, { tr("Row &2"), intest2LineEdit },
              { tr("Row &3"), intest3LineEdit }, { tr("Row &4"), intest4LineEdit } };
    // The label uses r and the field then increments it, so the label has to be added first. After
    // four rows r is 4, and the line of check boxes lands in grid row 4, under the fields.
    int r = 0;
    for (const auto& [testo, campo] : righe) {
        pageGrid->addWidget(buddyLabel(testo, campo, page), r, 0);
        pageGrid->addWidget(campo, r++, 1, 1, 3);
    }
    auto* pageBoxes = new QHBoxLayout;
    for (QCheckBox* box : { coverPageCheckBox, dateCheckBox, pageNumberCheckBox })
        pageBoxes->addWidget(box);
    pageGrid->addLayout(pageBoxes, r, 1, 1, 3);

    auto* columns
        = groupBox(this, "columnHeaderGroupBox", tr("Column header (Balance / Profit and Loss)"));
    auto* columnGrid = new QGridLayout(columns);
    // Each row holds two fields parted by a slash, the balance text in column 1 and the profit and
    // loss text in column 3. The label's mnemonic leads to the first of them.
    columnGrid->addWidget(
        buddyLabel(tr("&Current year"), intCurrentBilLineEdit, columns, headerLabelWidth), 0, 0);
    columnGrid->addWidget(intCurrentBilLineEdit, 0, 1);
    columnGrid->addWidget(new QLabel(QStringLiteral("/"), columns), 0, 2);
    columnGrid->addWidget(intCurrentCeLineEdit, 0, 3);
    columnGrid->addWidget(
        buddyLabel(tr("Previo&us year"), intPrecBilLineEdit, columns, headerLabelWidth), 1, 0);
    columnGrid->addWidget(intPrecBilLineEdit, 1, 1);
    columnGrid->addWidget(new QLabel(QStringLiteral("/"), columns), 1, 2);
    columnGrid->addWidget(intPrecCeLineEdit, 1, 3);

    auto* classes = groupBox(this, "printPagesGroupBox", tr("Print pages"));
    auto* classGrid = new QGridLayout(classes);
    QCheckBox* const classBoxes[] = { stampaAttiviCheckBox, stampaPassiviCheckBox,
        stampaCostiCheckBox, stampaRicaviCheckBox, stampaFuoriBilancioAttiviCheckBox,
        stampaFuoriBilancioPassiviCheckBox, perditaNeiPassiviCheckBox, dueclassiPerPaginaCheckBox };
    r = 0;
    // Fills two columns from left to right: the sixth box has r = 5 and goes to row 2, column 1,
    // and the eight boxes take four rows. Inserting a box in the array shifts those after it.
    for (QCheckBox* box : classBoxes) {
        classGrid->addWidget(box, r / 2, r % 2);
        ++r;
    }

    auto* include = groupBox(this, "includeGroupBox", tr("Include in printout"));
    auto* includeGrid = new QGridLayout(include);
    r = 0;
    // The foreign currency box has index 3, so it sits in row 1, column 1. When it is hidden the
    // cell stays empty and the other boxes keep their places.
    for (QCheckBox* box : { conNumeriContoCheckBox, conPercentualiCheckBox, conSaldiAZeroCheckBox,
             conImportiInDivisaCheckBox, conSaldoPrecedenteCheckBox, conMovimentoContoCheckBox }) {
        includeGrid->addWidget(box, r / 2, r % 2);
        ++r;
    }

    auto* layout = new QVBoxLayout(this);
    for (QGroupBox* box : { page, columns, classes, include })
        layout->addWidget(box);
    layout->addStretch();

    // The qualified name states which version runs: inside a constructor a virtual call would not
    // reach an override in a derived class anyway.
    TabDoppiabaseStampa::AggiornaDatiDialog();
}

// Generates the period's three texts when opzioni.periodo differs from the remembered one,
// overwriting whatever they held. At the first call periodo is still default-constructed, so a
// record with a different period gets fresh texts as soon as the page opens.
void TabDoppiabaseStampa::AggiornaDatiPeriodo()
{
    // The frequency is compared on its own besides operator==, so a change of frequency alone also
    // renews the texts.
    if (opzioni.periodo == periodo && opzioni.periodo.intFrequency == periodo.intFrequency)
        return;
    // Remembered even when no period is chosen, so that the next period is compared with this
    // state and not with an older period.
    periodo = opzioni.periodo;
    if (!periodo.periodoSpecificato)
        return;
    // The fourth header row and the profit and loss column name the whole period, whereas the
    // balance column gets just its end date.
    opzioni.csIntestazione4Periodo = periodo.CreaString_Periodo();
    opzioni.csInt_CurrentBilPeriodo
        = CStringNumero::ConvSNumToIntDate(periodo.csPeriodo_DataFine, QString());
    opzioni.csInt_CurrentCEPeriodo = periodo.CreaString_Periodo();
}

void TabDoppiabaseStampa::AggiornaDatiDialog()
{
    // Comes first, because the fields below would otherwise show the texts of the previous period.
    AggiornaDatiPeriodo();
    const bool conPeriodo = opzioni.periodo.periodoSpecificato;
    intest1LineEdit->setText(opzioni.csIntestazione1);
    intest2LineEdit->setText(opzioni.csIntestazione2);
    intest3LineEdit->setText(opzioni.csIntestazione3);
    intest4LineEdit->setText(conPeriodo ? opzioni.csIntestazione4Periodo : opzioni.csIntestazione4);
    // The previous-year texts further down have no period variant and are shown in both cases.
    intCurrentBilLineEdit->setText(
        conPeriodo ? opzioni.csInt_CurrentBilPeriodo : opzioni.csInt_CurrentBil);
    intCurrentCeLineEdit->setText(
        conPeriodo ? opzioni.csInt_CurrentCEPeriodo : opzioni.csInt_CurrentCE);
    intPrecBilLineEdit->setText(opzioni.csInt_PrecBil);
    intPrecCeLineEdit->setText(opzioni.csInt_PrecCE);
    // A period has no previous-year columns, so their controls are disabled. They still show the
    // stored values, and LeggiDatiDialog writes those back, so they are there again once the
    // period is removed.
    for (QWidget* campo : std::initializer_list<QWidget*> {
             intPrecBilLineEdit, intPrecCeLineEdit, conSaldoPrecedenteCheckBox })
        campo->setEnabled(!conPeriodo);

    coverPageCheckBox->setChecked(opzioni.conPaginaIniziale);
    dateCheckBox->setChecked(opzioni.conData);
    pageNumberCheckBox->setChecked(opzioni.conNumeriPagina);
    stampaAttiviCheckBox->setChecked(opzioni.stampaAttivi);
    stampaPassiviCheckBox->setChecked(opzioni.stampaPassivi);
    stampaCostiCheckBox->setChecked(opzioni.stampaCosti);
    stampaRicaviCheckBox->setChecked(opzioni.stampaRicavi);
    stampaFuoriBilancioAttiviCheckBox->setChecked(opzioni.stampaFuoriBilancioAttivi);
    stampaFuoriBilancioPassiviCheckBox->setChecked(opzioni.stampaFuoriBilancioPassivi);
    perditaNeiPassiviCheckBox->setChecked(opzioni.perditaNeiPassivi);
    dueclassiPerPaginaCheckBox->setChecked(opzioni.dueClassiPerPagina);
    conNumeriContoCheckBox->setChecked(opzioni.conNumeriConto);
    conPercentualiCheckBox->setChecked(opzioni.conPercentuali);
    conSaldiAZeroCheckBox->setChecked(opzioni.conSaldiAZero);
    conImportiInDivisaCheckBox->setChecked(opzioni.conImportiInDivisa);
    conSaldoPrecedenteCheckBox->setChecked(opzioni.conSaldoPrecedente);
    conMovimentoContoCheckBox->setChecked(opzioni.conMovimentoConto);
    // Nothing shows the box again, which suits conDivise being set once in the constructor.
    if (!conDivise)
        conImportiInDivisaCheckBox->hide();
}

// Writes the fields back to the same set of texts they were loaded from, provided
// periodoSpecificato has not changed since AggiornaDatiDialog.
bool TabDoppiabaseStampa::LeggiDatiDialog()
{
    // Each conditional below yields a reference to one of two members, so the assignment goes
    // straight into the chosen one: with a period the ordinary texts are left alone, and without
    // one the period's texts are.
    const bool conPeriodo = opzioni.periodo.periodoSpecificato;
    opzioni.csIntestazione1 = intest1LineEdit->text();
    opzioni.csIntestazione2 = intest2LineEdit->text();
    opzioni.csIntestazione3 = intest3LineEdit->text();
    (conPeriodo ? opzioni.csIntestazione4Periodo : opzioni.csIntestazione4)
        = intest4LineEdit->text();
    (conPeriodo ? opzioni.csInt_CurrentBilPeriodo : opzioni.csInt_CurrentBil)
        = intCurrentBilLineEdit->text();
    (conPeriodo ? opzioni.csInt_CurrentCEPeriodo : opzioni.csInt_CurrentCE)
        = intCurrentCeLineEdit->text();
    opzioni.csInt_PrecBil = intPrecBilLineEdit->text();
    opzioni.csInt_PrecCE = intPrecCeLineEdit->text();

    opzioni.conPaginaIniziale = coverPageCheckBox->isChecked();
    opzioni.conData = dateCheckBox->isChecked();
    opzioni.conNumeriPagina = pageNumberCheckBox->isChecked();
    opzioni.stampaAttivi = stampaAttiviCheckBox->isChecked();
    opzioni.stampaPassivi = stampaPassiviCheckBox->isChecked();
    opzioni.stampaCosti = stampaCostiCheckBox->isChecked();
    opzioni.stampaRicavi = stampaRicaviCheckBox->isChecked();
    opzioni.stampaFuoriBilancioAttivi = stampaFuoriBilancioAttiviCheckBox->isChecked();
    opzioni.stampaFuoriBilancioPassivi = stampaFuoriBilancioPassiviCheckBox->isChecked();
    opzioni.perditaNeiPassivi = perditaNeiPassiviCheckBox->isChecked();
    opzioni.dueClassiPerPagina = dueclassiPerPaginaCheckBox->isChecked();
    opzioni.conNumeriConto = conNumeriContoCheckBox->isChecked();
    opzioni.conPercentuali = conPercentualiCheckBox->isChecked();
    opzioni.conSaldiAZero = conSaldiAZeroCheckBox->isChecked();
    // A hidden box keeps the saved value.
    if (conDivise)
        opzioni.conImportiInDivisa = conImportiInDivisaCheckBox->isChecked();
    opzioni.conSaldoPrecedente = conSaldoPrecedenteCheckBox->isChecked();
    opzioni.conMovimentoConto = conMovimentoContoCheckBox->isChecked();
    // Has to follow the assignments above. If the period is the same, the texts just typed are
    // kept; if it has changed, they belong to the old period and are replaced by newly generated
    // ones.
    AggiornaDatiPeriodo();
    return true;
}
