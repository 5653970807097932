/*
 * Builds the lock dialog and converts its date between the internal form and the text the user
 * edits. SetData and Data are the two directions of that conversion, and accept checks the date
 * through Data, so whatever passes OK can be read back by the caller. Problems appear in a label
 * inside the dialog, which accept fills or hides at each attempt.
 */
#include "ui/kivapp/contbase/dlgbloccoconta.h"

#include "system/cdate.h"
#include "system/cstringnumero.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

DlgBloccoConta::DlgBloccoConta(const QString& data, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgBloccoConta"));
    setWindowTitle(tr("Lock transactions"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    dataEdit = new QLineEdit(this);
    dataEdit->setObjectName(QStringLiteral("data"));
    passwordEdit = new QLineEdit(this);
    passwordEdit->setObjectName(QStringLiteral("password"));
    passwordEdit->setEchoMode(QLineEdit::Password);
    confermaEdit = new QLineEdit(this);
    confermaEdit->setObjectName(QStringLiteral("conferma"));
    confermaEdit->setEchoMode(QLineEdit::Password);
    form->addRow(tr("Lock transactions up to the date"), dataEdit);
    form->addRow(tr("Password (optional)"), passwordEdit);
    form->addRow(tr("Confirm password"), confermaEdit);
    layout->addLayout(form);
    erroreLabel = new QLabel(this);
    erroreLabel->setObjectName(QStringLiteral("errore"));
    erroreLabel->setVisible(false);
    layout->addWidget(erroreLabel);
    auto* pulsanti = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(pulsanti, &QDialogButtonBox::accepted, this, &DlgBloccoConta::accept);
    connect(pulsanti, &QDialogButtonBox::rejected, this, &DlgBloccoConta::reject);
    layout->addWidget(pulsanti);
    // Comes after the fields are built, because it writes into dataEdit.
    SetData(data);
}

QString DlgBloccoConta::Data() const
{
    QString data;
    if (!CDate::TestaData_ConvIntDateToSNum(dataEdit->text(), data) || data.isEmpty())
        return QString();
    return data;
}

QString DlgBloccoConta::Password() const
{
    return passwordEdit->text();
}

void DlgBloccoConta::SetData(const QString& data)
{
    dataEdit->setText(CStringNumero::ConvSNumToDateForInput(data, QString()));
}

void DlgBloccoConta::SetPassword(const QString& password, const QString& conferma)
{
    passwordEdit->setText(password);
    confermaEdit->setText(conferma);
}

QString DlgBloccoConta::Errore() const
{
    return erroreLabel->isVisible() ? erroreLabel->text() : QString();
}

void DlgBloccoConta::accept()
{
    QString errore;
    // The date is tested first, so with both entries wrong just the date is reported. Two empty
    // passwords are equal and pass, which is what makes the password optional.
    if (Data().isEmpty())
        errore = tr("Invalid date");
    else if (passwordEdit->text() != confermaEdit->text())
        errore = tr("The passwords do not match");
    // Set on success too, so a message from an earlier attempt disappears.
    erroreLabel->setText(errore);
    erroreLabel->setVisible(!errore.isEmpty());
    if (errore.isEmpty())
        QDialog::accept();
}
