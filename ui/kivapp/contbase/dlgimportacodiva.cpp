/*
 * Asks whether imported VAT codes are added to the table or replace its rows. The two buttons are
 * set from a private copy of the record, and accept turns them back into its two flags; cancelling
 * leaves that copy unchanged.
 */
#include "ui/kivapp/contbase/dlgimportacodiva.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

DlgImportaCodIva::DlgImportaCodIva(
    ContBase*, const ImportaCodIva_Parametri& record, QWidget* parent)
    : QDialog(parent)
    , parametri(record)
{
    setObjectName(QStringLiteral("DlgImportaCodIva"));
    setWindowTitle(tr("Import VAT codes"));
    auto* layout = new QVBoxLayout(this);
    auto* file = new QLabel(parametri.fileName, this);
    file->setObjectName(QStringLiteral("fileName"));
    layout->addWidget(file);
    addNew = new QRadioButton(tr("&Add new codes and new groups"), this);
    addNew->setObjectName(QStringLiteral("addNew"));
    replaceRows = new QRadioButton(tr("&Replace all rows"), this);
    replaceRows->setObjectName(QStringLiteral("replaceRows"));
    // Replacing is preset only with its own flag set and the adding flag clear; with both set or
    // both clear the dialog starts on adding.
    replaceRows->setChecked(parametri.opRimpiazzaRighe && !parametri.opAggNuovi);
    addNew->setChecked(!replaceRows->isChecked());
    layout->addWidget(addNew);
    layout->addWidget(replaceRows);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgImportaCodIva::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void DlgImportaCodIva::accept()
{
    // The buttons share a parent and so exclude each other, which leaves exactly one flag true.
    parametri.opAggNuovi = addNew->isChecked();
    parametri.opRimpiazzaRighe = replaceRows->isChecked();
    QDialog::accept();
}
