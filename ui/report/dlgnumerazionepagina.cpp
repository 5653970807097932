/*
 * Builds a small form for a start number and a prefix, and passes both values through plain
 * setters and getters. The widgets are the only storage: a caller fills them before running the
 * dialog and reads them back afterwards. Text typed before a Cancel is still returned by the
 * getters, so the dialog's result has to be checked first.
 */
#include "ui/report/dlgnumerazionepagina.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

DlgNumerazionePagina::DlgNumerazionePagina(QWidget* parent)
    : DlgBase(parent)
{
    setObjectName(QStringLiteral("DlgNumerazionePagina"));
    resize(321, 134);
    setWindowTitle(tr("Page numbering"));
    auto* verticalLayout = new QVBoxLayout(this);
    auto* formLayout = new QFormLayout;
    startPageNumberingSpinBox = new QSpinBox(this);
    startPageNumberingSpinBox->setObjectName(QStringLiteral("startPageNumberingSpinBox"));
    // Zero is accepted as a first page, a negative number is not. QSpinBox clamps what it is
    // given, so SetStartPageNumbering(-5) leaves 0 in the box and GetStartPageNumbering then
    // returns 0.
    startPageNumberingSpinBox->setRange(0, 999999999);
    startPageNumberingSpinBox->setValue(1);
    auto* startLabel = new QLabel(tr("&Start with"), this);
    // The ampersand in a label works as a shortcut for the field only through its buddy.
    startLabel->setBuddy(startPageNumberingSpinBox);
    prefixPageNumberLineEdit = new QLineEdit(this);
    prefixPageNumberLineEdit->setObjectName(QStringLiteral("prefixPageNumberLineEdit"));
    auto* prefixLabel = new QLabel(tr("&Add prefix"), this);
    prefixLabel->setBuddy(prefixPageNumberLineEdit);
    formLayout->addRow(startLabel, startPageNumberingSpinBox);
    formLayout->addRow(prefixLabel, prefixPageNumberLineEdit);
    verticalLayout->addLayout(formLayout);
    verticalLayout->addStretch();
    buttonBox = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    verticalLayout->addWidget(buttonBox);
    setTabOrder(startPageNumberingSpinBox, prefixPageNumberLineEdit);
    setTabOrder(prefixPageNumberLineEdit, buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Help goes to DlgBase instead of accept or reject, so it sets no result here.
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgBase::helpRequested);
}

void DlgNumerazionePagina::SetStartPageNumbering(int number)
{
    startPageNumberingSpinBox->setValue(number);
}

int DlgNumerazionePagina::GetStartPageNumbering() const
{
    return startPageNumberingSpinBox->value();
}

void DlgNumerazionePagina::SetPageNumberingPrefix(const QString& prefix)
{
    prefixPageNumberLineEdit->setText(prefix);
}

QString DlgNumerazionePagina::GetPageNumberingPrefix() const
{
    return prefixPageNumberLineEdit->text();
}
