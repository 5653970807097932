#pragma once

#include <QObject>
#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;

// Keeps two date fields, a month list and a year list in step: choosing a
// month, quarter, semester or the year fills both dates, typing dates
// selects the matching entries. Owns none of the widgets. Only user actions
// reach the handlers; what the selector writes itself is not reported.
class PeriodoAdvancedSelector : public QObject
{
    Q_OBJECT

public:
    // Data roles of the month list: first and last month of an entry.
    static constexpr int RoleFirstMonth = Qt::UserRole + 1;
    static constexpr int RoleLastMonth = Qt::UserRole + 2;

    PeriodoAdvancedSelector(QLineEdit* startEdit, QLineEdit* endEdit, QComboBox* monthCombo,
        QComboBox* yearCombo, QWidget* parent);

    // Shows the dates and lists the years from rangeStart to rangeEnd (an
    // empty bound takes the date).
    void SetDates(QString start, QString end, QString rangeStart, QString rangeEnd);
    // The field read as a user's date in internal form; empty for an empty
    // field and for a text that is no date.
    QString GetStartDate() const;
    QString GetEndDate() const;
    // The text of the first field that is no date, read whole (a character
    // no date has, a day the calendar lacks); empty when both read.
    QString InvalidDateText() const;

signals:
    void periodoChanged();

protected slots:
    void MonthChanged(int index);
    void YearChanged(int index);
    void StartDateChanged();
    void EndDateChanged();

private:
    void RiempiMonthsList();
    void RiempiYearList(const QString& start, const QString& end);
    void SetStartDate(const QString& date);
    void SetEndDate(const QString& date);
    void SetComboBoxDates(const QString& start, const QString& end);
    void applyMonthAndYear();

    QLineEdit* startEdit;
    QLineEdit* endEdit;
    QComboBox* monthCombo;
    QComboBox* yearCombo;
    int busy = 0;
};
