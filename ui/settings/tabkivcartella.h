#pragma once

#include "system/textdef.h"
#include "ui/dialogs/tabwidgetbase.h"

class DatiBaseCartella;
class KivPairModel;
class QComboBox;
class QLabel;

// The pages of the file-properties dialog; each writes into the base data
// it was given only on LeggiDatiDialog. GUI thread only.

// "File properties": the two headers.
class TabKivCartellaBase : public TabWidgetBase
{
    Q_OBJECT

public:
    TabKivCartellaBase(DatiBaseCartella& datiBase, QWidget* parent);

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;

private:
    DatiBaseCartella& datiBase;
    QLineEdit* headerLeft;
    QLineEdit* headerRight;
};

// "Other": the current language, the creation language (shown only) and
// the add-on properties.
class TabKivCartellaVaria : public TabWidgetBase
{
    Q_OBJECT

public:
    TabKivCartellaVaria(DatiBaseCartella& datiBase, QWidget* parent);

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;

private:
    DatiBaseCartella& datiBase;
    KivPairModel* lingue;
    QComboBox* currentLanguage;
    QLineEdit* creationLanguage;
    QLineEdit* addonsProperties;
};

// "Password": the old password confirms a change; the new one twice. The
// base data keep a verifier, which is never shown: the old password is
// checked against it, case-insensitively as stored files need.
class TabKivCartellaPassword : public TabWidgetBase
{
    Q_OBJECT

public:
    TabKivCartellaPassword(DatiBaseCartella& datiBase, QWidget* parent);

    bool ValuesChanged() override { return changed; }
    bool ValuesValid() override { return valid; }
    QList<ValueError> ValuesErrors() override;

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    void setPasswordEdited();

private:
    bool verifica();

    DatiBaseCartella& datiBase;
    QLineEdit* oldPassword;
    QLineEdit* newPassword;
    QLineEdit* newPasswordConfirm;
    QLabel* errorMessage;
    bool changed = false;
    bool valid = true;
    TextDef errore;
};
