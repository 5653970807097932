/*
 * Types text into the input box in date mode under the de_CH regional setup and checks both the
 * result of LeggiDatiDialog() and the value read. One table drives all cases, and an empty
 * expected value marks a text that must be refused.
 */
#include "devtools/testregistry.h"
#include "tests/support/modalanswer.h"
#include "tests/support/regionalsetup.h"
#include "ui/dialogs/dlginputbox.h"

#include <QLineEdit>
#include <QTest>

// The input box in date mode: a typed date is read as the day written, or
// refused with the invalid-date message and the box stays open.
class DlgInputBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void dateModeReadsTheDayWrittenOrRefuses_data();
    void dateModeReadsTheDayWrittenOrRefuses();
};

void DlgInputBoxTest::dateModeReadsTheDayWrittenOrRefuses_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("read");
    QTest::newRow("whole") << "31.12.2023"
                           << "20231231";
    QTest::newRow("digits alone") << "31122023"
                                  << "20231231";
    QTest::newRow("colons") << "31:12:2023"
                            << "20231231";
    QTest::newRow("time after the date") << "31.12.2023 12:00"
                                         << "20231231";
    QTest::newRow("letter after the digits") << "31122023x" << QString();
    QTest::newRow("digits cut by a separator") << "31122023." << QString();
    // Well formed, but February 2024 ends on the 29th, so the day itself has to be checked too.
    QTest::newRow("no such day") << "31.02.2024" << QString();
}

void DlgInputBoxTest::dateModeReadsTheDayWrittenOrRefuses()
{
    QFETCH(QString, typed);
    QFETCH(QString, read);
    // Declared before the box, so the setup is in force for the box's whole life.
    RegionalSetup regional(QStringLiteral("de_CH"));
    DlgInputBox box(QStringLiteral("Date"), QString(), nullptr);
    // Starts from another valid date, so a value left unread could not pass for 20231231.
    box.SetDateValue(QStringLiteral("20230101"));
    box.lineEdit()->setText(typed);
    QString shown = QStringLiteral("(none)");
    // The answer must be ready before LeggiDatiDialog() runs, because the message box opens inside
    // that call. If no message appears, shown keeps "(none)" and the check below fails.
    if (read.isEmpty())
        answerMessageBox(shown);
    QCOMPARE(box.LeggiDatiDialog(), !read.isEmpty());
    if (read.isEmpty())
        QVERIFY2(shown.contains(QStringLiteral("Invalid date")), qPrintable(shown));
    else
        QCOMPARE(box.Valore(), read);
}

KIVARA_REGISTER_TEST(DlgInputBoxTest)
#include "tst_dlginputbox.moc"
