/*
 * Checks how ScriptDialogRules runs a dialog and forms its answers, with lambdas in place of real
 * dialogs. A lambda reads the progress state while it runs, so the tests see what holds during the
 * dialog and not just after it. File rules are fed by OneNameProvider, which gives one fixed local
 * name and records the references it was asked for; a test then compares both the verdict and the
 * exact reference built.
 */
#include "base/files/ifileprovider.h"
#include "base/services/waittool.h"
#include "devtools/testregistry.h"
#include "kivapp/filtri/core/scriptdialogrules.h"
#include "system/scriptwatchdogpause.h"
#include "tests/support/scopedmanagers.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

// Resolves every reference to one local name.
class OneNameProvider : public IFileProvider
{
public:
    explicit OneNameProvider(const QString& local)
        : m_local(local)
    {
    }
    QIODevice* GetDevice(const QString&) override { return nullptr; }
    QString ToLocalFile(const QString& reference, const QString&) override
    {
        asked.append(reference);
        return m_local;
    }

    QStringList asked;

private:
    QString m_local;
};

} // namespace

// The rules both engines' dialog objects show their dialogs by.
class ScriptDialogRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void dialogsWaitWithTheProgressAndTheTimeLimitStanding();
    void noDialogOffTheMainThread();
    void periodAnswers_data();
    void periodAnswers();
    void qmlOnlyFromAPackage();
    void foldersProposed();
};

void ScriptDialogRulesTest::dialogsWaitWithTheProgressAndTheTimeLimitStanding()
{
    // Declared before managers, so it is destroyed after them and the pointer given to set stays
    // valid for as long as managers lives.
    WaitTool waitTool;
    ScopedManagers managers;
    managers.set(&waitTool);
    waitTool.Start(10);
    // The paused time is a running total that earlier dialogs may have raised, so only the growth
    // from here is compared.
    const qint64 pausedBefore = ScriptWatchdogPause::PausedMs();
    bool progressPaused = false;
    QVERIFY(ScriptDialogRules::ask([&] {
        progressPaused = waitTool.Paused();
        QTest::qSleep(30);
        return true;
    }));
    QVERIFY(progressPaused);
    QVERIFY(!waitTool.Paused());
    // The lambda sleeps 30 ms and 25 are asked for, which leaves 5 ms for coarse timers and
    // rounding.
    QVERIFY2(ScriptWatchdogPause::PausedMs() - pausedBefore >= 25,
        qPrintable(QString::number(ScriptWatchdogPause::PausedMs() - pausedBefore)));
    // A cancelled dialog answers false.
    QVERIFY(!ScriptDialogRules::ask([] { return false; }));
    // The first dialog left this true; without the reset the next check would pass even if show
    // never called its lambda.
    progressPaused = false;
    ScriptDialogRules::show([&] { progressPaused = waitTool.Paused(); });
    QVERIFY(progressPaused);
    waitTool.StopAll();
}

void ScriptDialogRulesTest::noDialogOffTheMainThread()
{
    int shown = 0;
    // Starts at the opposite of the expected answer, as file does below, so a call that leaves its
    // result unset fails the test.
    bool answer = true;
    QString file = QStringLiteral("unset");
    QThread* worker = QThread::create([&]() {
        // The lambda itself would answer true, so false can only mean that ask refused to call it.
        answer = ScriptDialogRules::ask([&] { return ++shown > 0; });
        ScriptDialogRules::show([&] { ++shown; });
        file = ScriptDialogRules::openFileName(QStringLiteral("c"), QString(), QString());
    });
    worker->start();
    // Waiting for the thread to end also orders its writes before the reads below, so the captured
    // locals need no lock.
    QVERIFY(worker->wait(5000));
    delete worker;
    QCOMPARE(shown, 0);
    QVERIFY(!answer);
    QCOMPARE(file, QString());
    QVERIFY(onGuiThread());
}

void ScriptDialogRulesTest::periodAnswers_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("whole year") << "20240101"
                                << "20241231" << false
                                << QStringList { "2024-01-01", "2024-12-31", "false" };
    QTest::newRow("a quarter chosen")
        << "20240401"
        << "20240630" << true << QStringList { "2024-04-01", "2024-06-30", "true" };
    // An empty date stays empty: no dashes are put into it, so a script can test for an open end.
    QTest::newRow("open end") << "20240101"
                              << "" << false << QStringList { "2024-01-01", "", "false" };
}

void ScriptDialogRulesTest::periodAnswers()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(bool, selected);
    QFETCH(QStringList, expected);
    const ScriptDialogRules::Period period = ScriptDialogRules::chosenPeriod(start, end, selected);
    // The flag is compared as the text "true" or "false", in one list with the two dates.
    QCOMPARE((QStringList { period.startDate, period.endDate, period.hasSelection }), expected);
}

void ScriptDialogRulesTest::qmlOnlyFromAPackage()
{
    QTemporaryDir dir;
    const QString loose = dir.filePath(QStringLiteral("view.qml"));
    QFile file(loose);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QString local;
    OneNameProvider looseFile(loose);
    QCOMPARE(ScriptDialogRules::qmlFile(looseFile, QStringLiteral("view.qml"), local),
        ScriptDialogRules::QmlFile::OutsideResource);
    // The bare name "view.qml" is put under "file:script/" before the provider is asked, and it is
    // asked once.
    QCOMPARE(looseFile.asked, QStringList { QStringLiteral("file:script/view.qml") });
    QCOMPARE(local, loose);
    OneNameProvider missing(QStringLiteral(":/no/such/view.qml"));
    QCOMPARE(ScriptDialogRules::qmlFile(missing, QStringLiteral("view.qml"), local),
        ScriptDialogRules::QmlFile::NotFound);
    // The resolved name is handed back even when the file is refused, so local alone does not show
    // that a file can be used.
    QCOMPARE(local, QStringLiteral(":/no/such/view.qml"));
    // A leading ":" names a Qt resource. This one is a .js file and is still Usable: the place
    // decides, not the suffix.
    OneNameProvider packaged(QStringLiteral(":/kivara/kivapp/filtri/scriptdataconv.js"));
    QCOMPARE(ScriptDialogRules::qmlFile(packaged, QStringLiteral("x"), local),
        ScriptDialogRules::QmlFile::Usable);
}

void ScriptDialogRulesTest::foldersProposed()
{
    OneNameProvider document(QStringLiteral("/books/2024"));
    QCOMPARE(ScriptDialogRules::documentFolder(&document), QStringLiteral("/books/2024"));
    QCOMPARE(document.asked, QStringList { QStringLiteral("file:document") });
    const QString documents
        = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation).value(0);
    // Braces are needed: with parentheses, none(QString()) would declare a function instead of an
    // object.
    OneNameProvider none { QString() };
    QCOMPARE(ScriptDialogRules::documentFolder(&none), documents);
    QCOMPARE(ScriptDialogRules::documentFolder(nullptr), documents);
}

KIVARA_REGISTER_TEST(ScriptDialogRulesTest)
#include "tst_scriptdialogrules.moc"
