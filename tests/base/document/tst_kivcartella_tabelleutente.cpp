/*
 * Exercises the tables a user can add to a document: free tables numbered from 20000, the
 * documents table 60 and the parameters table 61. The CreateTabDati calls build them directly,
 * while the AggiungiFunzionalita calls ask through IUserPrompt before they act. PromptFixture puts
 * a recording prompt and a message manager in place for one test, and the answers have to be
 * queued before the document is called. A table removed this way leaves the document at once, but
 * its object lives on until runDeferredDeletes delivers the pending deletions. The last tests
 * follow the tables through saving, copying into another document and the list of offered
 * functions.
 */
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/files/tipofileparsec.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/prompt/scripteduserprompt.h"
#include "base/services/appmsg.h"
#include "base/services/apptext.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/storage/storagetype.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/undo/contenitoreundo.h"
#include "base/values/listacontcampo.h"
#include "devtools/testregistry.h"
#include "tests/support/documentfile.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Holds a name and an id in the document without being a KDTabDati, for the case where a table's
// name is already taken by another kind of unit.
class NotATable : public KivDataUnit
{
    Q_OBJECT

public:
    using KivDataUnit::KivDataUnit;
    int GetTipoDataUnit() const override { return 2; }
};

// Also keeps what the document offered: the prefilled text of each input and
// the list of each choice.
class RecordingPrompt : public ScriptedUserPrompt
{
public:
    bool InputText(const QString& etichetta, QString& valore) override
    {
        // Recorded before the base class answers, because that call may replace the text with the
        // scripted one.
        prefilled.append(valore);
        return ScriptedUserPrompt::InputText(etichetta, valore);
    }
    bool InputBoxLista(
        const RichiestaLista& richiesta, const ListaContCampo& lista, QStringList& chiavi) override
    {
        requests.append(richiesta);
        for (int i = 0; i < lista.count(); ++i) {
            ContCampo voce;
            lista.GetContCampoAtIndex(i, voce);
            // Field 1 is the key that an answer gives back and field 3 the text shown, so an entry
            // reads like "20000=Later".
            offered.append(
                voce.CampoDatiGetString(1) + QLatin1Char('=') + voce.CampoDatiGetString(3));
        }
        return ScriptedUserPrompt::InputBoxLista(richiesta, lista, chiavi);
    }

    // Scripts one reply for a question of the given kind. The text matters for text questions and
    // the keys for list questions; with ok false the reply is a cancel.
    void answer(Tipo tipo, bool ok, const QString& testo = QString(), const QStringList& keys = {})
    {
        Risposta r;
        r.tipo = tipo;
        r.pulsante = ok ? RispostaOk : RispostaCancel;
        r.testo = testo;
        r.chiavi = keys;
        Aggiungi(r);
    }

    QStringList prefilled;
    QStringList offered;
    QList<RichiestaLista> requests;
};

// Installs a recording prompt and a test message manager for one test.
struct PromptFixture
{
    // The previous manager is saved in the initialiser list, before the body overwrites the global
    // pointer.
    PromptFixture()
        : previousMsgMgr(ToolMgr::msgMgr)
    {
        messages.SetTestMode(true);
        ToolMgr::msgMgr = &messages;
        auto owned = std::make_unique<RecordingPrompt>();
        // The raw pointer is taken before ownership moves to IUserPrompt, and it stays usable
        // until the destructor sets the prompt to null.
        prompt = owned.get();
        IUserPrompt::Set(std::move(owned));
    }
    ~PromptFixture()
    {
        // Both globals are reset here, as the message manager is a member and ends with the
        // fixture. The tests declare the fixture before the document, so the document is destroyed
        // first, while prompt and manager are still in place.
        IUserPrompt::Set(nullptr);
        ToolMgr::msgMgr = previousMsgMgr;
    }

    MsgMgr* previousMsgMgr;
    MsgMgr messages;
    RecordingPrompt* prompt = nullptr;
};

// Lists the columns in position order, hidden ones included, so a comparison checks their order
// too.
QList<int> fieldNumbers(const ColonnaList& lista)
{
    QList<int> out;
    for (int i = 0; i < lista.length(); ++i)
        out.append(lista.GetColonnaAtPosition(i).GetNrCampoDati());
    return out;
}

// Leaves out the hidden columns: the base view of a user table has 1, 2, 4, 100 and 102, and this
// gives 100 and 102.
QList<int> shownFieldNumbers(const ColonnaList& lista)
{
    QList<int> out;
    for (int i = 0; i < lista.length(); ++i) {
        if (lista.GetColonnaAtPosition(i).IsVisible())
            out.append(lista.GetColonnaAtPosition(i).GetNrCampoDati());
    }
    return out;
}

// Keeps the order in which the document lists its units, which the tests compare with the display
// order and not with the ids.
QList<int> tableIds(const KivCartella& doc)
{
    QList<int> out;
    for (KivDataUnit* unit : doc.GetKivDataUnitList(false, false))
        out.append(unit->GetId());
    return out;
}

// Objects passed to deleteLater are destroyed only when their DeferredDelete event is delivered.
// No event loop runs inside these tests, so the event is sent by hand; the null receiver means for
// all objects.
void runDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Each test builds its own document, and those that reach a question also create a PromptFixture
// first. The slots ending in _data feed the test with the same name.
class KivCartellaTabelleUtenteTest : public QObject
{
    Q_OBJECT

private slots:
    void userTableTakesLowestFreeId();
    void userTableLayout();
    void userTableFoundByNameOrXmlName();
    void userTableIdsExhaustedAreRefused();
    void addUserTableAsks_data();
    void addUserTableAsks();
    void removeUserTableWithoutCandidatesShowsNothing();
    void removeUserTable_data();
    void removeUserTable();
    void removeOnlyWhatWasOffered();
    void documentsTableLayout();
    void parametersTableLayout();
    void documentsTableAddAndRemove();
    void documentsAndParametersSurviveSaving();
    void newDocumentGetsUserTables();
    void windowListFollowsTables();
};

// Ids are given by the first gap from 20000 on, not by a counter that only grows. Deleting table
// 20000 frees its number for the next one; with 20000 and 20002 taken, the next two tables get
// 20001 and 20003.
void KivCartellaTabelleUtenteTest::userTableTakesLowestFreeId()
{
    auto doc = DocumentBuilder().build();
    KDTabDati* first = doc->CreateTabDatiUserDefined(QStringLiteral("First"), QString());
    QVERIFY(first);
    QCOMPARE(first->GetId(), 20000);
    QVERIFY(doc->DeleteKivDataUnit(first, false));
    QCOMPARE(doc->CreateTabDatiUserDefined(QStringLiteral("Again"), QString())->GetId(), 20000);

    // A unit of any kind occupies its id.
    doc->AddKivDataUnit(new KDTabDati(doc.get(), 20002));
    QCOMPARE(doc->CreateTabDatiUserDefined(QStringLiteral("Third"), QString())->GetId(), 20001);
    QCOMPARE(doc->CreateTabDatiUserDefined(QStringLiteral("Fourth"), QString())->GetId(), 20003);
}

void KivCartellaTabelleUtenteTest::userTableLayout()
{
    auto doc = DocumentBuilder().build();
    QVERIFY(!doc->IsModified());
    KDTabDati* t
        = doc->CreateTabDatiUserDefined(QStringLiteral("My orders"), QStringLiteral("My orders"));
    QVERIFY(t);
    QCOMPARE(t->GetName(), QStringLiteral("My orders"));
    // The XML name drops the space and starts the next word with a capital: "My orders" becomes
    // "MyOrders".
    QCOMPARE(t->GetNameXML(), QStringLiteral("MyOrders"));
    QCOMPARE(t->GetHeader(), QStringLiteral("My orders"));
    // A new user table starts with one row, not empty.
    QCOMPARE(t->GetNrRighe(), 1);
    QVERIFY(t->IsSalvaConRighe());
    QVERIFY(t->IsVisibile());
    // Places user tables after the documents and parameters tables, which have 800, and the
    // system-key table, which has 900.
    QCOMPARE(t->GetOrdineVisualizzazione(), 1000);
    QVERIFY(t->IsModified());
    QVERIFY(doc->IsModified());
    QCOMPARE(doc->GetTabDati(20000), t);

    const ColonneVisteContainer& viste = t->GetVisteList();
    QCOMPARE(viste.CountViste(), 1);
    const ColonnaList base = viste.GetVista(1);
    QCOMPARE(base.GetNrVista(), 1);
    QCOMPARE(base.GetNomeVistaXML(), QStringLiteral("Base"));
    QVERIFY(base.IsDiSistema());
    // Columns 1, 2 and 4 belong to the base view but are hidden; only 100 and 102 are shown.
    QCOMPARE(fieldNumbers(base), (QList<int> { 1, 2, 4, 100, 102 }));
    QCOMPARE(shownFieldNumbers(base), (QList<int> { 100, 102 }));
    QCOMPARE(fieldNumbers(viste.GetListaCampi()), fieldNumbers(base));
}

void KivCartellaTabelleUtenteTest::userTableFoundByNameOrXmlName()
{
    auto doc = DocumentBuilder().build();
    // With neither a name nor an XML name nothing is created.
    QVERIFY(!doc->CreateTabDatiUserDefined(QString(), QString()));
    QCOMPARE(doc->GetKivDataUnitCount(), 0);

    // Given only an XML name, the table uses it as its normal name as well.
    KDTabDati* orders = doc->CreateTabDatiUserDefined(QString(), QStringLiteral("Orders"));
    QVERIFY(orders);
    QCOMPARE(orders->GetName(), QStringLiteral("Orders"));
    QCOMPARE(orders->GetNameXML(), QStringLiteral("Orders"));
    // Asking for a name that exists gives back the existing table, without regard to upper and
    // lower case. In the second call "Other" matches nothing, but "ORDERS" matches the XML name,
    // and that is enough.
    QCOMPARE(doc->CreateTabDatiUserDefined(QStringLiteral("orders"), QString()), orders);
    QCOMPARE(
        doc->CreateTabDatiUserDefined(QStringLiteral("Other"), QStringLiteral("ORDERS")), orders);
    QCOMPARE(doc->GetKivDataUnitCount(), 1);

    // A name held by a unit that is not a table gives nothing.
    auto* unit = new NotATable(doc.get(), 900);
    unit->SetName(QStringLiteral("Notes"));
    doc->AddKivDataUnit(unit);
    // The name belongs to a unit that cannot be returned as a table, and no second unit of that
    // name is made, so the result is null and the count stays at 2.
    QVERIFY(!doc->CreateTabDatiUserDefined(QStringLiteral("notes"), QString()));
    QCOMPARE(doc->GetKivDataUnitCount(), 2);
}

// Fills the whole id range and then asks for one table more, both directly and through the prompt.
void KivCartellaTabelleUtenteTest::userTableIdsExhaustedAreRefused()
{
    PromptFixture f;
    auto doc = DocumentBuilder().build();
    for (int id = KivCartella::IdTabellaUtenteMin; id <= KivCartella::IdTabellaUtenteMax; ++id)
        doc->AddKivDataUnit(new KDTabDati(doc.get(), id));
    const int count = doc->GetKivDataUnitCount();
    // Both ends of the range count: from 20000 on, 1999 ids end at 21998.
    QCOMPARE(count, 1999);

    QVERIFY(!doc->CreateTabDatiUserDefined(QStringLiteral("One more"), QString()));
    QCOMPARE(doc->GetKivDataUnitCount(), count);
    // 21999 is the first id after the range, and a refused creation must not spill over into it.
    QVERIFY(!doc->GetTabDati(21999));
    // Adding units with AddKivDataUnit does not mark the document as modified, and neither does
    // the refused creation.
    QVERIFY(!doc->IsModified());
    // The refusal is reported to the user with exactly one message.
    QCOMPARE(f.messages.GetListaMessaggi().size(), 1);

    // The asking path ends the same way.
    f.prompt->answer(ScriptedUserPrompt::TipoContinue, true);
    f.prompt->answer(ScriptedUserPrompt::TipoText, true, QStringLiteral("One more"));
    QVERIFY(!doc->AggiungiFunzionalita_TabDatiUser_Aggiungi(true));
    QCOMPARE(doc->GetKivDataUnitCount(), count);
}

// The texts are typed in order, an empty "created" means that no table may result, and "questions"
// counts all prompts shown. For "name clash asks again" that is the confirmation, the refused
// "orders" and the accepted "Budget", so 3.
void KivCartellaTabelleUtenteTest::addUserTableAsks_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("continueOk");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("created");
    QTest::addColumn<int>("questions");

    // The spaces around the name are trimmed before it is used.
    QTest::newRow("plain") << true << true << QStringList { "  Budget  " } << "Budget" << 2;
    QTest::newRow("without confirmation")
        << false << false << QStringList { "Budget" } << "Budget" << 1;
    // Cancelling the confirmation ends the dialogue, so the name is never asked for and only 1
    // question counts.
    QTest::newRow("confirmation cancelled")
        << true << false << QStringList { "Budget" } << QString() << 1;
    QTest::newRow("empty text") << true << true << QStringList { "   " } << QString() << 2;
    // No text is scripted, so the second question goes unanswered and the row expects this to act
    // as a cancel.
    QTest::newRow("input cancelled") << true << true << QStringList() << QString() << 2;
    QTest::newRow("name clash asks again")
        << true << true << QStringList { "orders", "Budget" } << "Budget" << 3;
    QTest::newRow("XML name clash asks again")
        << true << true << QStringList { "ORDERSXML", "Budget" } << "Budget" << 3;
    // "Orders Xml" differs from both existing names as typed, but its XML form OrdersXml is
    // already in use.
    QTest::newRow("same XML name once cleaned asks again")
        << true << true << QStringList { "Orders Xml", "Budget" } << "Budget" << 3;
    // Nothing of "!!!" can serve as an XML name, so it is refused like a clash.
    QTest::newRow("no usable XML name asks again")
        << true << true << QStringList { "!!!", "Budget" } << "Budget" << 3;
    // After the refused "Orders" the name is asked for again, and that third question ends without
    // an answer.
    QTest::newRow("clash then cancel")
        << true << true << QStringList { "Orders" } << QString() << 3;
}

void KivCartellaTabelleUtenteTest::addUserTableAsks()
{
    QFETCH(bool, confirm);
    QFETCH(bool, continueOk);
    QFETCH(QStringList, texts);
    QFETCH(QString, created);
    QFETCH(int, questions);

    PromptFixture f;
    auto doc = DocumentBuilder().build();
    // Takes id 20000 and the names the clash rows run into, so the table created by the dialogue
    // gets 20001.
    doc->CreateTabDatiUserDefined(QStringLiteral("Orders"), QStringLiteral("OrdersXml"));
    // Creating that table marked the document as modified; the reset lets the later checks see
    // only what the dialogue did.
    doc->SetModified(false);
    if (confirm)
        f.prompt->answer(ScriptedUserPrompt::TipoContinue, continueOk);
    for (const QString& text : texts)
        f.prompt->answer(ScriptedUserPrompt::TipoText, true, text);

    KDTabDati* t = doc->AggiungiFunzionalita_TabDatiUser_Aggiungi(confirm);
    QCOMPARE(f.prompt->Domande().size(), questions);
    if (confirm)
        QCOMPARE(
            f.prompt->Domande().first().messaggio, AppMsg(AppMsg::NESSUNUNDODOPO, -1).source());
    // The input opens empty each time, so a refused name is not offered again.
    for (const QString& prefilled : qAsConst(f.prompt->prefilled))
        QVERIFY(prefilled.isEmpty());
    if (created.isEmpty()) {
        QVERIFY(!t);
        QCOMPARE(doc->GetKivDataUnitCount(), 1);
        QVERIFY(!doc->IsModified());
        return;
    }
    QVERIFY(t);
    QCOMPARE(t->GetId(), 20001);
    QCOMPARE(t->GetName(), created);
    QCOMPARE(t->GetNameXML(), created);
    QVERIFY(doc->IsModified());
    QCOMPARE(f.prompt->Domande().last().messaggio, QStringLiteral("Insert new table name"));
}

// A table can be offered for removal only if its id lies in the user range and it is saved with
// its rows. The documents table fails the first condition and the bare table 20000 the second, so
// no list appears.
void KivCartellaTabelleUtenteTest::removeUserTableWithoutCandidatesShowsNothing()
{
    PromptFixture f;
    auto doc = DocumentBuilder().build();
    doc->CreateTabDatiDocuments();
    // A table in the range that is not saved with its rows is no candidate.
    doc->AddKivDataUnit(new KDTabDati(doc.get(), 20000));
    // An answer is ready in case a list is shown by mistake; the table would then be at risk and
    // the question recorded, and the checks below would fail.
    f.prompt->answer(ScriptedUserPrompt::TipoLista, true, QString(), { "20000" });
    QVERIFY(!doc->AggiungiFunzionalita_TabDatiUser_Rimuovi());
    QVERIFY(f.prompt->Domande().isEmpty());
    QVERIFY(doc->GetTabDati(20000));
}

// Removal needs both answers, the choice in the list and the warning after it; a cancel at either
// one leaves everything as it was.
void KivCartellaTabelleUtenteTest::removeUserTable_data()
{
    QTest::addColumn<bool>("listOk");
    QTest::addColumn<bool>("continueOk");
    QTest::addColumn<bool>("removed");

    QTest::newRow("confirmed") << true << true << true;
    QTest::newRow("list cancelled") << false << true << false;
    QTest::newRow("warning cancelled") << true << false << false;
}

void KivCartellaTabelleUtenteTest::removeUserTable()
{
    QFETCH(bool, listOk);
    QFETCH(bool, continueOk);
    QFETCH(bool, removed);

    PromptFixture f;
    auto doc = DocumentBuilder().build();
    // The history must accept steps here, since the test checks what becomes of one when its table
    // is removed.
    doc->GetStoriaUndo().SetNrMaxUndo(10);
    KDTabDati* later = doc->CreateTabDatiUserDefined(QStringLiteral("Later"), QString());
    KDTabDati* sooner = doc->CreateTabDatiUserDefined(QStringLiteral("Sooner"), QString());
    // Moves table 20001 ahead of 20000, which has 1000, so the offered list must follow the
    // display order and not the ids. The changed header shows that the list uses the header and
    // not the name.
    sooner->SetOrdineVisualizzazione(500);
    sooner->SetHeader(QStringLiteral("Sooner header"));
    auto undo = std::make_unique<ContenitoreUndo>(doc.get(), AppText(AppText::UNDO_MODIFICA, -1));
    // This step refers to the table about to go. Removal has to empty the history, or the step
    // would keep pointing to a table that is no longer in the document.
    undo->AddUndo(TipoOpUndo::Other, later);
    // release() hands the step over to the history, so the test must not delete it.
    QVERIFY(doc->GetStoriaUndo().AggiungiRilasciaOperazioneUndo(undo.release()));
    doc->SetModified(false);
    // QPointer turns null when the object is destroyed, which shows the moment of deletion without
    // touching a dead pointer.
    QPointer<KDTabDati> guard(later);

    // The keys in the list are table ids as text.
    f.prompt->answer(ScriptedUserPrompt::TipoLista, listOk, QString(), { "20000" });
    f.prompt->answer(ScriptedUserPrompt::TipoContinue, continueOk);
    QCOMPARE(doc->AggiungiFunzionalita_TabDatiUser_Rimuovi(), removed);

    QCOMPARE(f.prompt->offered, (QStringList { "20001=Sooner header", "20000=Later" }));
    const IUserPrompt::RichiestaLista& request = f.prompt->requests.first();
    QCOMPARE(request.messaggio, QStringLiteral("Remove table"));
    QCOMPARE(request.helpId, QStringLiteral("dlgaggiunginuovafunzionalita"));
    QVERIFY(!request.conTestoInput);
    QVERIFY(!request.selezioneMultipla);
    // Cancelling the list skips the warning, so only one question is asked.
    QCOMPARE(f.prompt->Domande().size(), listOk ? 2 : 1);

    QCOMPARE(doc->GetTabDati(20000) == nullptr, removed);
    QCOMPARE(doc->IsModified(), removed);
    QCOMPARE(doc->GetStoriaUndo().GetUndoCount(), removed ? 0 : 1);
    // The table goes when control returns to the event loop.
    QVERIFY(guard);
    // Before this call the removed table is already out of the document but still alive; after it
    // the guard is null only if the removal went through.
    runDeferredDeletes();
    QCOMPARE(guard.isNull(), removed);
    QVERIFY(doc->GetTabDati(20001));
}

// Keys returned by the list are checked against what was offered. Here 100 is a real table outside
// the user range, "x" is not a number and 50 does not exist, so nothing may be removed.
void KivCartellaTabelleUtenteTest::removeOnlyWhatWasOffered()
{
    PromptFixture f;
    auto doc = DocumentBuilder().build();
    auto* accounts = new KDTabDati(doc.get(), 100);
    accounts->SetSalvaConRighe(true);
    doc->AddKivDataUnit(accounts);
    doc->CreateTabDatiUserDefined(QStringLiteral("Mine"), QString());
    doc->SetModified(false);

    f.prompt->answer(ScriptedUserPrompt::TipoLista, true, QString(), { "100", "x", "50" });
    f.prompt->answer(ScriptedUserPrompt::TipoContinue, true);
    // Returns true although no table goes, so the result shows that the dialogue was confirmed,
    // not that something was removed.
    QVERIFY(doc->AggiungiFunzionalita_TabDatiUser_Rimuovi());
    runDeferredDeletes();
    QCOMPARE(doc->GetTabDati(100), accounts);
    QVERIFY(doc->GetTabDati(20000));
    QVERIFY(!doc->IsModified());
}

void KivCartellaTabelleUtenteTest::documentsTableLayout()
{
    auto doc = DocumentBuilder().build();
    KDTabDati* t = doc->CreateTabDatiDocuments();
    QVERIFY(t);
    QCOMPARE(t->GetId(), 60);
    // A second call returns the table that is already there, and the unit count stays at 1.
    QCOMPARE(doc->CreateTabDatiDocuments(), t);
    QCOMPARE(doc->GetKivDataUnitCount(), 1);
    QCOMPARE(t->GetNameXML(), QStringLiteral("Documents"));
    QCOMPARE(t->GetHeader(), QStringLiteral("Documents"));
    QCOMPARE(t->GetOrdineVisualizzazione(), 800);
    QVERIFY(t->IsSalvaConRighe());
    QVERIFY(t->IsVisibile());
    QVERIFY(doc->IsModified());
    QCOMPARE(t->GetNrRighe(), 1);
    // The first row already carries its unique number, 1.
    QCOMPARE(t->GetRigheMap(KDTabDati::ListaBase)->at(0)->nrUnico, 1);

    const ColonneVisteContainer& viste = t->GetVisteList();
    QCOMPARE(viste.GetDefaultNrVista(), 1);
    QCOMPARE(viste.CountViste(), 2);
    const QList<int> all { 100, 102, 105, 200, 201 };
    QCOMPARE(fieldNumbers(viste.GetListaCampi()), all);
    QCOMPARE(viste.GetColonna(100).GetLargUnit(), 400);
    const ColonnaList base = viste.GetVista(1);
    QCOMPARE(base.GetNomeVistaXML(), QStringLiteral("Base"));
    QVERIFY(base.IsDiSistema());
    // Both views hold the same five columns. They differ in what is shown: Base leaves 200 and 201
    // hidden, Complete shows all five.
    QCOMPARE(fieldNumbers(base), all);
    QCOMPARE(shownFieldNumbers(base), (QList<int> { 100, 102, 105 }));
    const ColonnaList complete = viste.GetVista(2);
    QCOMPARE(complete.GetNomeVistaXML(), QStringLiteral("Complete"));
    QVERIFY(complete.IsDiSistema());
    QCOMPARE(shownFieldNumbers(complete), all);
}

// Built like the documents table, with two views and the display order 800, but its views are not
// system views and both show all five columns.
void KivCartellaTabelleUtenteTest::parametersTableLayout()
{
    auto doc = DocumentBuilder().build();
    KDTabDati* t = doc->CreateTabDatiParameters();
    QVERIFY(t);
    QCOMPARE(t->GetId(), 61);
    QCOMPARE(doc->CreateTabDatiParameters(), t);
    QCOMPARE(t->GetNameXML(), QStringLiteral("Parameters"));
    QCOMPARE(t->GetOrdineVisualizzazione(), 800);
    QVERIFY(t->IsSalvaConRighe());
    QVERIFY(t->IsVisibile());
    QVERIFY(doc->IsModified());
    QCOMPARE(t->GetNrRighe(), 1);

    const ColonneVisteContainer& viste = t->GetVisteList();
    QCOMPARE(viste.GetDefaultNrVista(), 1);
    // The same key columns as in the system-key table, with column 102 placed before 32020.
    const QList<int> all { 32010, 32011, 32012, 102, 32020 };
    for (const int nr : { 1, 2 }) {
        const ColonnaList vista = viste.GetVista(nr);
        QCOMPARE(vista.GetNrVista(), nr);
        QVERIFY(!vista.IsDiSistema());
        QCOMPARE(shownFieldNumbers(vista), all);
    }
    QCOMPARE(viste.GetVista(2).GetNomeVistaXML(), QStringLiteral("Complete"));
}

void KivCartellaTabelleUtenteTest::documentsTableAddAndRemove()
{
    PromptFixture f;
    auto doc = DocumentBuilder().build();

    // With no documents table there is nothing to confirm, so the call fails without asking.
    QVERIFY(!doc->AggiungiFunzionalita_TabDatiDocuments_Rimuovi());
    QVERIFY(f.prompt->Domande().isEmpty());

    f.prompt->answer(ScriptedUserPrompt::TipoContinue, false);
    QVERIFY(!doc->AggiungiFunzionalita_TabDatiDocuments_Aggiungi(true));
    QVERIFY(!doc->GetTabDati(60));

    f.prompt->answer(ScriptedUserPrompt::TipoContinue, true);
    KDTabDati* t = doc->AggiungiFunzionalita_TabDatiDocuments_Aggiungi(true);
    QVERIFY(t);
    // Counts both dialogues so far, the declined and the accepted one.
    QCOMPARE(f.prompt->Domande().size(), 2);
    // Present already: returned without a question.
    QCOMPARE(doc->AggiungiFunzionalita_TabDatiDocuments_Aggiungi(true), t);
    QCOMPARE(f.prompt->Domande().size(), 2);

    // Clears the flag set by the creation, so the declined removal can be shown to leave the
    // document unmodified.
    doc->SetModified(false);
    f.prompt->answer(ScriptedUserPrompt::TipoContinue, false);
    QVERIFY(!doc->AggiungiFunzionalita_TabDatiDocuments_Rimuovi());
    QCOMPARE(doc->GetTabDati(60), t);
    QVERIFY(!doc->IsModified());

    QPointer<KDTabDati> guard(t);
    f.prompt->answer(ScriptedUserPrompt::TipoContinue, true);
    QVERIFY(doc->AggiungiFunzionalita_TabDatiDocuments_Rimuovi());
    QVERIFY(!doc->GetTabDati(60));
    QVERIFY(doc->IsModified());
    runDeferredDeletes();
    QVERIFY(guard.isNull());
}

void KivCartellaTabelleUtenteTest::documentsAndParametersSurviveSaving()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString name = dir.filePath(QStringLiteral("tables.ac2"));
    // Receives the reloaded document. The original ends with the inner block, so the checks after
    // it see only what came back from the file.
    std::unique_ptr<KivCartella> written;
    {
        auto doc = DocumentBuilder().build();
        doc->SysKey_CreateUnit();
        doc->CreateTabDatiDocuments();
        doc->CreateTabDatiParameters();
        doc->CreateTabDatiUserDefined(QStringLiteral("Orders"), QString());
        QString errore;
        written = saveAndReload(*doc, name, DocumentBuilder(), &errore);
        // QVERIFY2 returns on failure and shows the error text, so the dereferences below are not
        // reached with a null document.
        QVERIFY2(written, qPrintable(errore));
    }
    const auto& doc = written;

    // Sorted by display order, not by id: 60 and 61 have 800, the system-key table 50 has 900 and
    // the user table has 1000.
    QCOMPARE(tableIds(*doc), (QList<int> { 60, 61, 50, 20000 }));
    const KDTabDati* documents = doc->GetTabDati(60);
    QVERIFY(documents->GetVisteList().GetVista(1).IsDiSistema());
    QCOMPARE(
        shownFieldNumbers(documents->GetVisteList().GetVista(1)), (QList<int> { 100, 102, 105 }));
    QCOMPARE(documents->GetVisteList().GetDefaultNrVista(), 1);
    // Together with the check on table 60 this shows that the system flag of a view is kept in
    // both states.
    QVERIFY(!doc->GetTabDati(61)->GetVisteList().GetVista(1).IsDiSistema());
    QCOMPARE(doc->GetTabDati(20000)->GetNameXML(), QStringLiteral("Orders"));
    QVERIFY(doc->GetTabDati(20000)->IsVisibile());
}

void KivCartellaTabelleUtenteTest::newDocumentGetsUserTables()
{
    auto source = DocumentBuilder().build();
    source->CreateTabDatiDocuments();
    source->CreateTabDatiParameters();
    auto* first = new KDTabDati(source.get(), 20000);
    first->SetName(QStringLiteral("Second shown"));
    // Display order and ids run against each other: 20000 has 1000 while 20005 has 10, so "First
    // shown" must be taken over first.
    first->SetOrdineVisualizzazione(1000);
    source->AddKivDataUnit(first);
    auto* fifth = new KDTabDati(source.get(), 20005);
    fifth->SetName(QStringLiteral("First shown"));
    fifth->SetNameXML(QStringLiteral("FirstXml"));
    fifth->SetOrdineVisualizzazione(10);
    source->AddKivDataUnit(fifth);
    auto* known = new KDTabDati(source.get(), 20007);
    known->SetName(QStringLiteral("Known"));
    source->AddKivDataUnit(known);

    auto target = DocumentBuilder().build();
    // A null source is accepted and adds nothing.
    target->ConvertiNuova_CreaTabDatiUserDefined(nullptr);
    QCOMPARE(target->GetKivDataUnitCount(), 0);
    // Has the same name as a source table and occupies 20000, so "Known" must not be added again
    // and the others need new ids.
    auto* existing = new KDTabDati(target.get(), 20000);
    existing->SetName(QStringLiteral("Known"));
    existing->SetOrdineVisualizzazione(1000);
    target->AddKivDataUnit(existing);

    target->ConvertiNuova_CreaTabDatiUserDefined(source.get());
    // Ids are given anew in display order: 60 and 61 are created, "First shown" goes from 20005 to
    // 20001, "Second shown" from 20000 to 20002, and "Known" is found by name.
    QCOMPARE(tableIds(*target), (QList<int> { 60, 61, 20000, 20001, 20002 }));
    QCOMPARE(target->GetTabDati(20001)->GetNameXML(), QStringLiteral("FirstXml"));
    QCOMPARE(target->GetTabDati(20001)->GetName(), QStringLiteral("First shown"));
    QCOMPARE(target->GetTabDati(20002)->GetName(), QStringLiteral("Second shown"));
    // The new table has its starting row although the test added none to the source table.
    QCOMPARE(target->GetTabDati(20002)->GetNrRighe(), 1);

    // A second run finds everything and adds nothing.
    target->ConvertiNuova_CreaTabDatiUserDefined(source.get());
    QCOMPARE(target->GetKivDataUnitCount(), 5);
}

// The names in the list are also the commands that AggiungiFunzionalita_Esegui accepts. The list
// follows the tables present: removing is offered once a table exists, and adding the documents
// table only while it is missing.
void KivCartellaTabelleUtenteTest::windowListFollowsTables()
{
    PromptFixture f;
    auto doc = DocumentBuilder().build();
    QCOMPARE(
        doc->AggiungiFunzionalita_Lista(), (QStringList { "addUserTable", "addTableDocuments" }));
    // Not offered: nothing is asked.
    QVERIFY(!doc->AggiungiFunzionalita_Esegui(QStringLiteral("removeTableDocuments")));
    QVERIFY(f.prompt->Domande().isEmpty());

    // The answers stand in the order of the questions: first the confirmation, then the name.
    f.prompt->answer(ScriptedUserPrompt::TipoContinue, true);
    f.prompt->answer(ScriptedUserPrompt::TipoText, true, QStringLiteral("Orders"));
    QVERIFY(doc->AggiungiFunzionalita_Esegui(QStringLiteral("addUserTable")));
    f.prompt->answer(ScriptedUserPrompt::TipoContinue, true);
    QVERIFY(doc->AggiungiFunzionalita_Esegui(QStringLiteral("addTableDocuments")));
    QCOMPARE(doc->AggiungiFunzionalita_Lista(),
        (QStringList { "addUserTable", "removeUserTable", "removeTableDocuments" }));

    // Removing a user table asks for the table first and for the confirmation second, the reverse
    // of adding one.
    f.prompt->answer(ScriptedUserPrompt::TipoLista, true, QString(), { "20000" });
    f.prompt->answer(ScriptedUserPrompt::TipoContinue, true);
    QVERIFY(doc->AggiungiFunzionalita_Esegui(QStringLiteral("removeUserTable")));
    f.prompt->answer(ScriptedUserPrompt::TipoContinue, true);
    QVERIFY(doc->AggiungiFunzionalita_Esegui(QStringLiteral("removeTableDocuments")));
    QCOMPARE(
        doc->AggiungiFunzionalita_Lista(), (QStringList { "addUserTable", "addTableDocuments" }));
    // No scripted answer may be left over; a remaining one would mean that a step asked fewer
    // questions than planned.
    QCOMPARE(f.prompt->RisposteRimaste(), 0);
    // Destroys the removed tables now, while their document still exists.
    runDeferredDeletes();
}

// The .moc include below covers both Q_OBJECT classes defined here, NotATable and the test class.
KIVARA_REGISTER_TEST(KivCartellaTabelleUtenteTest)

#include "tst_kivcartella_tabelleutente.moc"
