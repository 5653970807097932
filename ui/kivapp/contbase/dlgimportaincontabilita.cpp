#include "ui/kivapp/contbase/dlgimportaincontabilita.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>

DlgImportaInContabilita::DlgImportaInContabilita(
    int scelto, bool daClipboard, bool conUtf8, QWidget* parent)
    : QDialog(parent)
    , scelto(scelto)
{
    setObjectName(QStringLiteral("DlgImportaInContabilita"));
    setWindowTitle(tr("Import"));
    auto* form = new QFormLayout(this);
    tipo = new QComboBox(this);
    tipo->setObjectName(QStringLiteral("tipo"));
    tipo->addItem(
        tr("Transactions (text file with column headers)"), int(MovimentiConIntestazione));
    tipo->addItem(tr("Income/Expenses (text file)"), int(EntrateUscite));
    tipo->addItem(tr("Bank statement (MT940, ISO 20022 camt)"), int(EstrattoBancario));
    tipo->setCurrentIndex(qMax(0, tipo->findData(scelto)));
    form->addRow(tr("&Import"), tipo);
    clipboard = new QCheckBox(tr("From &clipboard"), this);
    clipboard->setObjectName(QStringLiteral("clipboard"));
    clipboard->setChecked(daClipboard);
    form->addRow(clipboard);
    utf8 = new QCheckBox(tr("Unicode (Utf-8)"), this);
    utf8->setObjectName(QStringLiteral("utf8"));
    utf8->setChecked(conUtf8);
    form->addRow(utf8);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

void DlgImportaInContabilita::AggiungiTipo(int valore, const QString& testo)
{
    tipo->addItem(testo, valore);
    if (valore == scelto)
        tipo->setCurrentIndex(tipo->count() - 1);
}

int DlgImportaInContabilita::GetTipo() const
{
    return tipo->currentData().toInt();
}

bool DlgImportaInContabilita::GetDaClipboard() const
{
    return clipboard->isChecked();
}

bool DlgImportaInContabilita::GetUtf8() const
{
    return utf8->isChecked();
}
