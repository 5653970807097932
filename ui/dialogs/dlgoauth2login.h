#pragma once

#include "ui/dialogs/dlgbase.h"

#include <QPointer>

class GoogleOAuth2;
class QDialogButtonBox;
class QLabel;
class QVBoxLayout;

// Waits while the person signs in in the system browser. Cancel ends the
// sign-in; the dialog closes by itself when the sign-in ends either way.
// The program never sees the page or the password.
class DlgOauth2Login : public DlgBase
{
    Q_OBJECT

public:
    DlgOauth2Login(GoogleOAuth2* oauth, QWidget* parent);

    // Shows the dialog without blocking the sign-in's replies; it deletes
    // itself when closed.
    static DlgOauth2Login* Open(GoogleOAuth2* oauth);

public slots:
    void retranslateUi();
    void reject() override;

private:
    void setupUi();

    QPointer<GoogleOAuth2> oauth;
    QVBoxLayout* verticalLayout = nullptr;
    QLabel* label = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};
