/*
 * Asks for one line of text and, once accepted, stores it in valore through LeggiDatiDialog.
 * SetDateValue and SetNumericValue fill the line beforehand, and the first also switches the
 * reading to dates. Without date mode the text is returned exactly as typed.
 */
#include "ui/dialogs/dlginputbox.h"

#include "base/services/appmsg.h"
#include "system/carrotonda.h"
#include "system/cdate.h"
#include "system/cstringnumero.h"
#include "system/systemtext.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

DlgInputBox::DlgInputBox(const QString& label, const QString& value, QWidget* parent)
    : DlgBase(parent)
{
    resize(312, 123);
    setWindowTitle(QCoreApplication::translate("DlgInputBox", "Select value"));
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    messageLabel = new QLabel(QCoreApplication::translate("DlgInputBox", "Message"), this);
    messageLabel->setObjectName(QStringLiteral("messageLabel"));
    messageLabel->setEnabled(false);
    rangeLabel = new QLabel(QCoreApplication::translate("DlgInputBox", "Range"), this);
    rangeLabel->setObjectName(QStringLiteral("rangeLabel"));
    rangeLabel->setEnabled(false);
    valueLineEdit = new QLineEdit(this);
    valueLineEdit->setObjectName(QStringLiteral("valueLineEdit"));
    buttonBox = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    verticalLayout->addWidget(messageLabel);
    verticalLayout->addWidget(rangeLabel);
    verticalLayout->addWidget(valueLineEdit);
    verticalLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
    verticalLayout->addWidget(buttonBox);
    // An empty value leaves the line blank, while an empty label keeps the default "Message" text.
    if (!value.isEmpty())
        valueLineEdit->setText(value);
    if (!label.isEmpty())
        messageLabel->setText(label);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgInputBox::helpRequested);
    connect(this, &QDialog::accepted, this, &DlgInputBox::LeggiDatiDialog);
}

// Turns date mode on for the rest of the dialog's life, as nothing here turns it off again. The
// date is converted to its display form and replaces any text already in the line.
void DlgInputBox::SetDateValue(const QString& date)
{
    dateMode = true;
    valueLineEdit->setText(CStringNumero::ConvSNumToIntDate_YearThousand(date, QString()));
}

// Affects only the text shown. The number is read back as a string, so the caller has to convert
// it.
void DlgInputBox::SetNumericValue(double value, const CArrotonda& rounding)
{
    valueLineEdit->setText(CStringNumero::ConvFromNum(value, rounding, false));
}

bool DlgInputBox::LeggiDatiDialog()
{
    valore = valueLineEdit->text();
    if (!dateMode)
        return true;
    QString data;
    // Two tests in sequence: the typed text must first convert to a date in internal form, and
    // that result must then pass the date check. The second runs only if the first succeeds, since
    // it needs the converted text.
    if (!CStringNumero::ReadTypedDate(valore, data) || !CDate::TestaData(data)) {
        QMessageBox::information(this, SystemText(SystemText::CAPTION_APP_STAMPA, -1),
            AppMsg(AppMsg::ERR_DATAINESATTA, -1), QMessageBox::Ok);
        return false;
    }
    valore = data;
    return true;
}
