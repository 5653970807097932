/*
 * Keeps the date as typed text and converts it to the internal form each time it is asked for, so
 * no second copy can drift from the field. OK goes through accept, which checks the date, then the
 * password, and closes the dialog when neither gives a message. The password test is supplied by
 * the caller.
 */
#include "ui/kivapp/contbase/dlgsbloccoconta.h"

#include "system/cdate.h"
#include "system/cstringnumero.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// The parameter is moved into the member of the same name. Inside the body the plain name means
// the emptied parameter, so code added here must write this->passwordGiusta.
DlgSbloccoConta::DlgSbloccoConta(const QString& data, bool chiediPassword,
    std::function<bool(const QString&)> passwordGiusta, QWidget* parent)
    : QDialog(parent)
    , passwordGiusta(std::move(passwordGiusta))
{
    setObjectName(QStringLiteral("DlgSbloccoConta"));
    setWindowTitle(tr("Unlock transactions"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    dataEdit = new QLineEdit(this);
    dataEdit->setObjectName(QStringLiteral("data"));
    form->addRow(tr("Keep the lock up to the date (empty: unlock all)"), dataEdit);
    passwordEdit = new QLineEdit(this);
    passwordEdit->setObjectName(QStringLiteral("password"));
    passwordEdit->setEchoMode(QLineEdit::Password);
    form->addRow(tr("Password"), passwordEdit);
    // The field is created even when no password is asked and merely hidden, so SetPassword and
    // accept can use it unconditionally. Its label was made by addRow and has to be hidden
    // separately.
    passwordEdit->setVisible(chiediPassword);
    if (QWidget* etichetta = form->labelForField(passwordEdit))
        etichetta->setVisible(chiediPassword);
    layout->addLayout(form);
    erroreLabel = new QLabel(this);
    erroreLabel->setObjectName(QStringLiteral("errore"));
    erroreLabel->setVisible(false);
    layout->addWidget(erroreLabel);
    auto* pulsanti = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(pulsanti, &QDialogButtonBox::accepted, this, &DlgSbloccoConta::accept);
    connect(pulsanti, &QDialogButtonBox::rejected, this, &DlgSbloccoConta::reject);
    layout->addWidget(pulsanti);
    SetData(data);
}

// A text that cannot be converted also gives an empty string, so this result alone cannot tell it
// from no date; accept asks dataValida for that.
QString DlgSbloccoConta::Data() const
{
    QString data;
    if (!CDate::TestaData_ConvIntDateToSNum(dataEdit->text(), data))
        return QString();
    return data;
}

bool DlgSbloccoConta::dataValida() const
{
    QString data;
    return CDate::TestaData_ConvIntDateToSNum(dataEdit->text(), data);
}

void DlgSbloccoConta::SetData(const QString& data)
{
    dataEdit->setText(CStringNumero::ConvSNumToDateForInput(data, QString()));
}

void DlgSbloccoConta::SetPassword(const QString& password)
{
    passwordEdit->setText(password);
}

// isVisible is true while the whole dialog is on screen, so the message has to be read before the
// dialog closes.
QString DlgSbloccoConta::Errore() const
{
    return erroreLabel->isVisible() ? erroreLabel->text() : QString();
}

// The first failure wins: with a bad date the password is not tested. Without a test function any
// password passes. A pass clears the message left by an earlier attempt.
void DlgSbloccoConta::accept()
{
    QString errore;
    if (!dataValida())
        errore = tr("Invalid date");
    else if (passwordGiusta && !passwordGiusta(passwordEdit->text()))
        errore = tr("Wrong password");
    erroreLabel->setText(errore);
    erroreLabel->setVisible(!errore.isEmpty());
    if (errore.isEmpty())
        QDialog::accept();
}
