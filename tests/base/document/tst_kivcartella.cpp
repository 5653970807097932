/*
 * Exercises KivCartella as the container of its data units: listing and finding them, deleting
 * them, and passing modified, hash, copy and destruction events between document, units and
 * engine. Each test builds its own document from options() and fills it with Unit stubs or
 * KDTabDati tables created on the heap and handed to AddKivDataUnit. The stubs leave traces, such
 * as a recorded source pointer, a list of flags or a known hash text, and the tests compare these
 * afterwards. Signals are watched with QSignalSpy, and object lifetime with QPointer, which turns
 * null when its object is destroyed.
 */
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/apptext.h"
#include "base/services/msgmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/kivdataunit.h"
#include "base/undo/contenitoreundo.h"
#include "devtools/testregistry.h"
#include "system/hashcalcola.h"
#include "tests/support/scopedmanagers.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

// The C locale keeps the document's language the same on whatever machine runs the tests.
OpzioniCreaCartella options()
{
    OpzioniCreaCartella o(CartellaAppDes(600, 100, 100));
    o.lingua = QLocale::c();
    return o;
}

// A unit that is not a table; it feeds its id into hashes.
class Unit : public KivDataUnit
{
    Q_OBJECT

public:
    // conRighe defaults to true, so a plain Unit passes the saved-with-rows filter and marks its
    // document modified. Tests that need a unit outside that filter pass false.
    Unit(KivCartella* cartella, int id, int ordine, bool conRighe = true)
        : KivDataUnit(cartella, id)
    {
        SetOrdineVisualizzazione(ordine);
        SetSalvaConRighe(conRighe);
    }
    int GetTipoDataUnit() const override { return 2; }
    void HashAddData(HashCalcola& hash) const override
    {
        // The id in the text makes the digest depend on which units are hashed and in which order.
        hash.addData(QStringLiteral("unit") + QString::number(GetId()));
    }
    bool CopyAllFrom(KivDataUnit* other) override
    {
        // The source is recorded before the base class copies, and the base call must stay because
        // copyAllFromMatchesUnitsById also checks a copied attribute.
        copiedFrom = other;
        return KivDataUnit::CopyAllFrom(other);
    }

    // Stays null until CopyAllFrom runs, which is how a test sees that a unit was skipped.
    KivDataUnit* copiedFrom = nullptr;
};

// Records what the document tells its engine.
class RecordingAction : public KivAction
{
public:
    explicit RecordingAction(KivCartella* cartella)
        : KivAction(cartella, options())
    {
    }
    // Each call appends its flag, so the list shows both how often the engine was notified and
    // with what value.
    void ChangeNotifyAfterCommand(bool ricalcola) override { afterCommand.append(ricalcola); }
    void HashAddData(HashCalcola& hash) override { hash.addData(QStringLiteral("engine")); }

    QList<bool> afterCommand;
};

// Reduces a unit list to its ids, keeping the order, so that one comparison checks both membership
// and sorting.
QList<int> ids(const QList<KivDataUnit*>& units)
{
    QList<int> out;
    for (const KivDataUnit* unit : units)
        out.append(unit->GetId());
    return out;
}

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data only supplies the rows for the
// test of the same name.
class KivCartellaTest : public QObject
{
    Q_OBJECT

private slots:
    void constructionState();
    void unitListOrder_data();
    void unitListOrder();
    void unitListKeepsListOrderOfEqualUnits();
    void onlyUnitsSavedWithRows();
    void lookUps();
    void tabDatiOnlyForTheFirstUnitOfAnId();
    void previousUnit();
    void deleteUnit();
    void deleteAllUnitsOfAnIdLater();
    void deletedUnitLeavesNoUndoStep();
    void setModifiedAlwaysSignalsAndClearsUnits();
    void unitMarksDocumentModified_data();
    void unitMarksDocumentModified();
    void readOnlySignalsCurrentFlag();
    void engineAlwaysToldToRecalculate();
    void hashTakesEngineThenSavedUnitsById();
    void copyAllFromMatchesUnitsById();
    void destructionAnnouncesWhileUnitsExist();
    void attributesAndRowLists();
};

void KivCartellaTest::constructionState()
{
    KivCartella doc(options());
    QCOMPARE(doc.GetKivDataUnitCount(), 0);
    QVERIFY(!doc.IsModified());
    QVERIFY(!doc.IsReadOnly());
    QCOMPARE(doc.ReferenceCount(), 0);
    QVERIFY(!doc.GetKivAction());
    QVERIFY(!doc.SysKey_GetUnit());
    // The creation version is filled in by construction, while the last-save version stays empty
    // because this document has not been saved.
    QVERIFY(!doc.GetVersioneCreazione().isEmpty());
    QVERIFY(doc.GetVersioneUltimoSalvataggio().isEmpty());
    // A null unit is refused with a false result and leaves no entry behind, as the count that
    // follows confirms.
    QVERIFY(!doc.AddKivDataUnit(nullptr));
    QCOMPARE(doc.GetKivDataUnitCount(), 0);
}

void KivCartellaTest::unitListOrder_data()
{
    QTest::addColumn<bool>("perId");
    QTest::addColumn<QList<int>>("expected");
    // The display order values are 1 for unit 100, 2 for 103, 900 for 50 and 1000 for 20000, so
    // unit 50 comes third here but first by id.
    QTest::newRow("display order") << false << QList<int> { 100, 103, 50, 20000 };
    QTest::newRow("by id") << true << QList<int> { 50, 100, 103, 20000 };
}

void KivCartellaTest::unitListOrder()
{
    QFETCH(bool, perId);
    QFETCH(QList<int>, expected);
    KivCartella doc(options());
    // The units are added in a sequence that matches neither expected list, so insertion order
    // alone cannot pass.
    doc.AddKivDataUnit(new Unit(&doc, 20000, 1000));
    doc.AddKivDataUnit(new Unit(&doc, 50, 900));
    doc.AddKivDataUnit(new Unit(&doc, 103, 2));
    doc.AddKivDataUnit(new Unit(&doc, 100, 1));
    QCOMPARE(ids(doc.GetKivDataUnitList(false, perId)), expected);
}

// All three units share display order 5. Unit 20001 is added first yet must come last, so a tie in
// display order falls back to the id; the two units with id 103 tie on both and keep the order in
// which they were added.
void KivCartellaTest::unitListKeepsListOrderOfEqualUnits()
{
    KivCartella doc(options());
    auto* first = new Unit(&doc, 103, 5);
    auto* second = new Unit(&doc, 103, 5);
    doc.AddKivDataUnit(new Unit(&doc, 20001, 5));
    doc.AddKivDataUnit(first);
    doc.AddKivDataUnit(second);
    for (const bool perId : { false, true }) {
        const QList<KivDataUnit*> list = doc.GetKivDataUnitList(false, perId);
        QCOMPARE(list.size(), 3);
        QCOMPARE(list.at(0), first);
        QCOMPARE(list.at(1), second);
        QCOMPARE(list.at(2)->GetId(), 20001);
    }
}

void KivCartellaTest::onlyUnitsSavedWithRows()
{
    KivCartella doc(options());
    auto* senzaRighe = new Unit(&doc, 101, 1, false);
    // Being saved without rows does not satisfy the filter: unit 101 is left out just like unit
    // 1000, which has neither flag.
    senzaRighe->SetSalvaSenzaRighe(true);
    doc.AddKivDataUnit(senzaRighe);
    doc.AddKivDataUnit(new Unit(&doc, 1000, 2, false));
    auto* tabella = new KDTabDati(&doc, 100);
    tabella->SetSalvaConRighe(true);
    doc.AddKivDataUnit(tabella);
    doc.AddKivDataUnit(new Unit(&doc, 103, 3));
    QCOMPARE(ids(doc.GetKivDataUnitList(true, false)), (QList<int> { 100, 103 }));
    const QList<KDTabDati*> tabelle = doc.GetTabDatiList(true, false);
    QCOMPARE(tabelle.size(), 1);
    QCOMPARE(tabelle.first(), tabella);
    // Without the filter there is still one entry, because the three Unit objects are not tables.
    QCOMPARE(doc.GetTabDatiList(false, false).size(), 1);
}

// The bool argument of the name searches turns case sensitivity on. No XML name is set here, so
// finding "CostCentres" shows that it follows from "Cost centres", with the space gone and the
// second word capitalised.
void KivCartellaTest::lookUps()
{
    KivCartella doc(options());
    auto* unit = new Unit(&doc, 103, 1);
    unit->SetName(QStringLiteral("Cost centres"));
    unit->SetVisibile(true);
    doc.AddKivDataUnit(unit);
    doc.AddKivDataUnit(new Unit(&doc, 104, 2));
    QCOMPARE(doc.GetKivDataUnit(103), unit);
    QVERIFY(!doc.GetKivDataUnit(999));
    QCOMPARE(doc.GetKivDataUnitFromName(QStringLiteral("Cost centres"), true), unit);
    QVERIFY(!doc.GetKivDataUnitFromName(QStringLiteral("cost CENTRES"), true));
    QCOMPARE(doc.GetKivDataUnitFromName(QStringLiteral("cost CENTRES"), false), unit);
    QCOMPARE(doc.GetKivDataUnitFromNameXml(QStringLiteral("CostCentres"), true), unit);
    QVERIFY(!doc.GetKivDataUnitFromNameXml(QStringLiteral("costcentres"), true));
    QCOMPARE(doc.GetKivDataUnitFromNameXml(QStringLiteral("costcentres"), false), unit);
    // Only unit 103 was made visible, so unit 104 does not count.
    QCOMPARE(doc.GetKivDataUnitVisibiliCount(), 1);
}

// Two units may share an id, but a lookup stops at the first. For id 100 that is a Unit, so
// GetTabDati gives null even though a table with the same id comes after it.
void KivCartellaTest::tabDatiOnlyForTheFirstUnitOfAnId()
{
    KivCartella doc(options());
    doc.AddKivDataUnit(new Unit(&doc, 100, 1));
    doc.AddKivDataUnit(new KDTabDati(&doc, 100));
    auto* tabella = new KDTabDati(&doc, 101);
    doc.AddKivDataUnit(tabella);
    QVERIFY(!doc.GetTabDati(100));
    QCOMPARE(doc.GetTabDati(101), tabella);
    QVERIFY(!doc.GetTabDati(102));
}

// Walks back through the display orders 9999, 9000, 5, 5 and 1. Starting from null gives c, so the
// unit at 9999 is passed over. From c the step lands on b1, the first of the two units at 5, and
// from b2 it goes to a, because the previous unit needs a strictly lower order.
void KivCartellaTest::previousUnit()
{
    KivCartella doc(options());
    auto* a = new Unit(&doc, 100, 1);
    auto* b1 = new Unit(&doc, 101, 5);
    auto* b2 = new Unit(&doc, 102, 5);
    auto* c = new Unit(&doc, 103, 9000);
    auto* hidden = new Unit(&doc, 104, 9999);
    for (KivDataUnit* unit : { static_cast<KivDataUnit*>(hidden), static_cast<KivDataUnit*>(c),
             static_cast<KivDataUnit*>(b1), static_cast<KivDataUnit*>(b2),
             static_cast<KivDataUnit*>(a) })
        doc.AddKivDataUnit(unit);
    QCOMPARE(doc.GetPrevKivDataUnit(nullptr), c);
    QCOMPARE(doc.GetPrevKivDataUnit(c), b1);
    QCOMPARE(doc.GetPrevKivDataUnit(b2), a);
    QVERIFY(!doc.GetPrevKivDataUnit(a));
}

void KivCartellaTest::deleteUnit()
{
    KivCartella doc(options());
    QPointer<Unit> unit = new Unit(&doc, 103, 1);
    doc.AddKivDataUnit(unit);
    // The same pointer goes in a second time. After one deletion the list holds only 104, so no
    // entry is left pointing at the destroyed unit.
    doc.AddKivDataUnit(unit);
    doc.AddKivDataUnit(new Unit(&doc, 104, 1));
    QVERIFY(!doc.DeleteKivDataUnit(nullptr, false));
    // With false as second argument the unit is destroyed before the call returns, which the null
    // QPointer shows.
    QVERIFY(doc.DeleteKivDataUnit(unit, false));
    QVERIFY(unit.isNull());
    QCOMPARE(ids(doc.GetKivDataUnitList(false, false)), QList<int> { 104 });
    QVERIFY(!doc.DeleteKivDataUnit(999, false));
    // Removing a unit does not by itself mark the document modified.
    QVERIFY(!doc.IsModified());
}

// Deleting by id removes each unit with that id, here both 103 units, even with another unit
// between them. With true as second argument they leave the list at once but live on until the
// deferred delete events are delivered.
void KivCartellaTest::deleteAllUnitsOfAnIdLater()
{
    KivCartella doc(options());
    QPointer<Unit> first = new Unit(&doc, 103, 1);
    QPointer<Unit> second = new Unit(&doc, 103, 2);
    doc.AddKivDataUnit(first);
    doc.AddKivDataUnit(new Unit(&doc, 104, 1));
    doc.AddKivDataUnit(second);
    QSignalSpy aboutToDelete(first.data(), &KivDataUnit::AboutToDelete);
    QVERIFY(doc.DeleteKivDataUnit(103, true));
    QCOMPARE(ids(doc.GetKivDataUnitList(false, false)), QList<int> { 104 });
    // AboutToDelete is emitted during the delete call itself, while the object still exists, so
    // listeners can let go of it in time.
    QCOMPARE(aboutToDelete.count(), 1);
    QVERIFY(!first.isNull() && !second.isNull());
    // Control does not return to an event loop inside the test, so the pending deletions have to
    // be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull() && second.isNull());
}

void KivCartellaTest::deletedUnitLeavesNoUndoStep()
{
    KivCartella doc(options());
    StoriaUndo& storia = doc.GetStoriaUndo();
    // The limit leaves room for both steps, so a missing one can only be due to the deletion.
    storia.SetNrMaxUndo(20);
    auto* kept = new Unit(&doc, 100, 1);
    auto* removed = new Unit(&doc, 20000, 1000);
    doc.AddKivDataUnit(kept);
    doc.AddKivDataUnit(removed);
    // The step for the removed unit is recorded first and is therefore the older of the two.
    for (KivDataUnit* unit :
        { static_cast<KivDataUnit*>(removed), static_cast<KivDataUnit*>(kept) }) {
        auto* comando = new ContenitoreUndo(&doc, AppText(AppText::UNDO_MODIFICA, -1));
        comando->AddUndo(TipoOpUndo::Other, unit);
        QVERIFY(storia.AggiungiRilasciaOperazioneUndo(comando));
    }
    // The history also remembers a unit as the source of copied rows. Deleting that unit must
    // clear the reference, or it would outlive the object.
    storia.SetNuovaDataUnitRigheCopia(removed);
    QVERIFY(doc.DeleteKivDataUnit(20000, true));
    // The older step touched the table and goes; the newer one stays.
    QCOMPARE(storia.GetUndoCount(), 1);
    QVERIFY(storia.IsUndoValid(kept));
    QVERIFY(!storia.GetDataUnitRigheCopia());
    // Carries out the deferred deletion while the document still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// SetModified emits CartellaModified on each call, even when the flag does not change: two calls
// with false give two signals. Clearing the document also clears its units and sets the time of
// the last change back to 0.
void KivCartellaTest::setModifiedAlwaysSignalsAndClearsUnits()
{
    KivCartella doc(options());
    auto* unit = new Unit(&doc, 103, 1);
    doc.AddKivDataUnit(unit);
    unit->SetModified(true);
    QVERIFY(doc.IsModified());
    QSignalSpy spy(&doc, &KivCartella::CartellaModified);
    doc.SetModified(false);
    doc.SetModified(false);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toBool(), false);
    QVERIFY(!unit->IsModified());
    QCOMPARE(doc.GetTempoUltimaModifica(), 0);
    doc.SetModified(true);
    QCOMPARE(spy.last().at(0).toBool(), true);
    QVERIFY(doc.IsModified());
}

void KivCartellaTest::unitMarksDocumentModified_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("conRighe");
    QTest::addColumn<bool>("senzaRighe");
    QTest::addColumn<bool>("expected");
    // Either save flag is enough to pass a change on to the document. With both flags off the id
    // decides: 1001 still marks it, while 1000 and 22000 do not.
    QTest::newRow("saved with rows") << 103 << true << false << true;
    QTest::newRow("saved without rows") << 120 << false << true << true;
    QTest::newRow("memorized texts") << 1001 << false << false << true;
    QTest::newRow("extract") << 1000 << false << false << false;
    QTest::newRow("empty copy") << 22000 << false << false << false;
}

void KivCartellaTest::unitMarksDocumentModified()
{
    QFETCH(int, id);
    QFETCH(bool, conRighe);
    QFETCH(bool, senzaRighe);
    QFETCH(bool, expected);
    KivCartella doc(options());
    auto* unit = new Unit(&doc, id, 1, conRighe);
    unit->SetSalvaSenzaRighe(senzaRighe);
    doc.AddKivDataUnit(unit);
    QSignalSpy dataModified(unit, &KivDataUnit::DataModified);
    unit->SetModified(true);
    // The unit announces its change in each row, including those where the document stays
    // unmodified.
    QCOMPARE(dataModified.count(), 1);
    QVERIFY(unit->IsModified());
    QCOMPARE(doc.IsModified(), expected);
}

void KivCartellaTest::readOnlySignalsCurrentFlag()
{
    KivCartella doc(options());
    // The document is modified first so that the signal has to carry true. Its argument is the
    // modified flag as it stands, not the read-only state.
    doc.SetModified(true);
    QSignalSpy spy(&doc, &KivCartella::CartellaModified);
    doc.SetReadOnly();
    QVERIFY(doc.IsReadOnly());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().at(0).toBool(), true);
}

void KivCartellaTest::engineAlwaysToldToRecalculate()
{
    KivCartella doc(options());
    // No engine is set yet, so this call must get by without one and leaves no trace in the list
    // checked below.
    doc.ChangeNotifyAfterCommand(false);
    auto* engine = new RecordingAction(&doc);
    doc.SetKivAction(engine);
    doc.ChangeNotifyAfterCommand(false);
    doc.ChangeNotifyAfterCommand(true);
    // The document passes true to its engine whatever it was given itself: the inputs false and
    // true both arrive as true.
    QCOMPARE(engine->afterCommand, (QList<bool> { true, true }));
}

// Unit 103 is added first and displayed first, yet 100 is hashed before it, so the sequence
// follows the ids. Unit 1000 is not saved with rows and adds nothing to the digest.
void KivCartellaTest::hashTakesEngineThenSavedUnitsById()
{
    KivCartella doc(options());
    doc.SetKivAction(new RecordingAction(&doc));
    doc.AddKivDataUnit(new Unit(&doc, 103, 1));
    doc.AddKivDataUnit(new Unit(&doc, 1000, 2, false));
    doc.AddKivDataUnit(new Unit(&doc, 100, 3));
    HashCalcola hash(HashCalcola::HashTipoDati, QCryptographicHash::Sha256);
    doc.HashAddData(hash);
    // Mode and algorithm must equal those above, or the digests would differ even for the same
    // input.
    HashCalcola expected(HashCalcola::HashTipoDati, QCryptographicHash::Sha256);
    for (const char* text : { "engine", "unit100", "unit103" })
        expected.addData(QString::fromLatin1(text));
    QCOMPARE(hash.resultAsString(), expected.resultAsString());
}

void KivCartellaTest::copyAllFromMatchesUnitsById()
{
    KivCartella doc(options());
    KivCartella other(options());
    auto* mine = new Unit(&doc, 103, 1);
    auto* alone = new Unit(&doc, 104, 1);
    alone->SetAttribute(1, QStringLiteral("kept"));
    doc.AddKivDataUnit(mine);
    doc.AddKivDataUnit(alone);
    auto* theirs = new Unit(&other, 103, 7);
    theirs->SetAttribute(2, QStringLiteral("copied"));
    other.AddKivDataUnit(theirs);
    // This second unit with id 103 must not be used: the copy takes the first match, theirs.
    other.AddKivDataUnit(new Unit(&other, 103, 8));
    QVERIFY(!doc.CopyAllFrom(nullptr));
    QVERIFY(doc.CopyAllFrom(&other));
    QCOMPARE(mine->copiedFrom, theirs);
    QCOMPARE(mine->GetAttribute(2), QStringLiteral("copied"));
    // The other document has no unit 104, so this one is neither copied into nor emptied.
    QVERIFY(!alone->copiedFrom);
    QCOMPARE(alone->GetAttribute(1), QStringLiteral("kept"));
}

// CartellaDeleted has to go out before the units are destroyed, because listeners may still look
// them up. The document must also die while the message manager is installed, since its
// destruction removes the messages that refer to it and keeps those of other documents.
void KivCartellaTest::destructionAnnouncesWhileUnitsExist()
{
    MsgMgr messages;
    messages.SetTestMode(true);
    ScopedManagers managers;
    managers.set(&messages);
    // Created on the heap so that the test decides when the destructor runs.
    auto* doc = new KivCartella(options());
    KivCartella other(options());
    QPointer<Unit> unit = new Unit(doc, 103, 1);
    doc->AddKivDataUnit(unit);
    messages.Aggiungi(QStringLiteral("of the document"), doc);
    messages.Aggiungi(QStringLiteral("of the other"), &other);
    bool unitAlive = false;
    connect(doc, &KivCartella::CartellaDeleted, this,
        [&]() { unitAlive = !unit.isNull() && doc->GetKivDataUnit(103) == unit; });
    delete doc;
    managers.restore();
    QVERIFY(unitAlive);
    QVERIFY(unit.isNull());
    const QList<TipoMessaggio> left = messages.GetListaMessaggi();
    QCOMPARE(left.size(), 1);
    QCOMPARE(left.first().cartella, &other);
}

void KivCartellaTest::attributesAndRowLists()
{
    KivCartella doc(options());
    doc.SetAttribute(1000, QStringLiteral("x"));
    QCOMPARE(doc.GetAttribute(1000), QStringLiteral("x"));
    doc.SetAttribute(1000, QString());
    QVERIFY(doc.GetAttribute(1000).isEmpty());
    // Row lists exist for types 1 to 5, and each reports its own type. The values just outside
    // that range, 0 and 6, give null.
    for (int tipo = 1; tipo <= 5; ++tipo) {
        QVERIFY(doc.GetRigheCartella(tipo));
        QCOMPARE(doc.GetRigheCartella(tipo)->tipoLista, tipo);
    }
    QVERIFY(!doc.GetRigheCartella(0));
    QVERIFY(!doc.GetRigheCartella(6));
}

KIVARA_REGISTER_TEST(KivCartellaTest)
#include "tst_kivcartella.moc"
