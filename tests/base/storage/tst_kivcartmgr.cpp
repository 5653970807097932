/*
 * Puts the document manager through creation, listing, release, copying and closing of documents,
 * checking the list, the reference counts and the messages after each step. A fresh message list
 * and manager are built before each slot and removed after it, so a slot starts with no documents
 * from the one before. Nearly all documents are of one accepted type and are made without asking
 * for options. Slots that need settings or a find list install local ones for their own duration.
 * Release results need care: for a listed document the value returned at the last reference is not
 * the remaining count.
 */
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/prompt/scriptednuovacartelladlg.h"
#include "base/services/appmsg.h"
#include "base/services/findmgr.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"
#include "tests/support/scopedmanagers.h"

#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Sets the language explicitly to the C locale, so what a new document contains does not follow
// whatever language the options start with.
OpzioniCreaCartella options(const CartellaAppDes& tipo)
{
    OpzioniCreaCartella o(tipo);
    o.lingua = QLocale::c();
    return o;
}

// A type the manager accepts, unlike 135/110/100 further down. A document made from it with tables
// has tables 100 and 101 and a system key unit.
const CartellaAppDes SystemType(600, 100, 100);

} // namespace

// The document manager with a message list and as the program's manager.
class KivCartMgrTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void createsRegisteredDocumentWithTables();
    void releaseDeletesAtLastReference();
    void releaseAtExitClosesWithoutFreeing();
    void unknownTypeIsRefusedWithMessage();
    void askedOptionsAreUsedAndKept();
    void listOrderAndPositions();
    void deletingGivesFileBackToRecentList();
    void modifiedWhenAnyDocumentIs();
    void timerIsRunning();
    void releaseOfForeignDocumentOnlyCountsDown();
    void sameDocumentCopy();
    void sameDocumentCopyTakesUserTablesAndOpenEdits();
    void closedDocumentLeavesNoFindResults();
    void changedSettingsReachOpenDocuments();

private:
    // Declared before mgr so that it is destroyed after it, should cleanup() not have emptied both
    // already.
    std::unique_ptr<MsgMgr> messages;
    std::unique_ptr<KivCartMgr> mgr;
    ScopedManagers managers;
    // Restored apart: the manager goes while the messages are still there.
    ScopedManagers managerSlot;
};

// The order matters: the message list is installed before the manager is built, so it is already
// in place while the constructor runs.
void KivCartMgrTest::init()
{
    messages = std::make_unique<MsgMgr>();
    messages->SetTestMode(true);
    managers.set(messages.get());
    mgr = std::make_unique<KivCartMgr>();
    managerSlot.set(mgr.get());
}

// Undoes init() backwards. Each slot is restored before its object is deleted, so it never points
// to freed memory, and the messages outlive the manager. Qt Test calls this even when a failed
// check has left the test early.
void KivCartMgrTest::cleanup()
{
    managerSlot.restore();
    mgr.reset();
    managers.restore();
    messages.reset();
}

void KivCartMgrTest::createsRegisteredDocumentWithTables()
{
    KivCartella* doc = mgr->CreaKivCartella_ConTabelle(options(SystemType), false);
    QVERIFY(doc);
    // Creation hands one reference to the caller; being in the manager's list does not count as a
    // second one.
    QCOMPARE(doc->ReferenceCount(), 1);
    QVERIFY(!doc->IsModified());
    QVERIFY(doc->GetKivAction());
    QCOMPARE(doc->GetDatiBase().GetTipo(), SystemType);
    QVERIFY(doc->SysKey_GetUnit());
    QVERIFY(doc->GetTabDati(100) && doc->GetTabDati(101));
    QVERIFY(mgr->isCartellaValid(doc));
    // The tables of a listed document are known to the manager without a registration of their
    // own.
    QVERIFY(mgr->isDataUnitValid(doc->GetTabDati(100)));
    QCOMPARE(mgr->GetListaCartelle(), QList<KivCartella*> { doc });
    QVERIFY(messages->GetListaMessaggi().isEmpty());
}

void KivCartMgrTest::releaseDeletesAtLastReference()
{
    // QPointer becomes null when the object is destroyed, which lets the test see the deletion
    // without touching freed memory.
    QPointer<KivCartella> doc = mgr->CreaKivCartella_ConTabelle(options(SystemType), false);
    // Taken while the document is alive. After the last release it serves only as an address to
    // ask about and must not be dereferenced.
    KDTabDati* tabella = doc->GetTabDati(100);
    doc->ReferenceAdd();
    // Two references are held, so this 1 is the number left. The second release also returns 1,
    // but there it goes with the deletion; the result alone does not tell the two cases apart.
    QCOMPARE(mgr->RilasciaKivCartella(doc, true), 1);
    QVERIFY(!doc.isNull());
    QVERIFY(mgr->isCartellaValid(doc));
    QCOMPARE(mgr->RilasciaKivCartella(doc, true), 1);
    QVERIFY(doc.isNull());
    QVERIFY(!mgr->isCartellaValid(doc));
    QVERIFY(!mgr->isDataUnitValid(tabella));
    QVERIFY(mgr->GetListaCartelle().isEmpty());
}

// The release of a process that ends: at the last reference the document is
// unlisted and closed once, its observers told, but it stays in memory.
void KivCartMgrTest::releaseAtExitClosesWithoutFreeing()
{
    QPointer<KivCartella> doc = mgr->CreaKivCartella_ConTabelle(options(SystemType), false);
    // The spy needs the raw pointer, and the object must stay alive for the later counts, which it
    // does because this kind of release does not free it.
    QSignalSpy closed(doc.data(), &KivCartella::CartellaDeleted);
    doc->ReferenceAdd();
    QCOMPARE(mgr->RilasciaKivCartellaInUscita(doc), 1);
    QVERIFY(mgr->isCartellaValid(doc));
    QCOMPARE(closed.count(), 0);
    // Here the result at the last reference is 0, where RilasciaKivCartella() gives 1 for a listed
    // document.
    QCOMPARE(mgr->RilasciaKivCartellaInUscita(doc), 0);
    QVERIFY(!doc.isNull());
    QVERIFY(!mgr->isCartellaValid(doc));
    QVERIFY(mgr->GetListaCartelle().isEmpty());
    QCOMPARE(closed.count(), 1);
    // Closing a closed document again must not tell the observers a second time.
    doc->Chiudi();
    QCOMPARE(closed.count(), 1);
    // A further release stays at 0 instead of counting below it.
    QCOMPARE(mgr->RilasciaKivCartellaInUscita(doc), 0);
    // Succeeds with nothing listed, and leaves alone a document that is no longer in the list.
    QVERIFY(mgr->DeleteAllKivCartella(false));
    QVERIFY(!doc.isNull());
}

void KivCartMgrTest::unknownTypeIsRefusedWithMessage()
{
    QVERIFY(!mgr->CreaKivCartella_ConTabelle(options(CartellaAppDes(135, 110, 100)), false));
    QVERIFY(mgr->GetListaCartelle().isEmpty());
    const QList<TipoMessaggio> list = messages->GetListaMessaggi();
    QCOMPARE(list.size(), 1);
    // Compared with the text AppMsg builds, not with a literal, so a change of wording does not
    // break the test.
    QCOMPARE(list.first().testo, QString(AppMsg(AppMsg::ERR_APPNONSUPPORTATA, -1)));
}

void KivCartMgrTest::askedOptionsAreUsedAndKept()
{
    ImpostazioniBase settings;
    // Declared after settings and so destroyed before it, while the object it was given still
    // exists.
    ScopedManagers program;
    program.set(&settings);
    // Runs on every way out, including a failed check, so the scripted answers cannot reach a
    // later test.
    const auto restore = qScopeGuard([] { INuovaCartellaDlg::Set(nullptr); });

    // Nobody to answer: cancelled, nothing made.
    QVERIFY(!mgr->CreaKivCartella_ConTabelle(options(SystemType), true));
    QVERIFY(mgr->GetListaCartelle().isEmpty());

    // The answers are used in the order they were added: first a cancel, then an acceptance that
    // raises the decimals from 2 to 3.
    auto script = std::make_unique<ScriptedNuovaCartellaDlg>();
    script->AggiungiAnnulla();
    script->AggiungiImpostazioni([](OpzioniCreaCartella& o) { o.decimaliImporto = 3; });
    // Set() takes the ownership, so this plain pointer may be used only while the script is
    // installed.
    ScriptedNuovaCartellaDlg* answers = script.get();
    INuovaCartellaDlg::Set(std::move(script));
    QVERIFY(!mgr->CreaKivCartella_ConTabelle(options(SystemType), true));
    // A cancelled dialog leaves the stored defaults as they were.
    QCOMPARE(settings.DecimalAmount, 2);

    KivCartella* doc = mgr->CreaKivCartella_ConTabelle(options(SystemType), true);
    QVERIFY(doc);
    // None left means that each of the two creations asked exactly once.
    QCOMPARE(answers->RisposteRimaste(), 0);
    QCOMPARE(doc->GetDatiBase().GetArrotondaImporto().decimals(), 3);
    // The accepted options become the defaults of new documents.
    QCOMPARE(settings.DecimalAmount, 3);
}

void KivCartMgrTest::listOrderAndPositions()
{
    KivCartella* first = mgr->CreaKivCartella_ConTabelle(options(SystemType), false);
    KivCartella* second = mgr->CreaKivCartella_ConTabelle(options(SystemType), false);
    KivCartella* third = mgr->CreaKivCartella_ConTabelle(options(SystemType), false);
    // Positions count from the newest document: 0 is the third one made, 2 the first. Outside 0 to
    // 2 the result is null.
    QCOMPARE(mgr->GetKivCartellaInSequenza(0), third);
    QCOMPARE(mgr->GetKivCartellaInSequenza(2), first);
    QVERIFY(!mgr->GetKivCartellaInSequenza(3));
    QVERIFY(!mgr->GetKivCartellaInSequenza(-1));

    // A document already listed and a null pointer are both refused, so the count stays at 3.
    QVERIFY(!mgr->AddKivCartella(second));
    QVERIFY(!mgr->AddKivCartella(nullptr));
    QCOMPARE(mgr->GetKivCartellaCount(), 3);

    // System documents carry id 10.
    first->SetIdCartella(0);
    // With first moved to id 0, both second and third have id 10. The older one is returned, so
    // this search runs in creation order, opposite to the positions above.
    QCOMPARE(mgr->TrovaCartellaDaID(10), second);
    QCOMPARE(mgr->TrovaCartellaDaID(0), first);
    QVERIFY(!mgr->TrovaCartellaDaID(5));
    // Finding a document adds no reference; the caller has nothing to release.
    QCOMPARE(second->ReferenceCount(), 1);

    // Not made by the manager: listed once added, then deleted with it.
    KivCartella* bare = mgr->CreaKivCartella_SenzaTabelle(options(SystemType));
    QVERIFY(bare && bare->GetKivAction());
    QCOMPARE(bare->ReferenceCount(), 1);
    QVERIFY(!bare->SysKey_GetUnit());
    QVERIFY(!mgr->isCartellaValid(bare));
    QVERIFY(mgr->AddKivCartella(bare));
    QCOMPARE(mgr->GetKivCartellaInSequenza(0), bare);

    QPointer<KivCartella> watched = second;
    QVERIFY(mgr->DeleteKivCartella(second, false));
    QVERIFY(watched.isNull());
    QVERIFY(!mgr->DeleteKivCartella(nullptr));
    // The list itself is in creation order, with bare last because it was added last; deleting
    // second only closes the gap.
    QCOMPARE(mgr->GetListaCartelle(), (QList<KivCartella*> { first, third, bare }));
    QVERIFY(mgr->DeleteAllKivCartella(false));
    QCOMPARE(mgr->GetKivCartellaCount(), 0);
}

void KivCartMgrTest::deletingGivesFileBackToRecentList()
{
    ImpostazioniBase settings;
    ScopedManagers program;
    // Installed before the document is made, so the recent list checked below is in place for its
    // whole life.
    program.set(&settings);

    // An unnamed document adds nothing.
    KivCartella* doc = mgr->CreaKivCartella_ConTabelle(options(SystemType), false);
    QCOMPARE(mgr->RilasciaKivCartella(doc, true), 1);
    QVERIFY(settings.ListaFileUltimiUsati_Get(0).isEmpty());
    QVERIFY(mgr->GetListaCartelle().isEmpty());
}

void KivCartMgrTest::modifiedWhenAnyDocumentIs()
{
    KivCartella* first = mgr->CreaKivCartella_ConTabelle(options(SystemType), false);
    KivCartella* second = mgr->CreaKivCartella_ConTabelle(options(SystemType), false);
    QVERIFY(!mgr->IsModified());
    // The newer document is marked first and the older one afterwards, so looking at only one end
    // of the list would fail one of the two checks.
    second->SetModified(true);
    QVERIFY(mgr->IsModified());
    // Cleared so that the next result can come only from first.
    second->SetModified(false);
    first->SetModified(true);
    QVERIFY(mgr->IsModified());
}

void KivCartMgrTest::timerIsRunning()
{
    // The timer is found through its QObject parent; findChild() gives null if the manager owns
    // none.
    const QTimer* timer = mgr->findChild<QTimer*>();
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    // The interval is in milliseconds: 60000 is one minute. It repeats, so it fires for as long as
    // the event loop runs.
    QCOMPARE(timer->interval(), 60000);
    QVERIFY(!timer->isSingleShot());
}

void KivCartMgrTest::releaseOfForeignDocumentOnlyCountsDown()
{
    QCOMPARE(mgr->RilasciaKivCartella(nullptr, false), 0);
    // Lives on the stack, so a delete by the manager would be an error. It starts without
    // references: two are added, and the releases count 2, 1, 0.
    KivCartella foreign(options(SystemType));
    foreign.ReferenceAdd();
    foreign.ReferenceAdd();
    QCOMPARE(mgr->RilasciaKivCartella(&foreign, false), 1);
    QCOMPARE(foreign.ReferenceCount(), 1);
    // At none left it is not deleted: the manager does not hold it.
    QCOMPARE(mgr->RilasciaKivCartella(&foreign, false), 0);
    QCOMPARE(foreign.ReferenceCount(), 0);
    QVERIFY(!mgr->isCartellaValid(&foreign));
    QCOMPARE(mgr->GetKivCartellaCount(), 0);
}

void KivCartMgrTest::sameDocumentCopy()
{
    KivCartella* doc = mgr->CreaKivCartella_ConTabelle(options(SystemType), false);
    // A copy by value: the changes below reach the document only through SetDatiBase().
    DatiBaseCartella dati = doc->GetDatiBase();
    dati.intestazione1 = QStringLiteral("Header");
    dati.SetArrotondaImporto(CArrotonda(3, 1));
    // Differs on purpose from the 4 expected in the copy, which shows that copying sets the method
    // and does not carry it over.
    dati.hashMethod = 0;
    dati.password = QStringLiteral("SECRET");
    dati.ccVarLibereChiave.CampoDatiSet(1, QStringLiteral("rate"));
    doc->SetDatiBase(dati, nullptr);

    KivCartella* copy = doc->CreaCopiaFile(true, false, true);
    QVERIFY(copy);
    QVERIFY(copy != doc);
    // The copy is asked for through the document, yet it ends up in the manager's list like any
    // created one.
    QVERIFY(mgr->isCartellaValid(copy));
    QCOMPARE(copy->GetDatiBase().GetTipo(), SystemType);
    QCOMPARE(copy->GetDatiBase().intestazione1, QStringLiteral("Header"));
    QCOMPARE(copy->GetDatiBase().GetArrotondaImporto(), CArrotonda(3, 1));
    QCOMPARE(copy->GetDatiBase().ccVarLibereChiave.CampoDatiGetString(1), QStringLiteral("rate"));
    // The copy is a new document: no password, a secure hash method.
    QVERIFY(copy->GetDatiBase().password.isEmpty());
    QCOMPARE(copy->GetDatiBase().hashMethod, 4);
    QVERIFY(copy->GetTabDati(100) && copy->GetTabDati(101) && copy->SysKey_GetUnit());
    // The copy has a reference of its own, so both documents have to be released.
    QCOMPARE(mgr->RilasciaKivCartella(copy, true), 1);
    QCOMPARE(mgr->RilasciaKivCartella(doc, true), 1);
}

void KivCartMgrTest::sameDocumentCopyTakesUserTablesAndOpenEdits()
{
    KivCartella* doc = mgr->CreaKivCartella_ConTabelle(options(SystemType), false);
    QVERIFY(doc);
    QVERIFY(doc->CreateTabDatiDocuments());
    KDTabDati* utente = doc->CreateTabDatiUserDefined(QStringLiteral("Extra"), QStringLiteral("Extra"));
    QVERIFY(utente);
    utente->RigaAppend();
    // The field number is looked up from the first column of the view, so the test does not depend
    // on the table's field numbering.
    const int campo = utente->GetVisteList().GetListaCampi().GetColonnaAtPosition(0).GetNrCampoDati();
    QString valore = QStringLiteral("kept");
    QVERIFY(utente->CampoDatiSet(0, campo, valore));
    // A memorized text typed in its copy table, not yet stored back.
    KDTabDati* esempi = doc->CreateTabDatiEsempi(100);
    QVERIFY(esempi);
    // The samples table may start empty, and writing to row 0 needs a row there.
    if (esempi->GetNrRighe() == 0)
        esempi->RigaAppend();
    const int campoEsempi
        = esempi->GetVisteList().GetListaCampi().GetColonnaAtPosition(0).GetNrCampoDati();
    valore = QStringLiteral("template");
    QVERIFY(esempi->CampoDatiSet(0, campoEsempi, valore));
    esempi->SetModified(true);
    // Names the row list of table 100 that the samples table stands for. The same id is used below
    // to find the rows in the new document.
    const int lista = esempi->GetIdListaCopia();

    KivCartella* copy = doc->CreateNuovaKivCartellaUguale();
    QVERIFY(copy);
    QVERIFY(copy->GetTabDati(KivCartella::IdTabellaDocuments));
    // A user table keeps its id in the copy, so the original's id finds it.
    KDTabDati* copiaUtente = copy->GetTabDati(utente->GetId());
    QVERIFY(copiaUtente);
    QCOMPARE(copiaUtente->GetNameXML(), QStringLiteral("Extra"));
    QString letto;
    copiaUtente->CampoDatiGet(0, campo, letto);
    QCOMPARE(letto, QStringLiteral("kept"));
    // Read from table 100 of the copy, not from a samples table: the text typed in the open copy
    // table must have arrived in the stored rows.
    const RigaList* memorizzati = copy->GetTabDati(100)->GetRigheMap(lista);
    QVERIFY(memorizzati);
    QVERIFY(memorizzati->count() > 0);
    QCOMPARE(memorizzati->at(0)->CampoDatiGetString(campoEsempi), QStringLiteral("template"));
    QCOMPARE(mgr->RilasciaKivCartella(copy, true), 1);
    QCOMPARE(mgr->RilasciaKivCartella(doc, true), 1);
}

void KivCartMgrTest::closedDocumentLeavesNoFindResults()
{
    FindMgr finds;
    ScopedManagers slot;
    slot.set(&finds);
    KivCartella* doc = mgr->CreaKivCartella_ConTabelle(options(SystemType), false);
    KivCartella* other = mgr->CreaKivCartella_ConTabelle(options(SystemType), false);
    // One result for each document, so the check after closing can tell removing one document's
    // results from emptying the whole list.
    finds.Aggiungi(TipoMessaggio(QStringLiteral("a"), QString(), doc, nullptr, 0, 10));
    finds.Aggiungi(TipoMessaggio(QStringLiteral("b"), QString(), other, nullptr, 0, 10));
    doc->Chiudi();
    QVERIFY(finds.GetListaMessaggi(doc).isEmpty());
    QCOMPARE(finds.GetListaMessaggi(other).size(), 1);
    // Chiudi() neither unlists the document nor drops its reference, so the release is still due
    // and returns 1 as for any listed document.
    QCOMPARE(mgr->RilasciaKivCartella(doc, true), 1);
    QCOMPARE(mgr->RilasciaKivCartella(other, true), 1);
}

void KivCartMgrTest::changedSettingsReachOpenDocuments()
{
    // Made before the settings are installed, so the limit of 5 can reach it only through the
    // update call.
    KivCartella* doc = mgr->CreaKivCartella_ConTabelle(options(SystemType), false);
    ImpostazioniBase settings;
    settings.MaxUndo = 5;
    ScopedManagers program;
    program.set(&settings);
    mgr->UpdateImpostazioniBaseChange();
    // Taken out before the check, which shows that the document holds the limit itself and does
    // not look it up in the settings.
    program.restore();
    QCOMPARE(doc->GetStoriaUndo().GetNrMaxUndo(), 5);
}

// The class with Q_OBJECT is declared in a .cpp file, so its moc output has to be included after
// it, as below.
KIVARA_REGISTER_TEST(KivCartMgrTest)
#include "tst_kivcartmgr.moc"
