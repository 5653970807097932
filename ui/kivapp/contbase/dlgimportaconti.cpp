/*
 * Offers four independent switches for an account import. Each box starts from the dialog's own
 * copy of the record and accept writes the boxes back to it, so nothing changes on Cancel. The
 * opening balance is the exception: its box may be hidden, and then its flag passes through
 * untouched.
 */
#include "ui/kivapp/contbase/dlgimportaconti.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>

namespace {

// Sets the object name beside text and state, so a box can be found by a name that does not change
// with translation.
QCheckBox* checkBox(const QString& text, bool checked, const char* name, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setChecked(checked);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

DlgImportaConti::DlgImportaConti(
    ContBase*, const ImportaConti_Parametri& record, bool hideOpening, QWidget* parent)
    : QDialog(parent)
    , parametri(record)
{
    setObjectName(QStringLiteral("DlgImportaConti"));
    setWindowTitle(tr("Import accounts"));
    auto* form = new QFormLayout(this);
    auto* file = new QLabel(parametri.fileName, this);
    file->setObjectName(QStringLiteral("fileName"));
    form->addRow(tr("File"), file);
    costCenters = checkBox(
        tr("I&nclude Cost centers"), parametri.opCentriCosto, "includeCostCenters", this);
    addNew = checkBox(tr("A&dd new accounts"), parametri.opAggNuovi, "addNewAccounts", this);
    description = checkBox(
        tr("&Replace text description"), parametri.opSostDescrizione, "replaceDescription", this);
    opening = checkBox(
        tr("R&eplace opening balance"), parametri.opSostSaldoAper, "replaceOpening", this);
    form->addRow(costCenters);
    form->addRow(addNew);
    form->addRow(description);
    form->addRow(opening);
    // accept later tests isHidden, which reflects this explicit call even while the dialog itself
    // is not on screen; isVisible would be false then and the choice would be lost.
    opening->setVisible(!hideOpening);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgImportaConti::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

void DlgImportaConti::accept()
{
    parametri.opCentriCosto = costCenters->isChecked();
    parametri.opAggNuovi = addNew->isChecked();
    parametri.opSostDescrizione = description->isChecked();
    // A hidden choice keeps what the record held.
    if (!opening->isHidden())
        parametri.opSostSaldoAper = opening->isChecked();
    QDialog::accept();
}
