/*
 * Couples two date fields and two lists so that they describe the same period. A choice in a list
 * computes both dates, writes them to the fields and reselects the list entries from what the
 * fields then read; a finished edit in a field takes the second half of that path. The fields are
 * the only store of the period, parsed anew by each getter call. The busy counter is above zero
 * while the selector writes, and keeps the edit handlers and list fills from running inside one
 * another. SetDates() is the one entry that changes the period without emitting periodoChanged().
 */
#include "ui/dialogs/periodoadvancedselector.h"

#include "system/cdate.h"
#include "system/cstringnumero.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>

namespace {

// A first month of 0 marks a row that stands for no period, which MonthChanged() ignores. Clearing
// the two flags stops the user from choosing such a row, but setCurrentIndex() can still put the
// combo on it.
QStandardItem* entry(const QString& text, int first, int last, bool selectable)
{
    auto* item = new QStandardItem(text);
    item->setData(first, PeriodoAdvancedSelector::RoleFirstMonth);
    item->setData(last, PeriodoAdvancedSelector::RoleLastMonth);
    if (!selectable)
        item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
    return item;
}

QStandardItem* separator()
{
    return entry(QStringLiteral("----"), 0, 0, false);
}

// The field's text read as the day written, completed as a typed date is;
// false for a text that names no day of the calendar or reads as another.
// An empty field is no date.
bool readField(const QLineEdit* field, QString& date)
{
    // Parsed into a local, so the caller's date changes only on success.
    QString read;
    if (!CStringNumero::ReadTypedDate(field->text(), read))
        return false;
    if (!read.isEmpty() && !CDate::TestaData(read))
        return false;
    date = read;
    return true;
}

QString dateFromField(const QLineEdit* field)
{
    QString date;
    // The result can be ignored: on failure date is still the empty string.
    readField(field, date);
    return date;
}

void showDate(QLineEdit* field, const QString& date)
{
    field->setText(
        date.isEmpty() ? QString() : CStringNumero::ConvSNumToDateForInput(date, QString()));
}

// The same month and day in another year; 29 February becomes the 28th in
// a common year.
QString inYear(const QString& date, int year)
{
    const int month = CDate::GetMese(date);
    const int day = qMin(CDate::GetGiorno(date), CDate::GetUltimoGiornoMese(year, month));
    return CDate::CreaData(year, month, day);
}

} // namespace

PeriodoAdvancedSelector::PeriodoAdvancedSelector(QLineEdit* startEdit, QLineEdit* endEdit,
    QComboBox* monthCombo, QComboBox* yearCombo, QWidget* parent)
    : QObject(parent)
    , startEdit(startEdit)
    , endEdit(endEdit)
    , monthCombo(monthCombo)
    , yearCombo(yearCombo)
{
    RiempiMonthsList();
    RiempiYearList(QString(), QString());
    // activated() fires for a user's choice and not for setCurrentIndex(), so SetComboBoxDates()
    // cannot call these handlers back.
    connect(monthCombo, QOverload<int>::of(&QComboBox::activated), this,
        &PeriodoAdvancedSelector::MonthChanged);
    connect(yearCombo, QOverload<int>::of(&QComboBox::activated), this,
        &PeriodoAdvancedSelector::YearChanged);
    connect(endEdit, &QLineEdit::editingFinished, this, &PeriodoAdvancedSelector::EndDateChanged);
    connect(
        startEdit, &QLineEdit::editingFinished, this, &PeriodoAdvancedSelector::StartDateChanged);
}

void PeriodoAdvancedSelector::SetDates(
    QString start, QString end, QString rangeStart, QString rangeEnd)
{
    if (rangeStart.isEmpty())
        rangeStart = start;
    if (rangeEnd.isEmpty())
        rangeEnd = end;
    SetStartDate(start);
    SetEndDate(end);
    RiempiYearList(rangeStart, rangeEnd);
    // Comes last because the new year model moves the combo's current row, and a year can be found
    // only once it is listed.
    SetComboBoxDates(GetStartDate(), GetEndDate());
}

QString PeriodoAdvancedSelector::GetStartDate() const
{
    return dateFromField(startEdit);
}

QString PeriodoAdvancedSelector::GetEndDate() const
{
    return dateFromField(endEdit);
}

QString PeriodoAdvancedSelector::InvalidDateText() const
{
    QString date;
    for (const QLineEdit* field : { startEdit, endEdit }) {
        if (!readField(field, date))
            return field->text();
    }
    return QString();
}

void PeriodoAdvancedSelector::RiempiMonthsList()
{
    if (busy != 0)
        return;
    busy = 1;
    auto* model = new QStandardItemModel(monthCombo);
    model->appendRow(entry(QString(), 0, 0, false));
    for (int month = 1; month <= 12; ++month)
        model->appendRow(entry(CDate::NomeMese(month), month, month, true));
    model->appendRow(separator());
    // Quarter 2 covers months 2 * 3 - 2 = 4 to 6; in the next loop semester 2 covers 2 * 6 - 5 = 7
    // to 12. No two periods share a month pair, so SetComboBoxDates() finds the right one.
    for (int quarter = 1; quarter <= 4; ++quarter)
        model->appendRow(entry(CDate::NomeTrimestre(quarter), quarter * 3 - 2, quarter * 3, true));
    model->appendRow(separator());
    for (int semester = 1; semester <= 2; ++semester)
        model->appendRow(
            entry(CDate::NomeSemestre(semester), semester * 6 - 5, semester * 6, true));
    model->appendRow(separator());
    model->appendRow(entry(CDate::NomeAnno(), 1, 12, true));
    monthCombo->setModel(model);
    busy = 0;
}

void PeriodoAdvancedSelector::RiempiYearList(const QString& start, const QString& end)
{
    if (busy != 0)
        return;
    busy = 1;
    const QDate first = CStringNumero::ConvSNumToQDate(start);
    const QDate last = CStringNumero::ConvSNumToQDate(end);
    int firstYear = first.isValid() ? first.year() : 0;
    // Without a valid end the list runs to the current year; without a valid start it holds the
    // last year alone. Bounds in 2021 and 2023 list the blank row, 2021, 2022 and 2023.
    const int lastYear = last.isValid() && last.year() > 0 ? last.year() : CDate::AnnoOggi();
    if (firstYear <= 0)
        firstYear = lastYear;
    // Parented to the combo because setModel() deletes a previous model that the combo owns, so a
    // refill frees the old list.
    auto* model = new QStandardItemModel(yearCombo);
    auto* empty = new QStandardItem();
    empty->setFlags(empty->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
    model->appendRow(empty);
    int year = firstYear;
    model->appendRow(new QStandardItem(QString::number(year)));
    while (year < lastYear)
        model->appendRow(new QStandardItem(QString::number(++year)));
    yearCombo->setModel(model);
    busy = 0;
}

void PeriodoAdvancedSelector::SetStartDate(const QString& date)
{
    // Counted, not set to 1 and 0: the edit handlers call this with busy already at 1, and a reset
    // to 0 here would end their guard early.
    ++busy;
    showDate(startEdit, date);
    --busy;
}

void PeriodoAdvancedSelector::SetEndDate(const QString& date)
{
    ++busy;
    showDate(endEdit, date);
    --busy;
}

void PeriodoAdvancedSelector::SetComboBoxDates(const QString& start, const QString& end)
{
    ++busy;
    // The blank rows stay selected when the dates lie in different years.
    monthCombo->setCurrentIndex(0);
    yearCombo->setCurrentIndex(0);
    const int year = CDate::GetAnno(start);
    if (year == CDate::GetAnno(end)) {
        const int firstMonth = CDate::GetMese(start);
        const int lastMonth = CDate::GetMese(end);
        // Only whole months can match an entry. 1 April to 30 June 2023 gives the pair 4 and 6,
        // the second quarter; 2 April to 30 June leaves the month list blank but still selects
        // 2023.
        if (CDate::GetGiorno(start) == 1
            && CDate::GetGiorno(end) == CDate::GetUltimoGiornoMese(year, lastMonth)) {
            for (int i = 0; i < monthCombo->count(); ++i) {
                if (monthCombo->itemData(i, RoleFirstMonth).toInt() == firstMonth
                    && monthCombo->itemData(i, RoleLastMonth).toInt() == lastMonth) {
                    monthCombo->setCurrentIndex(i);
                    break;
                }
            }
        }
        const int index
            = yearCombo->findText(QString::number(year), Qt::MatchExactly | Qt::MatchCaseSensitive);
        // A year outside the list falls back to the blank row.
        yearCombo->setCurrentIndex(index < 0 ? 0 : index);
    }
    --busy;
}

void PeriodoAdvancedSelector::MonthChanged(int index)
{
    const int firstMonth = monthCombo->itemData(index, RoleFirstMonth).toInt();
    if (firstMonth == 0)
        return;
    const int lastMonth = monthCombo->itemData(index, RoleLastMonth).toInt();
    int year = yearCombo->currentText().toInt();
    // The blank row reads as 0, and the last listed year is taken instead: with 2021 to 2023
    // listed, choosing February gives 1 to 28 February 2023.
    if (year == 0) {
        year = yearCombo->count() < 2 ? CDate::AnnoOggi()
                                      : yearCombo->itemText(yearCombo->count() - 1).toInt();
    }
    SetStartDate(CDate::CreaData(year, firstMonth, 1));
    SetEndDate(CDate::CreaData(year, lastMonth, CDate::GetUltimoGiornoMese(year, lastMonth)));
    applyMonthAndYear();
}

void PeriodoAdvancedSelector::YearChanged(int index)
{
    QString start = GetStartDate();
    QString end = GetEndDate();
    const int year = yearCombo->itemText(index).toInt();
    // With a period selected, the dates keep their month and day as far as the new year allows.
    // With the month list blank, the dates are replaced by the whole year: 10 March to 5 May 2023
    // becomes 1 January to 31 December 2024.
    if (monthCombo->currentIndex() != 0) {
        if (!start.isEmpty())
            start = inYear(start, year);
        if (!end.isEmpty())
            end = inYear(end, year);
    } else {
        start = CDate::CreaData(year, 1, 1);
        end = CDate::CreaData(year, 12, 31);
    }
    SetStartDate(start);
    SetEndDate(end);
    applyMonthAndYear();
}

void PeriodoAdvancedSelector::StartDateChanged()
{
    if (busy != 0)
        return;
    busy = 1;
    // A text that is no date stays for the user to correct.
    QString start;
    if (!startEdit->text().isEmpty() && readField(startEdit, start)) {
        // Compared as text, which relies on the internal form sorting in date order. An empty end
        // sorts before any date, so it is filled with the start as well.
        if (GetEndDate() < start)
            SetEndDate(start);
        SetStartDate(start);
    }
    SetComboBoxDates(GetStartDate(), GetEndDate());
    busy = 0;
    // Emitted once busy is back at 0, so that a slot calling SetDates() gets its year list
    // refilled. It is also sent when the text was no date; GetStartDate() is then empty.
    emit periodoChanged();
}

void PeriodoAdvancedSelector::EndDateChanged()
{
    if (busy != 0)
        return;
    busy = 1;
    QString end;
    if (!endEdit->text().isEmpty() && readField(endEdit, end)) {
        // An end before the start pulls the start back: end 5 May with start 10 May gives 5 May in
        // both fields. An empty start is not later than the end and stays empty.
        if (end < GetStartDate())
            SetStartDate(end);
        SetEndDate(end);
    }
    SetComboBoxDates(GetStartDate(), GetEndDate());
    busy = 0;
    emit periodoChanged();
}

void PeriodoAdvancedSelector::applyMonthAndYear()
{
    SetComboBoxDates(GetStartDate(), GetEndDate());
    emit periodoChanged();
}
