/*
 * Collects the options for importing transactions: target account and number, date range,
 * duplicate check, sorting, completion and grouping by invoice. The offer passed in decides which
 * optional rows are built, and accept tests their widget pointers to tell. Values come from a
 * private copy of the record; accept checks the dates first, then writes the choices to that copy
 * for GetParametri. The account and number boxes hold a key behind each display text, and a value
 * missing from the list may be typed.
 */
#include "ui/kivapp/contbase/dlgimportamov.h"

#include "base/values/kivpairmodel.h"
#include "kivapp/contbase/contbase.h"
#include "ui/dialogs/periodoadvancedselector.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

namespace {

QComboBox* comboBox(const char* name, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    // Typed text stays in the edit field and is not added to the list, so the entries remain those
    // filled in by code.
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

// The entry whose key is the text, else the text typed in.
void selectKey(QComboBox* box, const QString& key)
{
    // A record may name an account that is not in the list; its text is kept in the edit field
    // rather than dropped.
    const int index = box->findData(key);
    if (index >= 0)
        box->setCurrentIndex(index);
    else
        box->setEditText(key);
}

// The key of the chosen entry, or the text as typed.
QString chosenKey(const QComboBox* box)
{
    const QString text = box->currentText().trimmed();
    const int index = box->currentIndex();
    // Typing does not move the current index, so the text has to agree before the entry's key
    // counts. With "1000  Cash" current and 2000 typed over it, the texts differ and 2000 is
    // returned.
    if (index >= 0 && box->itemText(index).trimmed() == text)
        return box->itemData(index).toString();
    return text;
}

// An empty entry, then the ordinary accounts and categories.
QComboBox* accountBox(ContBase* contBase, const QString& current, const char* name, QWidget* parent)
{
    QComboBox* box = comboBox(name, parent);
    // Gives an empty key an entry to match, so that selectKey lands on the blank line when the
    // record holds no account.
    box->addItem(QString(), QString());
    if (contBase) {
        KivPairModel accounts;
        contBase->GetSmartFills_ContoNormale(QString(), 0, true, true, accounts);
        for (int r = 0; r < accounts.rowCount(); ++r) {
            // A row with key 1000 and value Cash is shown as 1000, two spaces, Cash, with 1000 as
            // its data; rows without a key are skipped.
            const QString key = accounts.kivGetKey(r);
            const QString value = accounts.kivGetValue(r);
            if (!key.isEmpty())
                box->addItem(value.isEmpty() ? key : key + QStringLiteral("  ") + value, key);
        }
    }
    selectKey(box, current);
    return box;
}

// The document-number proposals ("1" without any), then an empty entry; a
// number the caller gave is kept.
QComboBox* documentBox(ContBase* contBase, const QString& current, QWidget* parent)
{
    QComboBox* box = comboBox("startDoc", parent);
    KivPairModel proposals;
    if (contBase)
        contBase->GetSmartFills_Doc(QString(), false, proposals);
    for (int r = 0; r < proposals.rowCount(); ++r) {
        const QString key = proposals.kivGetKey(r);
        if (!key.isEmpty() && box->findData(key) < 0)
            box->addItem(key, key);
    }
    if (box->count() == 0)
        box->addItem(QStringLiteral("1"), QStringLiteral("1"));
    box->addItem(QString(), QString());
    // selectKey would match an empty number to the blank entry at the end, so this case picks the
    // first entry instead: with 41 and 42 proposed, 41 is preset.
    if (current.isEmpty())
        box->setCurrentIndex(0);
    else
        selectKey(box, current);
    return box;
}

QLineEdit* lineEdit(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QCheckBox* checkBox(const QString& text, bool checked, const char* name, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setChecked(checked);
    box->setObjectName(QLatin1String(name));
    return box;
}

// The constructor with two flags has no say on the duplicate check, so it is offered as enabled.
IImportaMovPrompt::Offerta offertaOf(bool showDestination, bool showGroupByInvoice)
{
    IImportaMovPrompt::Offerta offerta;
    offerta.showDestination = showDestination;
    offerta.groupByInvoice = showGroupByInvoice;
    offerta.excludeCopies = true;
    return offerta;
}

} // namespace

DlgImportaMov::DlgImportaMov(ContBase* contBase, const ImportaMov_Parametri& record,
    bool showDestination, bool showGroupByInvoice, QWidget* parent)
    : DlgImportaMov(contBase, record, offertaOf(showDestination, showGroupByInvoice), parent)
{
}

DlgImportaMov::DlgImportaMov(ContBase* contBase, const ImportaMov_Parametri& record,
    const IImportaMovPrompt::Offerta& offerta, QWidget* parent)
    : QDialog(parent)
    , parametri(record)
    , showDestination(offerta.showDestination)
    , showGroupByInvoice(offerta.groupByInvoice)
{
    setObjectName(QStringLiteral("DlgImportaMov"));
    setWindowTitle(tr("Import to accounting"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    form->addRow(tr("File"), new QLabel(parametri.fileName, this));
    form->addRow(tr("Rows"), new QLabel(QString::number(parametri.rowsRead), this));
    if (showDestination) {
        destAccount = accountBox(contBase, parametri.destAccount, "destAccount", this);
        form->addRow(tr("Destination &account"), destAccount);
        startDoc = documentBox(contBase, parametri.startDoc, this);
        form->addRow(tr("Initial document &number"), startDoc);
    }
    // The two date fields and the month and year lists must exist before the selector, which is
    // given them to work on.
    startDate = lineEdit("startDate", this);
    form->addRow(tr("&Start date"), startDate);
    endDate = lineEdit("endDate", this);
    form->addRow(tr("&End date"), endDate);
    month = new QComboBox(this);
    month->setObjectName(QStringLiteral("month"));
    year = new QComboBox(this);
    year->setObjectName(QStringLiteral("year"));
    auto* periodRow = new QHBoxLayout;
    periodRow->addWidget(month, 200);
    periodRow->addWidget(year, 100);
    form->addRow(QString(), periodRow);
    period = new PeriodoAdvancedSelector(startDate, endDate, month, year, this);
    // The years offered reach over the rows read and the accounting period.
    QString first = parametri.startDate;
    QString last = parametri.endDate;
    if (contBase) {
        const QString& begin = contBase->datiBaseConta.DataInizio;
        const QString& end = contBase->datiBaseConta.DataFine;
        // Dates are compared as text, which follows time only if they are written year first. An
        // empty first needs its own test because no text sorts before an empty one; an empty last
        // does not, as a filled date sorts after it.
        if (!begin.isEmpty() && (first.isEmpty() || begin < first))
            first = begin;
        if (!end.isEmpty() && end > last)
            last = end;
    }
    period->SetDates(parametri.startDate, parametri.endDate, first, last);
    excludeCopies = checkBox(tr("&Don’t import if exists same External reference, Date, Amount"),
        parametri.excludeCopies, "excludeCopies", this);
    excludeCopies->setEnabled(offerta.excludeCopies);
    form->addRow(excludeCopies);
    sortByDate = checkBox(tr("&Sort by date"), parametri.sortByDate, "sortByDate", this);
    form->addRow(sortByDate);
    autocomplete = checkBox(
        tr("&Autocomplete values"), parametri.autocompleteRows, "autocompleteRows", this);
    form->addRow(autocomplete);
    // The import never completes the contra account.
    autocompleteContraAccount
        = checkBox(tr("Autocomplete &contra account"), false, "autocompleteContraAccount", this);
    autocompleteContraAccount->setVisible(false);
    form->addRow(autocompleteContraAccount);
    if (showGroupByInvoice) {
        groupByInvoice = checkBox(tr("&Group transactions by invoice number"),
            parametri.groupByInvoice, "groupByInvoice", this);
        form->addRow(groupByInvoice);
        roundAccount = accountBox(contBase, parametri.roundAccount, "roundAccount", this);
        form->addRow(tr("Dest&ination account for balance differences"), roundAccount);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgImportaMov::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DlgImportaMov::reject);
    layout->addWidget(buttons);
}

// Changes whether the user can alter the box, not its tick, which accept reads either way.
void DlgImportaMov::AbilitaOpzioneEscludiDoppi(bool abilita)
{
    excludeCopies->setEnabled(abilita);
}

void DlgImportaMov::accept()
{
    // An empty field is no limit.
    if (!period->InvalidDateText().isEmpty()) {
        // Nothing has been written yet, so the record is intact and the dialog stays open for a
        // correction.
        QMessageBox::warning(this, windowTitle(), tr("Invalid date"));
        return;
    }
    parametri.startDate = period->GetStartDate();
    parametri.endDate = period->GetEndDate();
    // Without these rows the account and number of the record pass through unchanged, unlike the
    // grouping fields below, which are reset.
    if (destAccount) {
        // Applies to a typed account too, so bank is stored as BANK.
        parametri.destAccount = chosenKey(destAccount).toUpper();
        parametri.startDoc = chosenKey(startDoc);
    }
    // A disabled option keeps the file's remembered choice.
    parametri.excludeCopies = excludeCopies->isChecked();
    parametri.sortByDate = sortByDate->isChecked();
    parametri.autocompleteRows = autocomplete->isChecked();
    parametri.autocompleteContraAccount = false;
    parametri.groupByInvoice = groupByInvoice && groupByInvoice->isChecked();
    // Tests the box built together with roundAccount; the account is stored even when grouping is
    // unticked.
    parametri.roundAccount = groupByInvoice ? chosenKey(roundAccount) : QString();
    QDialog::accept();
}

// Before acceptance this is still the record as passed in.
ImportaMov_Parametri DlgImportaMov::GetParametri() const
{
    return parametri;
}
