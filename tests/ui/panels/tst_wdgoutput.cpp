// The debug-output panel as the program's Qt message handler, with a
// recording handler installed before it.
#include "devtools/testregistry.h"
#include "ui/panels/wdgoutput.h"

#include <QAction>
#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

namespace {

// The handler in place before each panel: it counts every message it gets,
// from any thread.
QMutex& recordMutex()
{
    // A function-local static is built at the first call, and C++ makes that step thread-safe, so
    // the first message may come from any thread.
    static QMutex mutex;
    return mutex;
}
QHash<QString, int>& received()
{
    // Touch this hash only while holding recordMutex(): the handler writes to it from whichever
    // thread logs, while the GUI thread reads and clears it.
    static QHash<QString, int> counts;
    return counts;
}

void recordingHandler(QtMsgType, const QMessageLogContext&, const QString& text)
{
    QMutexLocker lock(&recordMutex());
    // operator[] inserts a zero for a text not seen before, so its first arrival leaves 1. Texts
    // are the only key: the same words logged at two levels add up in one entry.
    ++received()[text];
}

int receivedCount(const QString& text)
{
    QMutexLocker lock(&recordMutex());
    // value() gives 0 for an unknown text and adds no entry, so asking about a message that never
    // came does not disturb the record.
    return received().value(text);
}

// Installs the recording handler for the length of a test and puts the former one back at the end.
// Each test declares it before its panel: locals are destroyed in reverse order, so a panel gives
// up its own handler first and finds the recording handler still in force.
struct Recording
{
    Recording()
    {
        {
            // Counts outlive a test because the hash is static. They are cleared before the
            // handler goes in, and the inner scope ends the lock before the installation.
            QMutexLocker lock(&recordMutex());
            received().clear();
        }
        before = qInstallMessageHandler(&recordingHandler);
    }
    ~Recording() { qInstallMessageHandler(before); }
    QtMessageHandler before = nullptr;
};

// Logs a text through the Qt macro of its level, so it takes the same road as a message of the
// program. The "%s" format keeps a percent sign in the text from being read as a conversion.
void log(QtMsgType type, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    switch (type) {
    case QtDebugMsg:
        qDebug("%s", bytes.constData());
        break;
    case QtInfoMsg:
        qInfo("%s", bytes.constData());
        break;
    case QtWarningMsg:
        qWarning("%s", bytes.constData());
        break;
    // Critical is handled here together with whatever is not named above, so a fatal type passed
    // in would be logged as critical and would not end the program.
    default:
        qCritical("%s", bytes.constData());
        break;
    }
}

} // namespace

// QtMsgType serves as a test data column, and QTest::addColumn and QFETCH need it to be known to
// the meta-type system.
Q_DECLARE_METATYPE(QtMsgType)

class WdgOutputTest : public QObject
{
    Q_OBJECT

private slots:
    void levels_data();
    void levels();
    void anEmptyWarningIsCountedNotShown();
    void clearAllStartsAgain();
    void anotherLevelKeepsTheTextShown();
    void logTextIsNeverMarkup();
    void afterDeletionOnlyThePreviousHandler();
    void aMessageLoggedWhileShowingGoesOnlyOn();
    void otherThreadsMessagesArriveInOrder();
    void aWorkerLogsWhilePanelsComeAndGo();
};

// Levels 3, 4 and 5 are warnings, debug and info, each showing what the one before shows and one
// type more. At level 4 an info message is therefore still dropped, though a debug one appears. An
// empty "shown" stands for a message that must not appear at all.
void WdgOutputTest::levels_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QtMsgType>("type");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("warnings");
    QTest::newRow("warnings: debug") << 3 << QtDebugMsg << "" << 0;
    QTest::newRow("warnings: info") << 3 << QtInfoMsg << "" << 0;
    QTest::newRow("warnings: warning") << 3 << QtWarningMsg << "Warning: text" << 1;
    QTest::newRow("warnings: critical") << 3 << QtCriticalMsg << "Critical: text" << 1;
    QTest::newRow("debug: debug") << 4 << QtDebugMsg << "Debug: text" << 0;
    QTest::newRow("debug: info") << 4 << QtInfoMsg << "" << 0;
    QTest::newRow("debug: warning") << 4 << QtWarningMsg << "Warning: text" << 1;
    QTest::newRow("info: debug") << 5 << QtDebugMsg << "Debug: text" << 0;
    QTest::newRow("info: info") << 5 << QtInfoMsg << "Info: text" << 0;
}

void WdgOutputTest::levels()
{
    QFETCH(int, level);
    QFETCH(QtMsgType, type);
    QFETCH(QString, shown);
    QFETCH(int, warnings);
    Recording recording;
    WdgOutput panel;
    QVERIFY(panel.levelWarningAction()->isChecked());
    QCOMPARE(panel.level(), 3);
    QAction* choice = level == 3 ? panel.levelWarningAction()
        : level == 4             ? panel.levelDebugAction()
                                 : panel.levelInfoAction();
    choice->trigger();
    QVERIFY(choice->isChecked());
    QCOMPARE(panel.level(), level);
    // The spy starts after the level was chosen, so it counts only what the one message causes:
    // one signal when it is shown, none when it is filtered out.
    QSignalSpy counts(&panel, &WdgOutput::messageCountChanged);
    log(type, QStringLiteral("text"));
    QCOMPARE(panel.toPlainText(), shown);
    QCOMPARE(panel.messagesCount(), shown.isEmpty() ? 0 : 1);
    QCOMPARE(panel.warningsCount(), warnings);
    QCOMPARE(counts.count(), shown.isEmpty() ? 0 : 1);
    // Shown or not, the message went on, once.
    QCOMPARE(receivedCount(QStringLiteral("text")), 1);
}

void WdgOutputTest::anEmptyWarningIsCountedNotShown()
{
    Recording recording;
    WdgOutput panel;
    qWarning("%s", "");
    QCOMPARE(panel.toPlainText(), QString());
    QCOMPARE(panel.messagesCount(), 0);
    // The two counters part here: messagesCount() follows the lines shown, warningsCount() the
    // warnings received, so an empty one raises only the second.
    QCOMPARE(panel.warningsCount(), 1);
    QCOMPARE(receivedCount(QString()), 1);
}

void WdgOutputTest::clearAllStartsAgain()
{
    Recording recording;
    WdgOutput panel;
    qWarning("one");
    qCritical("two");
    QCOMPARE(panel.messagesCount(), 2);
    QSignalSpy counts(&panel, &WdgOutput::messageCountChanged);
    panel.clearAction()->trigger();
    QCOMPARE(panel.toPlainText(), QString());
    QCOMPARE(panel.messagesCount(), 0);
    QCOMPARE(panel.warningsCount(), 0);
    // Two messages vanish, yet a single signal reports it, carrying the new count 0. A signal for
    // each removed line would give 2 here.
    QCOMPARE(counts.count(), 1);
    QCOMPARE(counts.at(0).at(0).toInt(), 0);
    QStringList menu;
    for (const QAction* action : panel.actions())
        menu.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(menu,
        (QStringList { "Copy", "Select all", "Clear all", "-", "Level Warnings", "Level Debug",
            "Level Info" }));
}

void WdgOutputTest::anotherLevelKeepsTheTextShown()
{
    Recording recording;
    WdgOutput panel;
    panel.levelInfoAction()->trigger();
    qInfo("kept");
    panel.levelWarningAction()->trigger();
    // The filter acts when a message arrives. Going from level 5 back to 3 leaves the info line in
    // place and in the count, and only the next info message is dropped.
    QCOMPARE(panel.toPlainText(), QStringLiteral("Info: kept"));
    qInfo("dropped");
    qWarning("next");
    QCOMPARE(panel.toPlainText(), QStringLiteral("Info: kept\nWarning: next"));
    QCOMPARE(panel.messagesCount(), 2);
}

void WdgOutputTest::logTextIsNeverMarkup()
{
    Recording recording;
    WdgOutput panel;
    qWarning("<b>bold</b> &amp;");
    // Read as rich text, the message would come back as "bold &". Getting the tags and the entity
    // back letter by letter shows that it was inserted as plain text.
    QCOMPARE(panel.toPlainText(), QStringLiteral("Warning: <b>bold</b> &amp;"));
}

void WdgOutputTest::afterDeletionOnlyThePreviousHandler()
{
    Recording recording;
    auto panel = std::make_unique<WdgOutput>();
    qWarning("while");
    panel.reset();
    qWarning("after");
    QCOMPARE(receivedCount(QStringLiteral("while")), 1);
    QCOMPARE(receivedCount(QStringLiteral("after")), 1);
    // The recording handler is back in place.
    const QtMessageHandler current = qInstallMessageHandler(&recordingHandler);
    // Qt has no call that only reads the handler. Installing the recording handler returns the one
    // it replaced, and leaves things unchanged if that was the recording handler already.
    QVERIFY(current == &recordingHandler);

    // Two panels in turn: the second takes over from the first, and the
    // log goes back to the recording handler when they are gone.
    auto first = std::make_unique<WdgOutput>();
    auto second = std::make_unique<WdgOutput>();
    qWarning("both");
    QCOMPARE(first->messagesCount(), 0);
    QCOMPARE(second->messagesCount(), 1);
    QCOMPARE(receivedCount(QStringLiteral("both")), 1);
    // The newer panel goes first, so handlers are given back in the reverse of the order in which
    // they were installed.
    second.reset();
    first.reset();
    qWarning("none");
    QCOMPARE(receivedCount(QStringLiteral("none")), 1);
    QVERIFY(qInstallMessageHandler(&recordingHandler) == &recordingHandler);
}

// A message logged while the panel shows one (the text view warning, a
// slot of its signal) is never shown and never loops; one shown through
// the queue from another thread goes on to the previous handler only.
void WdgOutputTest::aMessageLoggedWhileShowingGoesOnlyOn()
{
    Recording recording;
    WdgOutput panel;
    // The slot logs from inside the panel's own signal. Were "inner 1" shown, the count would
    // change, the signal would fire again and the slot would log "inner 2", without end.
    connect(&panel, &WdgOutput::messageCountChanged, &panel,
        [](int count) { qWarning("inner %d", count); });
    qWarning("outer");
    QCOMPARE(panel.messagesCount(), 1);
    QCOMPARE(panel.toPlainText(), QStringLiteral("Warning: outer"));
    QCOMPARE(receivedCount(QStringLiteral("outer")), 1);

    std::unique_ptr<QThread> worker(QThread::create([]() { qWarning("from worker"); }));
    worker->start();
    // wait() blocks the GUI thread without running its event loop, so the worker's message is
    // shown only once QTRY_COMPARE below processes events.
    QVERIFY(worker->wait(10000));
    QTRY_COMPARE(panel.messagesCount(), 2);
    // One more round of events gives a wrongly queued "inner" message the chance to appear before
    // the count is compared again.
    QCoreApplication::processEvents();
    QCOMPARE(panel.messagesCount(), 2);
    QCOMPARE(panel.toPlainText(), QStringLiteral("Warning: outer\nWarning: from worker"));
    QCOMPARE(receivedCount(QStringLiteral("from worker")), 1);
    QCOMPARE(receivedCount(QStringLiteral("inner 2")), 1);
}

void WdgOutputTest::otherThreadsMessagesArriveInOrder()
{
    Recording recording;
    WdgOutput panel;
    std::unique_ptr<QThread> worker(QThread::create([]() {
        for (int i = 0; i < 20; ++i)
            qWarning("worker %d", i);
    }));
    worker->start();
    QVERIFY(worker->wait(10000));
    QTRY_COMPARE(panel.messagesCount(), 20);
    // Each message takes one line of the view, so line i must hold the worker's message i.
    const QStringList lines = panel.toPlainText().split(QLatin1Char('\n'));
    for (int i = 0; i < 20; ++i)
        QCOMPARE(lines.at(i), QStringLiteral("Warning: worker %1").arg(i));
    QCOMPARE(panel.warningsCount(), 20);
}

// The GUI thread creates and deletes panels while a worker logs: every
// message reaches the previous handler exactly once, and nothing reaches a
// deleted panel.
void WdgOutputTest::aWorkerLogsWhilePanelsComeAndGo()
{
    Recording recording;
    constexpr int Messages = 10000;
    // Written by the worker and read by the GUI thread in the loop condition, hence atomic.
    std::atomic<bool> done { false };
    std::unique_ptr<QThread> worker(QThread::create([&done]() {
        for (int i = 0; i < Messages; ++i)
            qWarning("n%d", i);
        done = true;
    }));
    worker->start();
    int panels = 0;
    while (!done) {
        auto panel = std::make_unique<WdgOutput>();
        panel->levelDebugAction()->trigger();
        QCoreApplication::processEvents();
        // The panel goes while the worker may still be logging. The events processed before and
        // after the deletion cover messages queued for a living panel and those left over from one
        // just deleted.
        panel.reset();
        QCoreApplication::processEvents();
        ++panels;
    }
    QVERIFY(worker->wait(30000));
    QCoreApplication::processEvents();
    QVERIFY(panels > 0);
    for (int i = 0; i < Messages; ++i) {
        const QString text = QStringLiteral("n%1").arg(i);
        // A count of 0 would mean a message lost while handlers changed, and 2 one that was passed
        // on twice.
        if (receivedCount(text) != 1)
            QFAIL(qPrintable(
                text + QStringLiteral(" reached the handler %1 times").arg(receivedCount(text))));
    }
}

KIVARA_REGISTER_TEST(WdgOutputTest)
#include "tst_wdgoutput.moc"
