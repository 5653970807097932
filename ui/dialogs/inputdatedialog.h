#pragma once

#include <QDate>
#include <QDialog>

class QDateEdit;
class QDialogButtonBox;
class QLabel;

// Asks for one date with a calendar pop-up.
class InputDateDialog : public QDialog
{
    Q_OBJECT

public:
    InputDateDialog(QWidget* parent, Qt::WindowFlags flags);

    QDate dateValue() const;
    void setDateValue(const QDate& date);
    // An invalid date sets no limit.
    void setDateMinimum(const QDate& date);
    void setDateMaximum(const QDate& date);
    void setLabelText(const QString& text);

private:
    QLabel* textLabel = nullptr;
    QDateEdit* dateEdit = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};
