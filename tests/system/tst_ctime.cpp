#include "devtools/testregistry.h"
#include "system/ctime.h"
#include "system/ctimecounter.h"

#include <QTest>
#include <QTime>

#include <limits>

class CTimeConversionTest : public QObject
{
    Q_OBJECT

private slots:
    void isIsoTime_data();
    void isIsoTime();
    void fromIsoTimeOddShapes_data();
    void fromIsoTimeOddShapes();
    void isoRoundTrip();
    void nowIsInternalTime();
    void counterToSeconds_data();
    void counterToSeconds();
    void counterRoundTrip();
    void counterExtremes();
};

void CTimeConversionTest::isIsoTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");

    // Only hours and minutes are range-checked.
    QTest::newRow("seconds-unchecked") << "24:59:99" << true;
    QTest::newRow("hour-25") << "25:00:00" << false;
    QTest::newRow("minute-60") << "10:60:00" << true;
    QTest::newRow("minute-61") << "10:61:00" << false;
    QTest::newRow("letter-in-seconds") << "10:00:0x" << false;
    QTest::newRow("letter-in-millis") << "10:00:00.0x0" << false;
    QTest::newRow("point-for-colon") << "10.00.00" << false;
    QTest::newRow("comma-before-millis") << "10:00:00,000" << false;
    QTest::newRow("sign") << "-1:00:00" << false;
    QTest::newRow("arabic-indic-digits") << QString::fromUtf8("\u0661\u0660:00:00") << false;
    QTest::newRow("nine-chars") << "10:00:001" << false;
}

void CTimeConversionTest::isIsoTime()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(CTime::IsIsoTime(text), expected);
}

void CTimeConversionTest::fromIsoTimeOddShapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("one-digit-hour") << "1:20" << QString();
    QTest::newRow("colon-length-7") << "15:20:0" << QString();
    QTest::newRow("compact-length-5") << "15200" << QString();
    QTest::newRow("compact-length-8") << "15200000" << QString();
    QTest::newRow("colon-length-9") << "15:20:00." << QString();
    // Pieces are copied by position without checks.
    QTest::newRow("letters-copied") << "ab:cd" << "abcd00000";
    QTest::newRow("any-seventh-char") << "152036x123" << "152036123";
    QTest::newRow("any-separators") << "15-20-36-123" << QString();
    QTest::newRow("separators-by-position") << "15:20x36y123" << "152036123";
}

void CTimeConversionTest::fromIsoTimeOddShapes()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(CTime::FromIsoTime(text), expected);
}

void CTimeConversionTest::isoRoundTrip()
{
    const QStringList times = { QStringLiteral("000000001"), QStringLiteral("235959999"),
                                QStringLiteral("120000000"), QStringLiteral("240000000"),
                                QStringLiteral("083328500") };
    for (const QString& t : times) {
        const QString iso = CTime::ToIsoTime(t);
        QVERIFY2(CTime::IsIsoTime(iso), qPrintable(iso));
        QCOMPARE(CTime::FromIsoTime(iso), t);
    }
}

void CTimeConversionTest::nowIsInternalTime()
{
    const QTime before = QTime::currentTime();
    const QString now = CTime::OraAdesso();
    QCOMPARE(now.length(), 9);
    for (const QChar c : now)
        QVERIFY(c.isDigit());
    const QTime read = QTime::fromString(now, QStringLiteral("hhmmsszzz"));
    QVERIFY(read.isValid());
    // Midnight may pass between the two readings.
    QVERIFY(qAbs(before.msecsTo(read)) < 5000 || qAbs(before.msecsTo(read)) > 86000000);
}

void CTimeConversionTest::counterToSeconds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");

    QTest::newRow("hours-only") << "2" << 7200;
    QTest::newRow("long-hours") << "100:00" << 360000;
    QTest::newRow("unpadded") << "1:5:3" << 3903;
    QTest::newRow("further-parts-ignored") << "1:30:15:99" << 5415;
    QTest::newRow("letters-count-zero") << "1:xx" << 3600;
    QTest::newRow("all-letters") << "ab:cd" << 0;
    QTest::newRow("minus-alone") << "-" << 0;
    QTest::newRow("fraction-on-minutes") << "0:01.600" << 61;
    QTest::newRow("only-first-point") << "0:00:01.600.9" << 2;
    QTest::newRow("millis-cut-to-three") << "0:00:00.4999" << 0;
    QTest::newRow("empty-fraction") << "0:02." << 120;
    QTest::newRow("minutes-beyond-59") << "0:90" << 5400;
}

void CTimeConversionTest::counterToSeconds()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(CTimeCounter::toSeconds(text), expected);
}

void CTimeConversionTest::counterRoundTrip()
{
    const int values[] = { 0, 1, 59, 60, 61, 3599, 3600, 3601, 86399, 86400, 360000 + 61, -1,
                           -59, -61, -3601, -86400 };
    for (const int v : values)
        QCOMPARE(CTimeCounter::toSeconds(CTimeCounter::fromSeconds(v)), v);
}

void CTimeConversionTest::counterExtremes()
{
    const int most = std::numeric_limits<int>::max();
    const int least = std::numeric_limits<int>::min();
    QCOMPARE(CTimeCounter::fromSeconds(most), QStringLiteral("596523:14:07"));
    QCOMPARE(CTimeCounter::fromSeconds(least), QStringLiteral("-596523:14:08"));
    QCOMPARE(CTimeCounter::toSeconds(CTimeCounter::fromSeconds(most)), most);
    QCOMPARE(CTimeCounter::toSeconds(CTimeCounter::fromSeconds(least)), least);
    // A duration that does not fit gives 0 rather than a wrapped value.
    QCOMPARE(CTimeCounter::toSeconds(QStringLiteral("596524:00")), 0);
    QCOMPARE(CTimeCounter::toSeconds(QStringLiteral("-596524:00")), 0);
    QCOMPARE(CTimeCounter::toSeconds(QStringLiteral("99999999999:00")), 0);
}

KIVARA_REGISTER_TEST(CTimeConversionTest)

#include "tst_ctime.moc"
