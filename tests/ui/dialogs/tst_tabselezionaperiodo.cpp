#include "base/services/appmsg.h"
#include "devtools/testregistry.h"
#include "system/cdate.h"
#include "system/cstringnumero.h"
#include "tests/support/regionalsetup.h"
#include "ui/dialogs/tabselezionaperiodo.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

DatiSelezionaPeriodo period(const QString& start, const QString& end, bool chosen = true)
{
    DatiSelezionaPeriodo p;
    p.SetPeriodo(start, end);
    p.periodoSpecificato = chosen;
    return p;
}

// A page over a record and the whole period 2023-2024, with its widgets.
struct PageFixture
{
    explicit PageFixture(DatiSelezionaPeriodo record,
        DatiSelezionaPeriodo whole = period(QStringLiteral("20230101"), QStringLiteral("20241231")))
        : edited(record)
        , page(std::make_unique<TabSelezionaPeriodo>(edited, whole, nullptr))
    {
        all = page->findChild<QRadioButton*>(QStringLiteral("periodAllRadioButton"));
        chosen = page->findChild<QRadioButton*>(QStringLiteral("periodSelectionRadioButton"));
        start = page->findChild<QLineEdit*>(QStringLiteral("startDateEdit"));
        end = page->findChild<QLineEdit*>(QStringLiteral("endDateEdit"));
        months = page->findChild<QComboBox*>(QStringLiteral("monthComboBox"));
        years = page->findChild<QComboBox*>(QStringLiteral("yearComboBox"));
    }

    QStringList yearList() const
    {
        QStringList out;
        for (int i = 0; i < years->count(); ++i)
            out << years->itemText(i);
        return out;
    }

    void chooseMonth(const QString& text)
    {
        const int i = months->findText(text);
        QVERIFY(i > 0);
        months->setCurrentIndex(i);
        emit months->activated(i);
    }

    void chooseYear(const QString& text)
    {
        const int i = years->findText(text);
        QVERIFY(i > 0);
        years->setCurrentIndex(i);
        emit years->activated(i);
    }

    static void type(QLineEdit* field, const QString& date)
    {
        field->setText(CStringNumero::ConvSNumToDateForInput(date, QString()));
        emit field->editingFinished();
    }

    DatiSelezionaPeriodo edited;
    std::unique_ptr<TabSelezionaPeriodo> page;
    QRadioButton* all = nullptr;
    QRadioButton* chosen = nullptr;
    QLineEdit* start = nullptr;
    QLineEdit* end = nullptr;
    QComboBox* months = nullptr;
    QComboBox* years = nullptr;
};

} // namespace

// The period page and its month and year lists: what the user chooses or
// types becomes the record's period at once.
class TabSelezionaPeriodoTest : public QObject
{
    Q_OBJECT

private slots:
    void allShowsTheWholePeriodAndKeepsTheRecordOpen();
    void yearListFollowsTheWholePeriod();
    void monthEntriesFillBothDates_data();
    void monthEntriesFillBothDates();
    void datesSelectTheMatchingEntries();
    void changingTheYearKeepsMonthAndDay();
    void typedDatesKeepStartBeforeEnd();
    void typedTextThatIsNoDayIsRefused_data();
    void typedTextThatIsNoDayIsRefused();
};

void TabSelezionaPeriodoTest::allShowsTheWholePeriodAndKeepsTheRecordOpen()
{
    PageFixture f(period(QString(), QString(), false));
    QVERIFY(f.all && f.chosen && f.start && f.end && f.months && f.years);
    QCOMPARE(f.page->windowTitle(), QStringLiteral("Period"));
    QVERIFY(f.all->isChecked());
    QVERIFY(f.all->text().startsWith(QStringLiteral("&All ")));
    QVERIFY(!f.start->isEnabled());
    QCOMPARE(f.start->text(),
        CStringNumero::ConvSNumToDateForInput(QStringLiteral("20230101"), QString()));
    QVERIFY(f.page->LeggiDatiDialog());
    QVERIFY(!f.edited.periodoSpecificato);
    QVERIFY(f.edited.csPeriodo_DataInizio.isEmpty());
    QVERIFY(f.edited.csPeriodo_DataFine.isEmpty());

    // Switching to a chosen period takes the dates shown, live.
    QSignalSpy changed(f.page.get(), &TabSelezionaPeriodo::periodoChanged);
    f.chosen->setChecked(true);
    QCOMPARE(changed.count(), 1);
    QVERIFY(f.start->isEnabled());
    QVERIFY(f.edited.periodoSpecificato);
    QCOMPARE(f.edited.csPeriodo_DataFine, QStringLiteral("20241231"));
    // Showing values again reports nothing.
    f.page->AggiornaDatiDialog();
    QCOMPARE(changed.count(), 1);
}

void TabSelezionaPeriodoTest::yearListFollowsTheWholePeriod()
{
    const QString thisYear = QString::number(CDate::AnnoOggi());
    QCOMPARE(PageFixture(period(QString(), QString(), false)).yearList(),
        QStringList({ QString(), QStringLiteral("2023"), QStringLiteral("2024") }));
    QCOMPARE(PageFixture(
                 period(QString(), QString(), false), period(QString(), QStringLiteral("20201231")))
                 .yearList(),
        QStringList({ QString(), thisYear }));
    const QStringList untilNow = PageFixture(
        period(QString(), QString(), false), period(QStringLiteral("20250101"), QString()))
                                     .yearList();
    QCOMPARE(untilNow.first(), QString());
    QCOMPARE(untilNow.at(1), QStringLiteral("2025"));
    QCOMPARE(untilNow.last(), thisYear);
}

void TabSelezionaPeriodoTest::monthEntriesFillBothDates_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::newRow("February of a leap year") << "February"
                                             << "2024"
                                             << "20240201"
                                             << "20240229";
    QTest::newRow("third quarter") << "3. Quarter"
                                   << "2023"
                                   << "20230701"
                                   << "20230930";
    QTest::newRow("year") << "Year"
                          << "2023"
                          << "20230101"
                          << "20231231";
    QTest::newRow("no year shown takes the latest") << "March"
                                                    << ""
                                                    << "20240301"
                                                    << "20240331";
}

void TabSelezionaPeriodoTest::monthEntriesFillBothDates()
{
    QFETCH(QString, entry);
    QFETCH(QString, year);
    QFETCH(QString, start);
    QFETCH(QString, end);
    PageFixture f(period(QStringLiteral("20230105"), QStringLiteral("20240310")));
    QCOMPARE(f.years->currentIndex(), 0);
    if (!year.isEmpty())
        f.years->setCurrentIndex(f.years->findText(year));
    QSignalSpy changed(f.page.get(), &TabSelezionaPeriodo::periodoChanged);
    f.chooseMonth(entry);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(f.edited.csPeriodo_DataInizio, start);
    QCOMPARE(f.edited.csPeriodo_DataFine, end);
    QCOMPARE(f.months->currentText(), entry);
    QCOMPARE(f.years->currentText(), start.left(4));
}

void TabSelezionaPeriodoTest::datesSelectTheMatchingEntries()
{
    PageFixture semester(period(QStringLiteral("20230101"), QStringLiteral("20230630")));
    QCOMPARE(semester.months->currentText(), QStringLiteral("1. Semester"));
    QCOMPARE(semester.years->currentText(), QStringLiteral("2023"));
    PageFixture secondDay(period(QStringLiteral("20230102"), QStringLiteral("20230630")));
    QCOMPARE(secondDay.months->currentIndex(), 0);
    QCOMPARE(secondDay.years->currentText(), QStringLiteral("2023"));
    PageFixture twoYears(period(QStringLiteral("20230101"), QStringLiteral("20241231")));
    QCOMPARE(twoYears.months->currentIndex(), 0);
    QCOMPARE(twoYears.years->currentIndex(), 0);
}

void TabSelezionaPeriodoTest::changingTheYearKeepsMonthAndDay()
{
    PageFixture f(period(QStringLiteral("20240201"), QStringLiteral("20240229")));
    QCOMPARE(f.months->currentText(), QStringLiteral("February"));
    f.chooseYear(QStringLiteral("2023"));
    QCOMPARE(f.edited.csPeriodo_DataInizio, QStringLiteral("20230201"));
    QCOMPARE(f.edited.csPeriodo_DataFine, QStringLiteral("20230228"));
    QCOMPARE(f.months->currentText(), QStringLiteral("February"));
    // The 28th is no longer February's last day in a leap year.
    f.chooseYear(QStringLiteral("2024"));
    QCOMPARE(f.edited.csPeriodo_DataFine, QStringLiteral("20240228"));
    QCOMPARE(f.months->currentIndex(), 0);
    // With no month shown a year is the whole year.
    f.chooseYear(QStringLiteral("2023"));
    QCOMPARE(f.edited.csPeriodo_DataInizio, QStringLiteral("20230101"));
    QCOMPARE(f.edited.csPeriodo_DataFine, QStringLiteral("20231231"));
}

void TabSelezionaPeriodoTest::typedDatesKeepStartBeforeEnd()
{
    PageFixture f(period(QStringLiteral("20230301"), QStringLiteral("20230331")));
    PageFixture::type(f.start, QStringLiteral("20230415"));
    QCOMPARE(f.edited.csPeriodo_DataInizio, QStringLiteral("20230415"));
    QCOMPARE(f.edited.csPeriodo_DataFine, QStringLiteral("20230415"));
    PageFixture::type(f.end, QStringLiteral("20230110"));
    QCOMPARE(f.edited.csPeriodo_DataInizio, QStringLiteral("20230110"));
    QCOMPARE(f.edited.csPeriodo_DataFine, QStringLiteral("20230110"));
    f.end->clear();
    PageFixture::type(f.start, QStringLiteral("20230601"));
    QCOMPARE(f.edited.csPeriodo_DataFine, QStringLiteral("20230601"));
}

// A typed date is read whole: a day the calendar lacks or a text with a
// character no date has stays in its field, the record keeps its period and
// OK is refused with the invalid-date message naming the text.
void TabSelezionaPeriodoTest::typedTextThatIsNoDayIsRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("start");
    QTest::newRow("no such day") << "31.02.2024" << QString();
    QTest::newRow("letter after the digits") << "31122023x" << QString();
    QTest::newRow("digits cut by a separator") << "31122023." << QString();
    QTest::newRow("year first in a day-first region") << "2023-01-31" << QString();
    QTest::newRow("a day") << "15.03.2023"
                           << "20230315";
    QTest::newRow("digits alone") << "15032023"
                                  << "20230315";
    QTest::newRow("underscores") << "15_03_2023"
                                 << "20230315";
    QTest::newRow("time after the date") << "15.03.2023 00:00:00"
                                         << "20230315";
}

void TabSelezionaPeriodoTest::typedTextThatIsNoDayIsRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, start);
    RegionalSetup regional(QStringLiteral("de_CH"));
    PageFixture f(period(QStringLiteral("20230301"), QStringLiteral("20230331")));
    f.start->setText(typed);
    emit f.start->editingFinished();
    if (start.isEmpty()) {
        QCOMPARE(f.start->text(), typed);
        QCOMPARE(f.edited.csPeriodo_DataInizio, QStringLiteral("20230301"));
        QCOMPARE(f.edited.csPeriodo_DataFine, QStringLiteral("20230331"));
        QVERIFY(!f.page->ValuesValid());
        const QList<ValueError> errors = f.page->ValuesErrors();
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().message.id(), QStringLiteral("AppMsg::ERR_DATAINESATTA"));
        QCOMPARE(errors.first().value, typed);
        // "All" reads no date: nothing to refuse.
        f.all->setChecked(true);
        QVERIFY(f.page->ValuesValid());
    } else {
        QCOMPARE(f.edited.csPeriodo_DataInizio, start);
        QVERIFY(f.page->ValuesValid());
    }
}

KIVARA_REGISTER_TEST(TabSelezionaPeriodoTest)
#include "tst_tabselezionaperiodo.moc"
