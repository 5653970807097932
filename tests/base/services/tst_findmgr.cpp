/*
 * Checks the store of find results in FindMgr and the start values of a StruFindReplace request.
 * Results enter through Aggiungi, are read back as pointers or by id, and leave when a list is
 * cleared, when the limit is passed or when the store is deleted. Signal spies follow these
 * changes, and their counts add up over a slot. A null document stands for all documents, both in
 * reading and in clearing.
 */
#include "base/services/findmgr.h"
#include "base/services/strufindreplace.h"
#include "devtools/testregistry.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Gives a distinct pointer for each small n: 1 becomes 0x1000 and 2 becomes 0x2000. Start at 1,
// because 0 would give null, which means all documents.
KivCartella* fakeDocument(int n)
{
    // Compared only, never followed.
    return reinterpret_cast<KivCartella*>(static_cast<quintptr>(0x1000 * n));
}

// Tests tell results apart by text and document; the other arguments are the same for each result.
TipoMessaggio result(int doc, const QString& text)
{
    return TipoMessaggio(text, QString(), fakeDocument(doc), nullptr, 0, 10);
}

} // namespace

class FindMgrTest : public QObject
{
    Q_OBJECT

private slots:
    void clearListOfOneDocumentOrAll();
    void idsNameTheStoredResults();
    void theLimitDropsTheOldestAndSaysSo();
    void listsPointAtTheStoredResults();
    void deletingTheStoreClearsItAndSaysSo();
    void aNewRequestStartsAtTheOriginComparingInternalTexts();
};

void FindMgrTest::clearListOfOneDocumentOrAll()
{
    FindMgr finds;
    finds.Aggiungi(result(1, QStringLiteral("a")));
    finds.Aggiungi(result(2, QStringLiteral("b")));
    finds.Aggiungi(result(1, QStringLiteral("c")));
    QSignalSpy cleared(&finds, &FindMgr::MessagesCleared);
    // No result belongs to document 3, so nothing is removed and no signal may come.
    finds.ClearList(fakeDocument(3));
    QCOMPARE(cleared.count(), 0);
    // Two results go, a and c, but the signal comes once per call and not once per result.
    finds.ClearList(fakeDocument(1));
    QCOMPARE(cleared.count(), 1);
    QCOMPARE(finds.GetListaMessaggi(nullptr).size(), 1);
    QCOMPARE(finds.GetListaMessaggi(nullptr).at(0)->testo, QStringLiteral("b"));
    finds.ClearList(nullptr);
    QCOMPARE(cleared.count(), 2);
    QVERIFY(finds.GetListaMessaggi(nullptr).isEmpty());
    // Clearing with a null document is silent when the store is already empty, unlike the slot
    // without arguments checked below.
    finds.ClearList(nullptr);
    QCOMPARE(cleared.count(), 2);
    // The plain slot empties the store and says so even when it was empty.
    finds.Aggiungi(result(2, QStringLiteral("d")));
    finds.ClearList();
    QCOMPARE(cleared.count(), 3);
    QVERIFY(finds.GetListaMessaggi(nullptr).isEmpty());
    finds.ClearList();
    QCOMPARE(cleared.count(), 4);
}

void FindMgrTest::idsNameTheStoredResults()
{
    FindMgr finds;
    QSignalSpy added(&finds, &FindMgr::MessageAdded);
    // The documents alternate 1, 2, 1, 2, so document 2 owns r1 and r3.
    for (int i = 0; i < 4; ++i)
        finds.Aggiungi(result(i % 2 + 1, QStringLiteral("r%1").arg(i)));
    const auto second = finds.GetListaMessaggiConId(fakeDocument(2));
    QCOMPARE(second.size(), 2);
    QCOMPARE(second.at(0).second.testo, QStringLiteral("r1"));
    // The second MessageAdded signal belongs to r1, and its first argument must be the id under
    // which r1 is stored.
    QCOMPARE(second.at(0).first, added.at(1).at(0).toULongLong());
    QCOMPARE(finds.GetMessaggio(second.at(1).first).testo, QStringLiteral("r3"));
    QCOMPARE(finds.GetListaMessaggiConId(nullptr).size(), 4);
    // An id no longer held gives an empty record.
    finds.ClearList(fakeDocument(2));
    // The local list second still holds the id after the store has let the result go.
    QVERIFY(!finds.GetMessaggio(second.at(1).first).cartella);
    QVERIFY(finds.GetMessaggio(second.at(1).first).testo.isEmpty());
}

void FindMgrTest::theLimitDropsTheOldestAndSaysSo()
{
    FindMgr finds;
    QSignalSpy added(&finds, &FindMgr::MessageAdded);
    // Fills the store exactly to its limit, which must not drop anything yet: if the first result
    // had already gone, the id compared below would be a different one.
    for (int i = 0; i < FindMgr::NRMAX_MESSAGGI; ++i)
        finds.Aggiungi(result(1, QString()));
    const qulonglong oldest = added.at(0).at(0).toULongLong();
    QSignalSpy deleted(&finds, &FindMgr::MessageDeleted);
    finds.Aggiungi(result(1, QStringLiteral("last")));
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(deleted.at(0).at(0).toULongLong(), oldest);
    QCOMPARE(finds.GetListaMessaggi(nullptr).size(), FindMgr::NRMAX_MESSAGGI);
    QCOMPARE(finds.GetListaMessaggi(nullptr).last()->testo, QStringLiteral("last"));
}

void FindMgrTest::listsPointAtTheStoredResults()
{
    FindMgr finds;
    finds.Aggiungi(result(1, QStringLiteral("a")));
    finds.Aggiungi(result(2, QStringLiteral("b")));
    finds.Aggiungi(result(1, QStringLiteral("c")));
    const QList<TipoMessaggio*> all = finds.GetListaMessaggi();
    QCOMPARE(all.size(), 3);
    // Comparing lists of pointers compares addresses, so both calls must point at the same stored
    // objects and not at copies.
    QCOMPARE(all, finds.GetListaMessaggi(nullptr));
    QCOMPARE(all.at(1)->testo, QStringLiteral("b"));
    const QList<TipoMessaggio*> first = finds.GetListaMessaggi(fakeDocument(1));
    QCOMPARE(first, QList<TipoMessaggio*>({ all.at(0), all.at(2) }));
    // Removing the results of one document leaves the others where they are.
    finds.ClearList(fakeDocument(2));
    // The addresses of a and c are still good after b is removed, so a reader may keep them. The
    // pointer all.at(1) belonged to b and must not be followed any more.
    QCOMPARE(finds.GetListaMessaggi(), first);
    QCOMPARE(first.at(1)->testo, QStringLiteral("c"));
}

void FindMgrTest::deletingTheStoreClearsItAndSaysSo()
{
    auto* finds = new FindMgr;
    finds->Aggiungi(result(1, QStringLiteral("a")));
    finds->Aggiungi(result(2, QStringLiteral("b")));
    int cleared = 0;
    // Starts at -1 so that a handler that did not run cannot be mistaken for one that found 0
    // results.
    int left = -1;
    // A panel still listening rebuilds from an empty store.
    connect(finds, &FindMgr::MessagesCleared, this, [&]() {
        ++cleared;
        // This runs inside the delete below and calls back into the object. The signal must
        // therefore come while the FindMgr part still exists, and after the results are gone.
        left = finds->GetListaMessaggi(nullptr).size();
    });
    delete finds;
    QCOMPARE(cleared, 1);
    QCOMPARE(left, 0);
}

void FindMgrTest::aNewRequestStartsAtTheOriginComparingInternalTexts()
{
    // Both ways of building a request go through the same checks, so a start value set in one
    // constructor and forgotten in the other shows up.
    for (const StruFindReplace& request : { StruFindReplace(), StruFindReplace(7, false) }) {
        QCOMPARE(request.startRow, 0);
        QCOMPARE(request.startColumn, 0);
        QCOMPARE(request.foundRow, 0);
        QCOMPARE(request.foundColumn, 0);
        QCOMPARE(request.textForm, int(StruFindReplace::InternalText));
        QCOMPARE(request.caseMode, 0);
        // Stays true even for the request built with a table id and false.
        QVERIFY(request.allTables);
    }
    QCOMPARE(StruFindReplace(7, false).tableId, 7);
}

KIVARA_REGISTER_TEST(FindMgrTest)
#include "tst_findmgr.moc"
