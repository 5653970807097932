#include "ui/dialogs/dlgoauth2login.h"

#include "base/services/cprogrversion.h"
#include "cloud/google/googleoauth2.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

DlgOauth2Login::DlgOauth2Login(GoogleOAuth2* oauth, QWidget* parent)
    : DlgBase(parent)
    , oauth(oauth)
{
    setupUi();
    setWindowTitle(CProgrVersion::GetAppName() + QStringLiteral(" - ") + tr("Authentication"));
    if (oauth) {
        // The sign-in ended by itself: nothing left to cancel.
        connect(oauth, &GoogleOAuth2::loginDone, this, &QDialog::accept);
        connect(oauth, &GoogleOAuth2::loginFailed, this, [this]() { QDialog::reject(); });
        connect(oauth, &QObject::destroyed, this, [this]() { QDialog::reject(); });
    }
}

void DlgOauth2Login::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("DlgOauth2Login"));
    setWindowModality(Qt::ApplicationModal);
    verticalLayout = new QVBoxLayout(this);
    label = new QLabel(this);
    label->setWordWrap(true);
    label->setObjectName(QStringLiteral("label"));
    verticalLayout->addWidget(label);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &DlgOauth2Login::reject);
    verticalLayout->addWidget(buttonBox);
    retranslateUi();
}

void DlgOauth2Login::retranslateUi()
{
    label->setText(
        tr("Sign in to your account in the web browser that has opened, then come back here."));
}

void DlgOauth2Login::reject()
{
    // Close the box first: Cancel reports the end of the sign-in, which
    // would close it again.
    QPointer<GoogleOAuth2> running = oauth;
    oauth.clear();
    QDialog::reject();
    if (running && running->IsRunning())
        running->Cancel();
}

DlgOauth2Login* DlgOauth2Login::Open(GoogleOAuth2* oauth)
{
    auto* dialog = new DlgOauth2Login(oauth, QApplication::activeWindow());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    return dialog;
}
