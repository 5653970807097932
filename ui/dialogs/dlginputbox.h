#pragma once

#include "ui/dialogs/dlgbase.h"

class CArrotonda;
class QDialogButtonBox;
class QLabel;
class QLineEdit;

// Asks for one value typed in a line; in date mode the value must be a date
// in the regional short format, read back in its internal form.
class DlgInputBox : public DlgBase
{
    Q_OBJECT

public:
    DlgInputBox(const QString& label, const QString& value, QWidget* parent);

    void SetDateValue(const QString& date);
    void SetNumericValue(double value, const CArrotonda& rounding);
    // The value read when the dialog was accepted.
    QString Valore() const { return valore; }

    QLineEdit* lineEdit() const { return valueLineEdit; }

public slots:
    // False for a date that is not one; the user is told.
    bool LeggiDatiDialog();

private:
    QLabel* messageLabel = nullptr;
    QLabel* rangeLabel = nullptr;
    QLineEdit* valueLineEdit = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    QString valore;
    bool dateMode = false;
};
