/*
 * Builds the dialog that sets how cash transactions are imported and works directly on the
 * caller's record. The constructor creates the widgets, then the period selector on top of four of
 * them, then attaches the two models; AggiornaDatiDialog needs all of these and so comes last
 * before the signals. A click on a grouping button writes to the record at once, through
 * setGrouping. The other fields are read back by LeggiDatiDialog, which accept calls only after
 * the selector reports no invalid date.
 */
#include "ui/kivapp/doppiaba/dlgdoppiariprendicassa.h"

#include "base/services/appmsg.h"
#include "base/values/kivpairmodel.h"
#include "kivapp/doppiaba/cd_riprendicassa_parametri.h"
#include "ui/dialogs/kivmessagebox.h"
#include "ui/dialogs/namedobject.h"
#include "ui/dialogs/periodoadvancedselector.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <iterator>

namespace {

// The shortcut letter marked with & in the text moves the focus to the buddy field. The shared
// minimum width lines up the fields of the two group boxes, whose grids are separate, as long as
// no translated label is wider.
QLabel* buddy(const char* name, const QString& text, QWidget* field, QWidget* parent)
{
    auto* label = named(new QLabel(text, parent), name);
    label->setBuddy(field);
    label->setMinimumWidth(130);
    return label;
}

// The month counts that have a button of their own. Keep the list equal to the cases of
// SetRagruppamento: a count added only here would show as no grouping while the one-per-account
// box is enabled.
bool grouped(int mesi)
{
    return mesi == 1 || mesi == 3 || mesi == 6 || mesi == 12;
}

} // namespace

// The record and both models are held by reference and must outlive the dialog.
DlgDoppiaRiprendiCassa::DlgDoppiaRiprendiCassa(CD_RiprendiCassa_Parametri& params,
    KivPairModel& accounts, KivPairModel& docNumbers, QWidget* parent)
    : DlgBase(parent)
    , params(params)
    , accounts(accounts)
    , docNumbers(docNumbers)
{
    setObjectName(QStringLiteral("DlgDoppiaRiprendiCassa"));
    setWindowTitle(tr("Import cash/bank transactions"));

    auto* contabilita
        = named(new QGroupBox(tr("In accounting"), this), "completeTransactionsGroupBox");
    destAccountComboBox = named(new QComboBox(contabilita), "destAccountComboBox");
    // Not editable, so the choice is always a row of the model and LeggiDatiDialog can turn that
    // row into the account's key.
    destAccountComboBox->setEditable(false);
    startDocComboBox = named(new QComboBox(contabilita), "startDocComboBox");
    // Editable, so a number missing from the list can be typed; this is why LeggiDatiDialog reads
    // the text and not the row.
    startDocComboBox->setEditable(true);
    auto* gridConta = new QGridLayout(contabilita);
    gridConta->addWidget(
        buddy("destAccountLabel", tr("Destination accoun&t"), destAccountComboBox, contabilita), 0,
        0);
    gridConta->addWidget(destAccountComboBox, 0, 1);
    gridConta->addWidget(
        buddy("startDocLabel", tr("Initial document &number"), startDocComboBox, contabilita), 1,
        0);
    gridConta->addWidget(startDocComboBox, 1, 1);

    auto* periodo
        = named(new QGroupBox(tr("Select transactions"), this), "selectTransactionsGroupBox");
    startDateEdit = named(new QLineEdit(periodo), "startDateEdit");
    endDateEdit = named(new QLineEdit(periodo), "endDateEdit");
    periodMonthComboBox = named(new QComboBox(periodo), "periodMonthComboBox");
    periodYearComboBox = named(new QComboBox(periodo), "periodYearComboBox");
    auto* gridPeriodo = new QGridLayout(periodo);
    gridPeriodo->addWidget(
        buddy("startDateLabel", tr("&Start date (inclusive)"), startDateEdit, periodo), 0, 0);
    gridPeriodo->addWidget(startDateEdit, 0, 1);
    gridPeriodo->addWidget(
        buddy("endDateLabel", tr("&End date (inclusive)"), endDateEdit, periodo), 1, 0);
    gridPeriodo->addWidget(endDateEdit, 1, 1);
    auto* mesi = new QHBoxLayout;
    mesi->addWidget(periodMonthComboBox);
    mesi->addWidget(periodYearComboBox);
    gridPeriodo->addLayout(mesi, 2, 0, 1, 2);

    auto* gruppi = named(new QGroupBox(tr("Group transactions"), this), "groupBox");
    groupNoneButton = named(new QRadioButton(tr("&No period grouping"), gruppi), "groupNoneButton");
    groupByMonthRadioButton
        = named(new QRadioButton(tr("&Monthly"), gruppi), "groupByMonthRadioButton");
    groupBySemesterRadioButton
        = named(new QRadioButton(tr("By Semes&ter"), gruppi), "groupBySemesterRadioButton");
    groupByQuarterRadioButton
        = named(new QRadioButton(tr("&Quarterly"), gruppi), "groupByQuarterRadioButton");
    groupByYearRadioButton
        = named(new QRadioButton(tr("&Yearly"), gruppi), "groupByYearRadioButton");
    oneTransactionPerAccountCheckBox
        = named(new QCheckBox(tr("O&ne transaction per account"), gruppi),
            "oneTransactionPerAccountCheckBox");
    auto* gruppiLayout = new QVBoxLayout(gruppi);
    auto* gridGruppi = new QGridLayout;
    gridGruppi->addWidget(groupNoneButton, 0, 0);
    gridGruppi->addWidget(groupByMonthRadioButton, 1, 0);
    gridGruppi->addWidget(groupBySemesterRadioButton, 1, 1);
    gridGruppi->addWidget(groupByQuarterRadioButton, 2, 0);
    gridGruppi->addWidget(groupByYearRadioButton, 2, 1);
    gruppiLayout->addLayout(gridGruppi);
    gruppiLayout->addWidget(oneTransactionPerAccountCheckBox);

    buttonBox
        = named(new QDialogButtonBox(
                    QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this),
            "buttonBox");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(contabilita);
    layout->addWidget(periodo);
    layout->addWidget(gruppi);
    layout->addWidget(buttonBox);
    QWidget* ordine[] = { destAccountComboBox, startDocComboBox, startDateEdit, endDateEdit,
        periodMonthComboBox, periodYearComboBox, groupNoneButton, groupByMonthRadioButton,
        groupBySemesterRadioButton, groupByQuarterRadioButton, groupByYearRadioButton,
        oneTransactionPerAccountCheckBox, buttonBox };
    // Links each widget to the next: 13 entries give 12 pairs, and the test on i + 1 keeps the
    // second index inside the array.
    for (int i = 0; i + 1 < int(std::size(ordine)); ++i)
        setTabOrder(ordine[i], ordine[i + 1]);

    // Must exist before AggiornaDatiDialog runs, which hands it the dates to show.
    selector = std::make_unique<PeriodoAdvancedSelector>(
        startDateEdit, endDateEdit, periodMonthComboBox, periodYearComboBox, nullptr);
    destAccountComboBox->setModel(&accounts);
    // Column 1 is only what the list displays; the value stored in the record is the row's key.
    destAccountComboBox->setModelColumn(1);
    startDocComboBox->setModel(&docNumbers);
    startDocComboBox->setModelColumn(0);

    AggiornaDatiDialog();

    // Uses clicked and not toggled: setChecked in SetRagruppamento does not emit clicked, so
    // showing the grouping never calls these slots, and a button that is switched off by another
    // one stays silent too.
    connect(groupNoneButton, &QRadioButton::clicked, this, &DlgDoppiaRiprendiCassa::Cm_Tutti);
    connect(
        groupByMonthRadioButton, &QRadioButton::clicked, this, &DlgDoppiaRiprendiCassa::Cm_Mensile);
    connect(groupByQuarterRadioButton, &QRadioButton::clicked, this,
        &DlgDoppiaRiprendiCassa::Cm_Trimestrale);
    connect(groupBySemesterRadioButton, &QRadioButton::clicked, this,
        &DlgDoppiaRiprendiCassa::Cm_Semestrale);
    connect(
        groupByYearRadioButton, &QRadioButton::clicked, this, &DlgDoppiaRiprendiCassa::Cm_Annuale);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &DlgDoppiaRiprendiCassa::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &DlgDoppiaRiprendiCassa::reject);
    connect(
        buttonBox, &QDialogButtonBox::helpRequested, this, &DlgDoppiaRiprendiCassa::helpRequested);
}

// The selector goes before the fields it watches.
DlgDoppiaRiprendiCassa::~DlgDoppiaRiprendiCassa() = default;

// Empty dates are filled in the record itself, so the proposed period stays there even after
// Cancel; a date already present is kept. When called from the constructor, this class's version
// runs even if a derived class overrides it.
void DlgDoppiaRiprendiCassa::AggiornaDatiDialog()
{
    if (params.dataInizio.isEmpty())
        params.dataInizio = params.dataMinimaCassa;
    if (params.dataFine.isEmpty())
        params.dataFine = params.dataMassimaCassa;
    selector->SetDates(params.dataInizio, params.dataFine, QString(), QString());
    SetRagruppamento();
    oneTransactionPerAccountCheckBox->setChecked(params.unaRegPerConto);
    const int riga = accounts.kivFindRowFromKey(params.contoDestinazione);
    // An account key that is not in the list falls back to the first account: riga -1 with five
    // accounts selects row 0, and with no accounts the selection is -1, that is none.
    destAccountComboBox->setCurrentIndex(riga >= 0 ? riga : (accounts.rowCount() > 0 ? 0 : -1));
    startDocComboBox->setCurrentIndex(docNumbers.rowCount() > 0 ? 0 : -1);
}

// Brings the buttons in line with the record. Checking one is enough, because radio buttons with
// the same parent exclude each other.
void DlgDoppiaRiprendiCassa::SetRagruppamento()
{
    switch (params.raggruppamento) {
    case 1:
        groupByMonthRadioButton->setChecked(true);
        break;
    case 3:
        groupByQuarterRadioButton->setChecked(true);
        break;
    case 6:
        groupBySemesterRadioButton->setChecked(true);
        break;
    case 12:
        groupByYearRadioButton->setChecked(true);
        break;
    // Takes 0 and any count without a button. The record is not corrected: a stored 2 shows as no
    // grouping and stays 2 until a button is clicked.
    default:
        groupNoneButton->setChecked(true);
        break;
    }
    // Disabling the box does not clear its mark, so a choice made under one grouping is still
    // there when the user comes back from no grouping.
    oneTransactionPerAccountCheckBox->setEnabled(grouped(params.raggruppamento));
}

// Copies the fields without checking them, hence the date test in accept beforehand. The grouping
// is absent here because setGrouping has already stored it.
bool DlgDoppiaRiprendiCassa::LeggiDatiDialog()
{
    params.unaRegPerConto = oneTransactionPerAccountCheckBox->isChecked();
    params.contoDestinazione
        = accounts.kivGetKey(destAccountComboBox->currentIndex()).toUpper().trimmed();
    params.nrDocIniziale = startDocComboBox->currentText().trimmed();
    params.dataInizio = selector->GetStartDate();
    params.dataFine = selector->GetEndDate();
    return true;
}

// The single path of the five slots below, with the period given in months. The record is written
// first, since SetRagruppamento reads it: a click on Quarterly stores 3, finds its button already
// checked and enables the one-per-account box.
void DlgDoppiaRiprendiCassa::setGrouping(int mesi)
{
    params.raggruppamento = mesi;
    SetRagruppamento();
}

void DlgDoppiaRiprendiCassa::Cm_Tutti()
{
    // Zero has no case of its own in SetRagruppamento and lands in its default branch.
    setGrouping(0);
}

void DlgDoppiaRiprendiCassa::Cm_Mensile()
{
    setGrouping(1);
}

void DlgDoppiaRiprendiCassa::Cm_Trimestrale()
{
    setGrouping(3);
}

void DlgDoppiaRiprendiCassa::Cm_Semestrale()
{
    setGrouping(6);
}

void DlgDoppiaRiprendiCassa::Cm_Annuale()
{
    setGrouping(12);
}

void DlgDoppiaRiprendiCassa::accept()
{
    // A non-empty text is the message about a date that cannot be used. Returning here keeps the
    // dialog open and leaves the fields unread, so the record does not receive the bad date.
    const QString noDate = selector->InvalidDateText();
    if (!noDate.isEmpty()) {
        KivMessageBox::Information(AppMsg(AppMsg::ERR_DATAINESATTA, -1), noDate, this);
        return;
    }
    LeggiDatiDialog();
    DlgBase::accept();
}
