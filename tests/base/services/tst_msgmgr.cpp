/*
 * Exercises MsgMgr, the list that collects messages and announces them by signals: how records are
 * built, formatted, limited, cleared and shared between threads, and when a dialog or the message
 * panel is brought up. Tests add messages and then read back the list, the signals caught by
 * SignalLog or QSignalSpy, and the dialogs recorded by ScriptedPrompt. Documents A and B are bare
 * addresses, while table A is real and lives from initTestCase to cleanupTestCase. In test or
 * command mode a clear has to be forced, because those modes keep the list.
 */
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/appmsg.h"
#include "base/services/apptext.h"
#include "base/services/imessageprompt.h"
#include "base/services/msgmgr.h"
#include "base/services/msgoperation.h"
#include "base/services/msgtopanel.h"
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "tests/support/scopedmanagers.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <memory>

namespace {

// Opaque positions: the manager only compares these pointers.
int documentA;
int documentB;
int tableA;
// These objects lend only their addresses. Nothing may read through docA or docB, so they must not
// reach code that asks a document for its name or tables.
KivCartella* const docA = reinterpret_cast<KivCartella*>(&documentA);
KivCartella* const docB = reinterpret_cast<KivCartella*>(&documentB);
// A real table: cell messages take its document.
KivDataUnit* tabA = nullptr;
// The document that tabA was added to. Messages added through tabA get this document, not docA.
KivCartella* tabDoc = nullptr;

// Answers the message dialog from a script: one answer per shown message.
class ScriptedPrompt : public IMessagePrompt
{
public:
    bool ShowMessage(const TipoMessaggio& messaggio) override
    {
        shown.append(messaggio.testo);
        // True means the user wants no more dialogs, as dialogShownUntilUserDeclines shows. When
        // the script has run out the answer is false, so tests without a script keep their
        // dialogs.
        return answers.isEmpty() ? false : answers.takeFirst();
    }

    QStringList shown;
    QList<bool> answers;
};

// Records the order of the add and delete signals.
class SignalLog : public QObject
{
public:
    // Passing this as the context ends the connections when the log is destroyed. Create the log
    // before the first message, since earlier signals are lost to it.
    explicit SignalLog(MsgMgr& mgr)
    {
        connect(&mgr, &MsgMgr::MessageAdded, this, [this](qulonglong id) {
            events.append(QStringLiteral("added"));
            lastAdded = id;
        });
        connect(&mgr, &MsgMgr::MessageDeleted, this, [this](qulonglong id) {
            events.append(QStringLiteral("deleted"));
            deleted.append(id);
        });
        connect(&mgr, &MsgMgr::MessagesCleared, this,
            [this]() { events.append(QStringLiteral("cleared")); });
    }

    QStringList events;
    QList<qulonglong> deleted;
    qulonglong lastAdded = 0;
};

TipoMessaggio added(MsgMgr& mgr, const SignalLog& log)
{
    return mgr.GetMessaggio(log.lastAdded);
}

} // namespace

class MsgMgrTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void addingOverloads();
    void defaultAndUnknownRecords();
    void formatLine_data();
    void formatLine();
    void logText();
    void oldestDroppedAtLimit();
    void repeatedTextsAreHeldOnceAndKeptExactly();
    void clearing_data();
    void clearing();
    void continuousLogKeepsMessages();
    void rowClearAnnouncesEachRecord();
    void rowClearsOfAFullListKeepOrderAndLimit();
    void maxLevel();
    void cellMessagesBelongToTheTableDocument();
    void modes();
    void dialogShownUntilUserDeclines();
    void noDialogWhenSwitchedOff();
    void panelScopeAlertsNothingAndAnnouncesWhatIsListed();
    void oneOperationShowsOneAlertAndCountsTheRest();
    void workerThreadsShareTheList();
};

// Builds the one real table used as tabA and hands it to the document. That is why cleanupTestCase
// deletes the document alone and only resets the table pointer.
void MsgMgrTest::initTestCase()
{
    tabDoc = new KivCartella(OpzioniCreaCartella());
    auto* table = new KDTabDati(tabDoc, 100);
    QVERIFY(tabDoc->AddKivDataUnit(table));
    tabA = table;
}

void MsgMgrTest::cleanupTestCase()
{
    delete tabDoc;
    tabDoc = nullptr;
    tabA = nullptr;
}

// Calls each family of adding methods and compares the whole resulting record. Messages for a
// document carry row -1 and column 0, messages for a cell carry the table's own document with the
// given row and column, and the AppMsg forms fill in text and help id themselves.
void MsgMgrTest::addingOverloads()
{
    MsgMgr mgr;
    mgr.SetTestMode(true);
    SignalLog log(mgr);
    const AppMsg msg(AppMsg::MSG_DEVELOPER_MESSAGE, -1);
    const QString msgText = msg.translate(nullptr);
    const QString msgHelp = msg.helpId();
    // An empty help id would let the later comparisons pass without proving that it was copied
    // into the record.
    QVERIFY(!msgHelp.isEmpty());

    struct Expected
    {
        int level;
        QString testo;
        QString valore;
        QString helpId;
        KivCartella* cartella;
        KivDataUnit* dataUnit;
        int riga;
        int colonna;
    };
    // Looks at the latest record only, so it has to follow each add directly. A failed QCOMPARE
    // returns from the lambda alone: the test is marked as failed, but the calls after it still
    // run.
    const auto check = [&](const Expected& e) {
        const TipoMessaggio m = added(mgr, log);
        QCOMPARE(int(m.level), e.level);
        QCOMPARE(m.testo, e.testo);
        QCOMPARE(m.valore, e.valore);
        QCOMPARE(m.helpId, e.helpId);
        QCOMPARE(m.cartella, e.cartella);
        QCOMPARE(m.dataUnit, e.dataUnit);
        QCOMPARE(m.nrRiga, e.riga);
        QCOMPARE(m.nrColonna, e.colonna);
    };

    mgr.Aggiungi(QStringLiteral("t"), docA);
    check({ 1, "t", "", "", docA, nullptr, -1, 0 });
    mgr.Aggiungi(QStringLiteral("t"), QStringLiteral("v"), docA);
    check({ 1, "t", "v", "", docA, nullptr, -1, 0 });
    mgr.Aggiungi(QStringLiteral("H::K"), QStringLiteral("t"), QStringLiteral("v"), docA);
    check({ 1, "t", "v", "H::K", docA, nullptr, -1, 0 });
    mgr.Aggiungi(QStringLiteral("t"), tabA, 4, 7);
    check({ 1, "t", "", "", tabDoc, tabA, 4, 7 });
    mgr.Aggiungi(QStringLiteral("t"), QStringLiteral("v"), tabA, 4, 7);
    check({ 1, "t", "v", "", tabDoc, tabA, 4, 7 });
    mgr.Aggiungi(QStringLiteral("H::K"), QStringLiteral("t"), QStringLiteral("v"), tabA, 4, 7);
    check({ 1, "t", "v", "H::K", tabDoc, tabA, 4, 7 });
    // Without a table there is no document to take, so both pointers stay null while row and
    // column are kept. The cast selects the table overload.
    mgr.Aggiungi(QStringLiteral("t"), static_cast<KivDataUnit*>(nullptr), 2, 3);
    check({ 1, "t", "", "", nullptr, nullptr, 2, 3 });

    mgr.Aggiungi(msg, docA);
    check({ 1, msgText, "", msgHelp, docA, nullptr, -1, 0 });
    mgr.Aggiungi(msg, QStringLiteral("v"), tabA, 1, 2);
    check({ 1, msgText, "v", msgHelp, tabDoc, tabA, 1, 2 });
    mgr.AggiungiAvviso(msg, QStringLiteral("v"), docA);
    check({ 2, msgText, "v", msgHelp, docA, nullptr, -1, 0 });
    mgr.AggiungiAvviso(msg, tabA, 1, 2);
    check({ 2, msgText, "", msgHelp, tabDoc, tabA, 1, 2 });
    mgr.AggiungiErrore(msg, docB);
    check({ 3, msgText, "", msgHelp, docB, nullptr, -1, 0 });
    mgr.AggiungiErrore(msg, QStringLiteral("v"), tabA, 0, 5);
    check({ 3, msgText, "v", msgHelp, tabDoc, tabA, 0, 5 });

    mgr.DebugAggiungi("x", 2, -1);
    check({ 1, "KIV_DEBUG :", "x", "", nullptr, nullptr, 2, -1 });
    mgr.DebugAggiungi(static_cast<const char*>(nullptr), 0, 0);
    check({ 1, "KIV_DEBUG :", "", "", nullptr, nullptr, 0, 0 });
    mgr.DebugAggiungi(QStringLiteral("\u00e8"), -1, -1);
    check({ 1, "KIV_DEBUG :", "\u00e8", "", nullptr, nullptr, -1, -1 });

    // Seven text calls, six AppMsg calls and three debug calls make 16, so each call has added one
    // record and sent one signal.
    QCOMPARE(mgr.GetListaMessaggi().size(), 16);
    QCOMPARE(log.events.count(QStringLiteral("added")), 16);
}

void MsgMgrTest::defaultAndUnknownRecords()
{
    MsgMgr mgr;
    mgr.SetTestMode(true);
    mgr.Aggiungi(QStringLiteral("t"), docA);
    // Id 0 and an id that no message has both give the default record. Its row and column are 0,
    // unlike the row -1 of a document message.
    for (qulonglong id : { qulonglong(0), qulonglong(999) }) {
        const TipoMessaggio m = mgr.GetMessaggio(id);
        QCOMPARE(int(m.level), 1);
        QCOMPARE(m.nrRiga, 0);
        QCOMPARE(m.nrColonna, 0);
        QVERIFY(!m.cartella && !m.dataUnit);
        QVERIFY(m.testo.isEmpty() && m.valore.isEmpty() && m.helpId.isEmpty());
    }
}

void MsgMgrTest::formatLine_data()
{
    QTest::addColumn<QString>("valore");
    QTest::addColumn<int>("riga");
    QTest::addColumn<bool>("aCapo");
    QTest::addColumn<QString>("expected");

    QTest::newRow("value on the line") << "abc" << -1 << false << "\"abc\" text";
    QTest::newRow("value ends its line") << "abc" << -1 << true << "\"abc\"\r\ntext";
    QTest::newRow("no value, no quotes") << "" << -1 << false << "text";
    QTest::newRow("row counted from one") << "" << 0 << false << "Row 1 text";
    QTest::newRow("row and value") << "x" << 2 << false << "Row 3 \"x\" text";
    QTest::newRow("value not escaped") << "<a\"b>" << -1 << false << "\"<a\"b>\" text";
}

void MsgMgrTest::formatLine()
{
    QFETCH(QString, valore);
    QFETCH(int, riga);
    QFETCH(bool, aCapo);
    QFETCH(QString, expected);

    const TipoMessaggio m(QStringLiteral("text"), valore, nullptr, nullptr, riga, -1);
    // With no document, table or column there is no place to name but the row, so the first
    // argument must make no difference and both calls expect the same text.
    QCOMPARE(m.FormattaMessaggio(true, aCapo), expected);
    QCOMPARE(m.FormattaMessaggio(false, aCapo), expected);
}

void MsgMgrTest::logText()
{
    MsgMgr mgr;
    mgr.SetTestMode(true);
    QCOMPARE(mgr.GetLogMessaggi(), QString());
    mgr.DebugAggiungi("x", 2, -1);
    mgr.Aggiungi(QStringLiteral("second"), docA);
    QCOMPARE(mgr.GetLogMessaggi(), QStringLiteral("Row 3 \"x\" KIV_DEBUG :\r\nsecond\r\n"));
}

void MsgMgrTest::oldestDroppedAtLimit()
{
    MsgMgr mgr;
    mgr.SetTestMode(true);
    SignalLog log(mgr);
    for (int i = 0; i < MsgMgr::NRMAX_MESSAGGI; ++i)
        mgr.Aggiungi(QString::number(i), docA);
    const QList<TipoMessaggio> full = mgr.GetListaMessaggi();
    QCOMPARE(full.size(), MsgMgr::NRMAX_MESSAGGI);
    QCOMPARE(full.first().testo, QStringLiteral("0"));
    const qulonglong lastBefore = log.lastAdded;
    // Filling the list exactly to the limit drops nothing; only the next message does.
    QCOMPARE(log.deleted.size(), 0);

    log.events.clear();
    mgr.Aggiungi(QStringLiteral("new"), docA);
    // The oldest record goes before the new one is announced, so a listener that mirrors the list
    // by these signals stays within the limit.
    QCOMPARE(log.events, (QStringList { "deleted", "added" }));
    QCOMPARE(log.deleted.size(), 1);
    // The dropped id now gives the default record, while the id saved before the drop still finds
    // its own message at the end of the test: ids don't shift with positions in the list.
    QCOMPARE(mgr.GetMessaggio(log.deleted.first()).testo, QString());
    QVERIFY(log.lastAdded != lastBefore && log.lastAdded != 0);
    const QList<TipoMessaggio> after = mgr.GetListaMessaggi();
    QCOMPARE(after.size(), MsgMgr::NRMAX_MESSAGGI);
    QCOMPARE(after.first().testo, QStringLiteral("1"));
    QCOMPARE(after.last().testo, QStringLiteral("new"));
    QCOMPARE(mgr.GetMessaggio(lastBefore).testo, QString::number(MsgMgr::NRMAX_MESSAGGI - 1));
}

void MsgMgrTest::repeatedTextsAreHeldOnceAndKeptExactly()
{
    MsgMgr mgr;
    mgr.SetTestMode(true);
    const AppMsg msg(AppMsg::MSG_DEVELOPER_MESSAGE, -1);
    // A check of many rows: one warning repeated, among texts of their own
    // that are more than the manager shares at once.
    QStringList expected;
    // 300 warnings and 100 texts of their own, one for every third row, make 400 records. They
    // must fit under NRMAX_MESSAGGI, or the oldest would be missing from the comparison below.
    for (int row = 0; row < 300; ++row) {
        mgr.AggiungiAvviso(msg, tabA, row, 0);
        expected << msg.translate(nullptr);
        if (row % 3 == 0) {
            const QString own = QStringLiteral("Row %1 has no date").arg(row);
            mgr.Aggiungi(own, tabA, row, 0);
            expected << own;
        }
    }
    const QList<TipoMessaggio> list = mgr.GetListaMessaggi();
    QCOMPARE(list.size(), expected.size());
    QStringList texts;
    for (const TipoMessaggio& m : list)
        texts << m.testo;
    QCOMPARE(texts, expected);
    // The warnings since the last start-over of the shared texts hold one
    // text and one help id between them.
    const TipoMessaggio& last = list.last();
    QCOMPARE(last.helpId, msg.helpId());
    int sharing = 0;
    for (const TipoMessaggio& m : list) {
        // Equal addresses mean one shared string buffer, which equal contents would not prove. The
        // help ids must be shared along with the texts.
        if (m.testo.constData() == last.testo.constData()) {
            QVERIFY(m.helpId.constData() == last.helpId.constData());
            ++sharing;
        }
    }
    QVERIFY2(sharing >= 50, qPrintable(QString::number(sharing)));
}

// The operation numbers are the cases of the switch in clearing(), and the kept texts are in list
// order. The signal is expected just where at least one record goes.
void MsgMgrTest::clearing_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<bool>("clearedSignal");

    // The fixture: "docA" (document A), "tabA" (table A of document A, row 1),
    // "tabA0" (table A, row 0), "debugA" (table A, level 0), "docB" (document B).
    QTest::newRow("all") << 0 << QStringList() << true;
    QTest::newRow("document A with its tables") << 1 << QStringList { "docB" } << true;
    QTest::newRow("document without messages")
        << 2 << QStringList { "docA", "tabA", "tabA0", "debugA", "docB" } << false;
    QTest::newRow("table of document A") << 3 << QStringList { "docA", "docB" } << true;
    QTest::newRow("document-level only")
        << 4 << QStringList { "tabA", "tabA0", "debugA", "docB" } << true;
    QTest::newRow("debug of table A")
        << 5 << QStringList { "docA", "tabA", "tabA0", "docB" } << true;
    QTest::newRow("debug where none")
        << 6 << QStringList { "docA", "tabA", "tabA0", "debugA", "docB" } << false;
}

void MsgMgrTest::clearing()
{
    QFETCH(int, operation);
    QFETCH(QStringList, kept);
    QFETCH(bool, clearedSignal);

    MsgMgr mgr;
    mgr.SetTestMode(true);
    const auto add = [&mgr](const QString& text, KivCartella* doc, KivDataUnit* table, int row,
                         TipoMessaggio::Level level) {
        // Records are built directly so that table messages can carry docA. The overloads that
        // take a table would fill in tabDoc, and the clears by docA would then miss them.
        TipoMessaggio m(level, text, QString(), doc, table, row, 0);
        mgr.Aggiungi(m);
    };
    add(QStringLiteral("docA"), docA, nullptr, -1, TipoMessaggio::Info);
    add(QStringLiteral("tabA"), docA, tabA, 1, TipoMessaggio::Error);
    add(QStringLiteral("tabA0"), docA, tabA, 0, TipoMessaggio::Warning);
    add(QStringLiteral("debugA"), docA, tabA, 1, TipoMessaggio::Debug);
    add(QStringLiteral("docB"), docB, nullptr, -1, TipoMessaggio::Info);

    // Forced: the manager is in test mode, which keeps its log.
    QSignalSpy cleared(&mgr, &MsgMgr::MessagesCleared);
    switch (operation) {
    case 0:
        mgr.ClearList(true);
        break;
    case 1:
        mgr.ClearList(docA, true);
        break;
    case 2:
        mgr.ClearList(reinterpret_cast<KivCartella*>(&tableA), true);
        break;
    case 3:
        mgr.ClearList(docA, tabA, true);
        break;
    case 4:
        // A null table is a condition and not a wildcard: it matches only records without a table,
        // so just "docA" goes.
        mgr.ClearList(docA, static_cast<KivDataUnit*>(nullptr), true);
        break;
    case 5:
        mgr.ClearListDebugMsg(docA, tabA, true);
        break;
    case 6:
        // Document B has one record, but its level is Info, so nothing is removed and no signal is
        // sent.
        mgr.ClearListDebugMsg(docB, nullptr, true);
        break;
    }
    QStringList texts;
    for (const TipoMessaggio& m : mgr.GetListaMessaggi())
        texts.append(m.testo);
    QCOMPARE(texts, kept);
    QCOMPARE(cleared.count(), clearedSignal ? 1 : 0);
}

// Command mode keeps the list as a running log: clears without the force flag change nothing and
// send no signal.
void MsgMgrTest::continuousLogKeepsMessages()
{
    MsgMgr mgr;
    mgr.SetCmdMode(true);
    QSignalSpy cleared(&mgr, &MsgMgr::MessagesCleared);
    mgr.Aggiungi(QStringLiteral("a"), docA);
    mgr.Aggiungi(QStringLiteral("b"), tabA, 0, 0);
    mgr.ClearList();
    mgr.ClearList(docA);
    mgr.ClearList(nullptr, tabA);
    // The int makes this the overload for one row; a bool in the same position, as in clearing(),
    // is the force flag.
    mgr.ClearList(nullptr, tabA, 0);
    mgr.ClearListDebugMsg(docA, nullptr);
    QCOMPARE(mgr.GetListaMessaggi().size(), 2);
    QCOMPARE(cleared.count(), 0);
    // Forced, so it works in command mode too. Only "a" goes: "b" was added through tabA and
    // belongs to tabDoc.
    mgr.ClearList(docA, true);
    QCOMPARE(mgr.GetListaMessaggi().size(), 1);
    QCOMPARE(cleared.count(), 1);

    // An empty list still announces a full clear.
    mgr.SetCmdMode(false);
    mgr.ClearList();
    mgr.ClearList();
    QCOMPARE(mgr.GetListaMessaggi().size(), 0);
    // One signal from the forced clear and two from the full clears, the second of which found the
    // list empty.
    QCOMPARE(cleared.count(), 3);
}

// Clearing a row reports each removed record by its id and sends no MessagesCleared, so a listener
// can take out single lines. Adding row3 twice makes two records with ids of their own.
void MsgMgrTest::rowClearAnnouncesEachRecord()
{
    MsgMgr mgr;
    mgr.SetCmdMode(false);
    mgr.SetMsgDisplay(false);
    SignalLog log(mgr);
    TipoMessaggio row3(QStringLiteral("r3"), QString(), docA, tabA, 3, 0);
    TipoMessaggio row4(QStringLiteral("r4"), QString(), docA, tabA, 4, 0);
    mgr.Aggiungi(row3);
    const qulonglong first = log.lastAdded;
    mgr.Aggiungi(row4);
    mgr.Aggiungi(row3);
    const qulonglong third = log.lastAdded;
    log.events.clear();

    mgr.ClearList(docA, tabA, 3);
    QCOMPARE(log.events, (QStringList { "deleted", "deleted" }));
    QCOMPARE(log.deleted, (QList<qulonglong> { first, third }));
    QCOMPARE(mgr.GetListaMessaggi().size(), 1);
    QCOMPARE(mgr.GetListaMessaggi().first().testo, QStringLiteral("r4"));

    log.events.clear();
    mgr.ClearList(docA, tabA, 9);
    QVERIFY(log.events.isEmpty());
}

// An engine clears each row's messages as it checks the row, on a list that
// may be full: what stays keeps its order, the limit counts only what stays,
// and a row message added again is cleared again.
void MsgMgrTest::rowClearsOfAFullListKeepOrderAndLimit()
{
    MsgMgr mgr;
    mgr.SetCmdMode(false);
    mgr.SetMsgDisplay(false);
    SignalLog log(mgr);
    const int full = MsgMgr::NRMAX_MESSAGGI;
    for (int r = 0; r < full; ++r) {
        TipoMessaggio m(QString::number(r), QString(), docA, tabA, r, 0);
        mgr.Aggiungi(m);
    }
    // Removing the even rows leaves rows 1, 3, 5 and so on, so the record at position i must have
    // row 2 * i + 1.
    for (int r = 0; r < full; r += 2)
        mgr.ClearList(docA, tabA, r);
    QList<TipoMessaggio> left = mgr.GetListaMessaggi();
    QCOMPARE(left.size(), full / 2);
    for (int i = 0; i < left.size(); ++i)
        QCOMPARE(left.at(i).nrRiga, 2 * i + 1);

    // The row checked again gets its message back, and loses it again.
    TipoMessaggio again(QStringLiteral("again"), QString(), docA, tabA, 4, 0);
    mgr.Aggiungi(again);
    log.events.clear();
    // The first message of row 4 went in the loop above, so a single deletion is expected: that of
    // the record just added at the end.
    mgr.ClearList(docA, tabA, 4);
    QCOMPARE(log.events, QStringList { "deleted" });
    QCOMPARE(mgr.GetListaMessaggi().size(), full / 2);

    // Room for as many again as were cleared; the next one drops row 1.
    for (int i = 0; i < full / 2; ++i)
        mgr.Aggiungi(QStringLiteral("new"), docA);
    // The full / 2 kept records and as many new ones reach the limit exactly only if
    // NRMAX_MESSAGGI is even; an odd limit would leave the list one short.
    QCOMPARE(mgr.GetListaMessaggi().size(), full);
    log.deleted.clear();
    mgr.Aggiungi(QStringLiteral("last"), docA);
    QCOMPARE(log.deleted.size(), 1);
    left = mgr.GetListaMessaggi();
    QCOMPARE(left.size(), full);
    QCOMPARE(left.first().nrRiga, 3);
    QCOMPARE(left.last().testo, QStringLiteral("last"));
    log.events.clear();
    // Row 1 was just dropped as the oldest, so clearing it finds nothing and must not report its
    // id again.
    mgr.ClearList(docA, tabA, 1);
    QVERIFY(log.events.isEmpty());

    mgr.ClearList(docA, tabA);
    left = mgr.GetListaMessaggi();
    QCOMPARE(left.size(), full / 2 + 1);
    QVERIFY(std::all_of(
        left.begin(), left.end(), [](const TipoMessaggio& m) { return m.dataUnit == nullptr; }));
}

void MsgMgrTest::maxLevel()
{
    MsgMgr mgr;
    mgr.SetTestMode(true);
    const AppMsg msg(AppMsg::MSG_DEVELOPER_MESSAGE, -1);
    QCOMPARE(mgr.GetMaxLevelMessaggi(docA), 1);
    mgr.AggiungiAvviso(msg, docA);
    mgr.AggiungiErrore(msg, docB);
    QCOMPARE(mgr.GetMaxLevelMessaggi(docA), 2);
    mgr.AggiungiErrore(msg, docA);
    mgr.Aggiungi(msg, docA);
    // The maximum holds when a lower level follows: warning 2, error 3 and information 1 give 3.
    // The error of document B did not count for document A above.
    QCOMPARE(mgr.GetMaxLevelMessaggi(docA), 3);
    TipoMessaggio debug(
        TipoMessaggio::Debug, QStringLiteral("d"), QString(), nullptr, nullptr, 0, 0);
    mgr.Aggiungi(debug);
    // The only record without a document has level 0, below the floor of 1. A null document
    // doesn't stand for all documents either, or the errors would give 3.
    QCOMPARE(mgr.GetMaxLevelMessaggi(nullptr), 1);
}

void MsgMgrTest::cellMessagesBelongToTheTableDocument()
{
    KivCartella document { OpzioniCreaCartella() };
    auto* table = new KDTabDati(&document, 100);
    QVERIFY(document.AddKivDataUnit(table));
    MsgMgr mgr;
    mgr.SetTestMode(true);
    const AppMsg msg(AppMsg::MSG_DEVELOPER_MESSAGE, -1);
    mgr.AggiungiErrore(msg, QStringLiteral("v"), table, 1, 2);
    mgr.Aggiungi(QStringLiteral("t"), table, 0, 0);
    mgr.Aggiungi(QStringLiteral("document"), &document);
    mgr.Aggiungi(QStringLiteral("other"), docB);
    // Two messages came through the table and one through the document. The table's messages count
    // for the document although their calls did not name it.
    QCOMPARE(mgr.GetListaMessaggi(&document).size(), 3);
    QCOMPARE(mgr.GetListaMessaggi(&document).first().cartella, &document);
    QCOMPARE(mgr.GetMaxLevelMessaggi(&document), 3);

    mgr.ClearList(&document, table, true);
    QCOMPARE(mgr.GetListaMessaggi(&document).size(), 1);
    mgr.ClearList(&document, true);
    QCOMPARE(mgr.GetListaMessaggi().size(), 1);
    QCOMPARE(mgr.GetListaMessaggi().first().testo, QStringLiteral("other"));
}

void MsgMgrTest::modes()
{
    MsgMgr mgr;
    QVERIFY(!mgr.IsTestMode());
    QSignalSpy test(&mgr, &MsgMgr::TestModeChanged);
    QSignalSpy sound(&mgr, &MsgMgr::SuonoOnChanged);
    QSignalSpy display(&mgr, &MsgMgr::MsgDisplayChanged);
    QSignalSpy debug(&mgr, &MsgMgr::ShowDebugWindowChanged);

    mgr.SetTestMode(true);
    QCOMPARE(test.count(), 1);
    QCOMPARE(test.first().first().toBool(), true);
    QCOMPARE(sound.count(), 0);
    QVERIFY(!mgr.IsTestMode());

    mgr.SetSuonoOn(false);
    mgr.SetMsgDisplay(false);
    mgr.ShowDebugWindow(true);
    QCOMPARE(sound.takeFirst().first().toBool(), false);
    QCOMPARE(display.takeFirst().first().toBool(), false);
    QCOMPARE(debug.takeFirst().first().toBool(), true);

    // The slots can be reached by name with their default arguments.
    QVERIFY(QMetaObject::invokeMethod(&mgr, "SetMsgDisplay"));
    QCOMPARE(display.takeFirst().first().toBool(), true);
    QVERIFY(QMetaObject::invokeMethod(&mgr, "SetSuonoOn"));
    QCOMPARE(sound.takeFirst().first().toBool(), true);
}

void MsgMgrTest::dialogShownUntilUserDeclines()
{
    MsgMgr mgr;
    auto prompt = std::make_unique<ScriptedPrompt>();
    // The manager takes over the prompt below. The plain pointer is kept to read the script and
    // stays valid as long as the manager holds the prompt.
    ScriptedPrompt* script = prompt.get();
    script->answers = { false, true };
    mgr.SetMessagePrompt(std::move(prompt));
    QSignalSpy display(&mgr, &MsgMgr::MsgDisplayChanged);

    mgr.Aggiungi(QStringLiteral("first"), docA);
    QCOMPARE(display.count(), 0);
    // The first answer was false, so this message still gets its dialog. Its own answer is true,
    // which turns the display off: the signal carries false, and the third message is listed
    // without a dialog.
    mgr.Aggiungi(QStringLiteral("second"), docA);
    QCOMPARE(display.count(), 1);
    QCOMPARE(display.first().first().toBool(), false);
    mgr.Aggiungi(QStringLiteral("third"), docA);
    QCOMPARE(script->shown, (QStringList { "first", "second" }));
    QCOMPARE(mgr.GetListaMessaggi().size(), 3);
}

void MsgMgrTest::noDialogWhenSwitchedOff()
{
    MsgMgr mgr;
    auto prompt = std::make_unique<ScriptedPrompt>();
    ScriptedPrompt* script = prompt.get();
    mgr.SetMessagePrompt(std::move(prompt));

    // Each step sets up one reason for silence and undoes it before the next, so the display is on
    // and command mode off when the worker adds its message: only the thread keeps that dialog
    // away.
    mgr.SetMsgDisplay(false);
    mgr.Aggiungi(QStringLiteral("display off"), docA);
    mgr.SetMsgDisplay(true);
    mgr.SetCmdMode(true);
    mgr.Aggiungi(QStringLiteral("command mode"), docA);
    mgr.SetCmdMode(false);

    std::unique_ptr<QThread> worker(
        QThread::create([&mgr]() { mgr.Aggiungi(QStringLiteral("from a worker"), docA); }));
    worker->start();
    QVERIFY(worker->wait(10000));
    QVERIFY(script->shown.isEmpty());

    mgr.Aggiungi(QStringLiteral("shown"), docA);
    QCOMPARE(script->shown, QStringList { "shown" });
    QCOMPARE(mgr.GetListaMessaggi().size(), 4);
}

void MsgMgrTest::panelScopeAlertsNothingAndAnnouncesWhatIsListed()
{
    MsgMgr mgr;
    auto prompt = std::make_unique<ScriptedPrompt>();
    ScriptedPrompt* script = prompt.get();
    mgr.SetMessagePrompt(std::move(prompt));
    ScopedManagers managers;
    // MsgToPanel is given no manager, so the test's own has to be set as the current one before a
    // scope is opened.
    managers.set(&mgr);
    QSignalSpy announced(&mgr, &MsgMgr::MessagesForPanel);
    mgr.Aggiungi(QStringLiteral("before"), docA);
    {
        const MsgToPanel outer;
        mgr.Aggiungi(QStringLiteral("outer"), docA);
        {
            const MsgToPanel inner;
            mgr.Aggiungi(QStringLiteral("inner"), docB);
        }
        // Only the outermost scope announces.
        QCOMPARE(announced.count(), 0);
    }
    QCOMPARE(announced.count(), 1);
    QCOMPARE(script->shown, QStringList { "before" });

    // Messages cleared before the end, or none at all: nothing to announce.
    {
        const MsgToPanel scope;
        mgr.Aggiungi(QStringLiteral("dropped"), docB);
        // This also removes "inner" from the earlier scope, which belongs to document B as well.
        // Older messages are still listed, but they don't make this scope announce anything.
        mgr.ClearList(docB);
    }
    {
        const MsgToPanel scope;
    }
    // The user's alerts off: the panel is not pushed forward either.
    mgr.SetMsgDisplay(false);
    {
        const MsgToPanel scope;
        mgr.Aggiungi(QStringLiteral("quiet"), docA);
    }
    QCOMPARE(announced.count(), 1);
    QCOMPARE(script->shown, QStringList { "before" });
    // Every message is listed all the same.
    QCOMPARE(mgr.GetListaMessaggi().size(), 3);
}

void MsgMgrTest::workerThreadsShareTheList()
{
    MsgMgr mgr;
    mgr.SetTestMode(true);
    constexpr int kThreads = 4;
    constexpr int kEach = 2000;
    std::vector<std::unique_ptr<QThread>> workers;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is copied because the loop variable is gone by the time the threads
        // start. The manager is shared by reference and has to outlive them.
        workers.emplace_back(QThread::create([&mgr, t]() {
            for (int i = 0; i < kEach; ++i) {
                mgr.Aggiungi(QStringLiteral("w%1").arg(t), docA);
                // No message names document B, so this forced clear removes nothing but runs while
                // other threads add. It happens at i = 0, 500, 1000 and 1500 in each worker.
                if (i % 500 == 0)
                    mgr.ClearList(docB, true);
            }
        }));
    }
    for (auto& worker : workers)
        worker->start();
    // The GUI thread reads while the workers add.
    int reads = 0;
    while (std::any_of(workers.begin(), workers.end(),
        [](const std::unique_ptr<QThread>& w) { return !w->isFinished(); })) {
        mgr.GetLogMessaggi();
        mgr.GetMaxLevelMessaggi(docA);
        ++reads;
    }
    for (auto& worker : workers)
        QVERIFY(worker->wait(10000));
    QVERIFY(reads > 0);
    // 4 workers with 2000 messages each make 8000, which must stay within NRMAX_MESSAGGI or the
    // oldest would be dropped. The workers have ended by now, so the number is final.
    QCOMPARE(mgr.GetListaMessaggi().size(), kThreads * kEach);
}

void MsgMgrTest::oneOperationShowsOneAlertAndCountsTheRest()
{
    MsgMgr mgr;
    auto prompt = std::make_unique<ScriptedPrompt>();
    ScriptedPrompt* script = prompt.get();
    mgr.SetMessagePrompt(std::move(prompt));
    ScopedManagers managers;
    managers.set(&mgr);
    QSignalSpy announced(&mgr, &MsgMgr::MessagesForPanel);
    {
        // Within an operation only the first message opens a dialog. The others are listed
        // quietly, and the end of the outermost operation announces them for the panel.
        const MsgOperation operazione;
        for (int i = 0; i < 11; ++i)
            mgr.Aggiungi(QStringLiteral("duplicate %1").arg(i), docA);
        {
            // An inner operation is part of the outer one.
            const MsgOperation interna;
            mgr.Aggiungi(QStringLiteral("inner"), docB);
        }
        QCOMPARE(announced.count(), 0);
    }
    QCOMPARE(script->shown, QStringList { "duplicate 0" });
    QCOMPARE(announced.count(), 1);
    const QList<TipoMessaggio> listed = mgr.GetListaMessaggi();
    // Every quiet message is listed, in order, and nothing else is.
    QStringList texts;
    for (const TipoMessaggio& m : listed)
        texts << m.testo;
    QStringList expected;
    for (int i = 0; i < 11; ++i)
        expected << QStringLiteral("duplicate %1").arg(i);
    expected << QStringLiteral("inner");
    QCOMPARE(texts, expected);

    // The next operation alerts again.
    {
        const MsgOperation operazione;
        mgr.Aggiungi(QStringLiteral("alone"), docA);
    }
    QCOMPARE(script->shown, (QStringList { "duplicate 0", "alone" }));
    // 12 records from the first operation and one from this. Its message had a dialog and nothing
    // was left quiet, so the number of announcements stays at 1.
    QCOMPARE(mgr.GetListaMessaggi().size(), 13);
    QCOMPARE(announced.count(), 1);

    // "Don't warn again" in the first alert: the rest are listed all the
    // same, with no line that would count alerts the user turned off.
    script->answers = { true };
    {
        const MsgOperation operazione;
        mgr.Aggiungi(QStringLiteral("first"), docA);
        mgr.Aggiungi(QStringLiteral("second"), docA);
    }
    // The third dialog is the one for "first". Its answer switched the display off, so "second"
    // gets neither a dialog nor an announcement.
    QCOMPARE(script->shown.size(), 3);
    QCOMPARE(mgr.GetListaMessaggi().last().testo, QStringLiteral("second"));
    QCOMPARE(announced.count(), 1);
}

KIVARA_REGISTER_TEST(MsgMgrTest)

#include "tst_msgmgr.moc"
