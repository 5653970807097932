#include "ui/kivapp/contbase/dlgimportamov.h"

#include "kivapp/contbase/contbase.h"
#include "system/cdate.h"
#include "system/cstringnumero.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

namespace {

QString shownDate(const QString& date)
{
    return date.isEmpty() ? QString() : CStringNumero::ConvSNumToIntDate(date);
}

// An empty text is no limit; false for a text that is no date.
bool readDate(const QLineEdit* edit, QString& date)
{
    const QString text = edit->text().trimmed();
    date.clear();
    if (text.isEmpty())
        return true;
    date = CStringNumero::ConvIntDateToSNum(text);
    return CDate::TestaData(date);
}

QLineEdit* lineEdit(const QString& text, const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(text, parent);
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

} // namespace

DlgImportaMov::DlgImportaMov(ContBase*, const ImportaMov_Parametri& record,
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
    if (offerta.unbalanced) {
        auto* warning = new QLabel(
            tr("The movements do not explain the change of balance of the statement.\n"
               "Opening balance %1, closing balance %2, movements %3, difference %4")
                .arg(offerta.opening, offerta.closing, offerta.movements, offerta.difference),
            this);
        warning->setObjectName(QStringLiteral("unbalanced"));
        warning->setWordWrap(true);
        form->addRow(warning);
    }
    if (showDestination) {
        destAccount = lineEdit(parametri.destAccount, "destAccount", this);
        form->addRow(tr("Destination &account"), destAccount);
        startDoc = lineEdit(parametri.startDoc, "startDoc", this);
        form->addRow(tr("Initial document &number"), startDoc);
    }
    startDate = lineEdit(shownDate(parametri.startDate), "startDate", this);
    form->addRow(tr("&Start date"), startDate);
    endDate = lineEdit(shownDate(parametri.endDate), "endDate", this);
    form->addRow(tr("&End date"), endDate);
    excludeCopies = checkBox(tr("&Don’t import if exists same External reference, Date, Amount"),
        parametri.excludeCopies, "excludeCopies", this);
    excludeCopies->setEnabled(offerta.excludeCopies);
    form->addRow(excludeCopies);
    sortByDate = checkBox(tr("&Sort by date"), parametri.sortByDate, "sortByDate", this);
    form->addRow(sortByDate);
    autocomplete = checkBox(
        tr("&Autocomplete values"), parametri.autocompleteRows, "autocompleteRows", this);
    form->addRow(autocomplete);
    if (showGroupByInvoice) {
        groupByInvoice = checkBox(tr("&Group transactions by invoice number"),
            parametri.groupByInvoice, "groupByInvoice", this);
        form->addRow(groupByInvoice);
        roundAccount = lineEdit(parametri.roundAccount, "roundAccount", this);
        form->addRow(tr("Dest&ination account for balance differences"), roundAccount);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgImportaMov::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DlgImportaMov::reject);
    layout->addWidget(buttons);
}

void DlgImportaMov::AbilitaOpzioneEscludiDoppi(bool abilita)
{
    excludeCopies->setEnabled(abilita);
}

void DlgImportaMov::accept()
{
    QString start;
    QString end;
    if (!readDate(startDate, start) || !readDate(endDate, end)) {
        QMessageBox::warning(this, windowTitle(), tr("Invalid date"));
        return;
    }
    parametri.startDate = start;
    parametri.endDate = end;
    if (destAccount) {
        parametri.destAccount = destAccount->text().trimmed().toUpper();
        parametri.startDoc = startDoc->text().trimmed();
    }
    parametri.excludeCopies = excludeCopies->isEnabled() && excludeCopies->isChecked();
    parametri.sortByDate = sortByDate->isChecked();
    parametri.autocompleteRows = autocomplete->isChecked();
    parametri.autocompleteContraAccount = false;
    parametri.groupByInvoice = groupByInvoice && groupByInvoice->isChecked();
    parametri.roundAccount = roundAccount ? roundAccount->text().trimmed() : QString();
    QDialog::accept();
}

ImportaMov_Parametri DlgImportaMov::GetParametri() const
{
    return parametri;
}
