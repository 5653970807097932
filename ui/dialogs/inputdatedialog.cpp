/*
 * Lays out a label, a date field and Ok and Cancel buttons, and passes its setters on to those
 * widgets. Set the limits before the date, because the field holds its value within the range in
 * force at that moment.
 */
#include "ui/dialogs/inputdatedialog.h"

#include <QApplication>
#include <QIcon>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

InputDateDialog::InputDateDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    resize(349, 109);
    // The translation context is not the class name; the texts are looked up under it, so changing
    // it loses their translations.
    setWindowTitle(QCoreApplication::translate("KivInputDateDlg", "Select date"));
    setWindowIcon(QApplication::windowIcon());
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    textLabel = new QLabel(QCoreApplication::translate("KivInputDateDlg", "Date"), this);
    textLabel->setObjectName(QStringLiteral("textLabel"));
    dateEdit = new QDateEdit(this);
    dateEdit->setObjectName(QStringLiteral("dateEdit"));
    dateEdit->setCalendarPopup(true);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    verticalLayout->addWidget(textLabel);
    verticalLayout->addWidget(dateEdit);
    verticalLayout->addItem(new QSpacerItem(20, 23, QSizePolicy::Minimum, QSizePolicy::Expanding));
    verticalLayout->addWidget(buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QDate InputDateDialog::dateValue() const
{
    return dateEdit->date();
}

void InputDateDialog::setDateValue(const QDate& date)
{
    // QDateEdit ignores an invalid date and keeps the one it has.
    dateEdit->setDate(date);
}

void InputDateDialog::setDateMinimum(const QDate& date)
{
    // An invalid date also leaves an earlier limit in place, so a limit once set can be moved but
    // not lifted.
    if (date.isValid())
        dateEdit->setMinimumDate(date);
}

void InputDateDialog::setDateMaximum(const QDate& date)
{
    if (date.isValid())
        dateEdit->setMaximumDate(date);
}

void InputDateDialog::setLabelText(const QString& text)
{
    textLabel->setText(text);
}
