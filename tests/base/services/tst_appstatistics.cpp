/*
 * Checks the usage counters and the start/stop time log by going through the real settings store.
 * Each test begins with an empty usage group, may plant values there through a QSettings object of
 * its own, lets AppStatistics record starts and stops, and compares the outcome. Most checks of
 * stored values use a second AppStatistics object, so they see what was written and not what the
 * first one holds in memory.
 */
#include "base/services/appstatistics.h"
#include "base/services/cprogrversion.h"
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "devtools/testregistry.h"

#include <QDateTime>
#include <QSettings>
#include <QTest>

#include <limits>

// The run statistics against the settings store, with the program settings
// running so that the developer option decides about the time log.
class AppStatisticsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void timeLogLength_data();
    void timeLogLength();
    void damagedStoreReadsAsZeroAndNeverWraps_data();
    void damagedStoreReadsAsZeroAndNeverWraps();
    void resetKeepsTheRunningInstance();

private:
    QString key(const char* name) const;
};

// Gives the full path of one value, group and name joined by a slash, as QSettings expects it.
QString AppStatisticsTest::key(const char* name) const
{
    return ImpostazioniBase::GetSettingsGroup(ImpostazioniBase::AppUsage) + QLatin1Char('/')
        + QLatin1String(name);
}

namespace {

// The caller owns the returned object. The tests hold it in a QScopedPointer, whose end also
// writes pending changes out to the store.
QSettings* openStore()
{
    return new QSettings(QSettings::NativeFormat, QSettings::UserScope,
        CProgrVersion::GetOrganizationName(), CProgrVersion::GetAppFullName());
}

} // namespace

void AppStatisticsTest::init()
{
    ToolMgr::Start();
    QScopedPointer<QSettings> store(openStore());
    // Without this, counts left by an earlier test or run would be added to, and the expected
    // value of 1 after one start would not hold.
    store->remove(ImpostazioniBase::GetSettingsGroup(ImpostazioniBase::AppUsage));
}

void AppStatisticsTest::cleanup()
{
    // Put back while the tools are still running, so that a test which switched the option on does
    // not leave it on for the next one.
    ToolMgr::impostazioniBase->EnableDeveloperOptions = false;
    ToolMgr::Stop();
}

void AppStatisticsTest::timeLogLength_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("developer");
    QTest::addColumn<int>("after");

    QTest::newRow("first run") << 0 << true << 1;
    QTest::newRow("nine") << 9 << true << 10;
    // From ten entries on, a start adds one and drops the oldest: 10 stays 10, and a longer list
    // of 12 stays 12 and is not cut down to ten.
    QTest::newRow("exactly ten") << 10 << true << 10;
    QTest::newRow("twelve of another version") << 12 << true << 12;
    // The list is not read, so the write stores the empty one held.
    QTest::newRow("developer options off") << 4 << false << 0;
}

void AppStatisticsTest::timeLogLength()
{
    QFETCH(int, before);
    QFETCH(bool, developer);
    QFETCH(int, after);

    QStringList times;
    // The remainder keeps the day to one digit, since the pattern already holds the leading zero:
    // i = 8 gives 04-09 and i = 9 gives 04-01 again.
    for (int i = 0; i < before; ++i)
        times << QStringLiteral("Stop@2017-04-0%1T08:15:00").arg(i % 9 + 1);
    {
        QScopedPointer<QSettings> store(openStore());
        store->setValue(key("appStartStopTimes"), times);
    }
    ToolMgr::impostazioniBase->EnableDeveloperOptions = developer;
    AppStatistics statistics;
    statistics.AddApplicationStart();

    AppStatistics stored;
    stored.ReadStatisticsFromProfile();
    QCOMPARE(stored.instanceCount, 1);
    QCOMPARE(stored.appStartCount, 1);
    // All seven keys are written, the list too when it is empty.
    QScopedPointer<QSettings> store(openStore());
    for (const char* name : { "instanceCount", "instanceCountMax", "usageTimeMax",
             "usageTimeTotal", "appStartCount", "appStopCount", "appStartStopTimes" })
        QVERIFY2(store->contains(key(name)), name);
    const QStringList written = store->value(key("appStartStopTimes")).toStringList();
    QCOMPARE(written.size(), after);
    if (!developer) {
        QVERIFY(stored.appStartStopTimes.isEmpty());
        // The checks below call first() on the list, which must not be done on an empty one.
        return;
    }
    QCOMPARE(stored.appStartStopTimes, written);
    const QString newest = stored.appStartStopTimes.first();
    QVERIFY2(newest.startsWith(QLatin1String("Start@")), qPrintable(newest));
    QVERIFY(QDateTime::fromString(newest.mid(6), Qt::ISODate).isValid());
    // Six characters of prefix and nineteen of date and time, so neither milliseconds nor a zone
    // may follow the seconds.
    QCOMPARE(newest.size(), int(strlen("Start@2017-04-03T08:15:00")));
    // The rest follow in their order; only the oldest one went.
    QCOMPARE(stored.appStartStopTimes.mid(1), times.mid(0, after - 1));
}

void AppStatisticsTest::damagedStoreReadsAsZeroAndNeverWraps_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("countAfterStart");

    const int max = std::numeric_limits<int>::max();
    QTest::newRow("text") << QVariant(QStringLiteral("many")) << 1;
    QTest::newRow("too large for int") << QVariant(QStringLiteral("99999999999")) << 1;
    // One more start must leave the count at the largest int. Wrapping would make it negative.
    QTest::newRow("largest int") << QVariant(max) << max;
    QTest::newRow("list") << QVariant(QStringList { "1", "2" }) << 1;
}

void AppStatisticsTest::damagedStoreReadsAsZeroAndNeverWraps()
{
    QFETCH(QVariant, stored);
    QFETCH(int, countAfterStart);

    {
        QScopedPointer<QSettings> store(openStore());
        for (const char* name : { "instanceCount", "instanceCountMax", "usageTimeMax",
                 "usageTimeTotal", "appStartCount", "appStopCount" })
            store->setValue(key(name), stored);
    }
    AppStatistics statistics;
    statistics.AddApplicationStart();
    QCOMPARE(statistics.instanceCount, countAfterStart);
    QCOMPARE(statistics.appStartCount, countAfterStart);
    QVERIFY(statistics.instanceCountMax >= statistics.instanceCount);
    // The usage times may already stand at the largest int here, so adding the time of this run
    // must not turn them negative.
    statistics.AddApplicationStop();
    QVERIFY(statistics.usageTimeTotal >= 0);
    QVERIFY(statistics.usageTimeMax >= 0);
    QVERIFY(statistics.appStopCount > 0);
}

void AppStatisticsTest::resetKeepsTheRunningInstance()
{
    // With the option off the list is not read back, and finding it empty at the end would prove
    // nothing.
    ToolMgr::impostazioniBase->EnableDeveloperOptions = true;
    AppStatistics statistics;
    statistics.AddApplicationStart();
    statistics.AddApplicationStart();
    // Two starts and one stop leave one instance running. Reset must keep that 1 while the other
    // counters go to 0, because the running instance will still report its own stop.
    statistics.AddApplicationStop();
    statistics.Reset();

    AppStatistics stored;
    stored.ReadStatisticsFromProfile();
    QCOMPARE(stored.instanceCount, 1);
    for (qint32 value : { stored.instanceCountMax, stored.usageTimeMax, stored.usageTimeTotal,
             stored.appStartCount, stored.appStopCount })
        QCOMPARE(value, 0);
    QVERIFY(stored.appStartStopTimes.isEmpty());
}

KIVARA_REGISTER_TEST(AppStatisticsTest)

#include "tst_appstatistics.moc"
