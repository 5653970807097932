/*
 * Asks which date of imported exchange rates to use and whether to overwrite rates or add rows.
 * The constructor fills the widgets from its own copy of the record, and the choices reach that
 * copy only in accept, so a cancelled dialog still returns the values it was opened with.
 */
#include "ui/kivapp/contbase/dlgimportacambi.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

DlgImportaCambi::DlgImportaCambi(ContBase*, const ImportaCambi_Parametri& record,
    const QList<QPair<QString, QString>>& offered, QWidget* parent)
    : QDialog(parent)
    , parametri(record)
    , dates(offered)
{
    setObjectName(QStringLiteral("DlgImportaCambi"));
    setWindowTitle(tr("Import Exchange rates"));
    auto* layout = new QVBoxLayout(this);
    auto* file = new QLabel(parametri.fileName, this);
    file->setObjectName(QStringLiteral("fileName"));
    layout->addWidget(file);
    auto* label = new QLabel(tr("Select &date"), this);
    layout->addWidget(label);
    dateList = new QListWidget(this);
    dateList->setObjectName(QStringLiteral("dates"));
    for (const auto& date : dates)
        dateList->addItem(date.second);
    if (!dates.isEmpty())
        dateList->setCurrentRow(0);
    label->setBuddy(dateList);
    layout->addWidget(dateList);
    substitute = new QRadioButton(tr("&Substitute exchange rates"), this);
    substitute->setObjectName(QStringLiteral("substitute"));
    addRows = new QRadioButton(tr("&Add rows"), this);
    addRows->setObjectName(QStringLiteral("addRows"));
    // Exactly one button starts checked: substitution wins when both flags are set or neither is,
    // and adding rows is preset only for opSostCambi false with opAddRighe true.
    substitute->setChecked(parametri.opSostCambi || !parametri.opAddRighe);
    addRows->setChecked(!substitute->isChecked());
    layout->addWidget(substitute);
    layout->addWidget(addRows);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgImportaCambi::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void DlgImportaCambi::accept()
{
    parametri.opSostCambi = substitute->isChecked();
    parametri.opAddRighe = addRows->isChecked();
    const int row = dateList->currentRow();
    // List rows stand in the order of dates, so the row number finds the key; an empty list has
    // row -1 and yields an empty key.
    parametri.dataSelezionata = row >= 0 && row < dates.size() ? dates.at(row).first : QString();
    QDialog::accept();
}
