/*
 * Drives KivCartella::SetupTabelle without a window: a scripted prompt returns prepared
 * StruTabella entries, and the tests check what reaches the tables, the undo history, the modified
 * flags and the notifications. SetupFixture builds the document, a recording engine and two
 * tables, and puts the prompt into a static slot that its destructor empties. A typical test
 * copies a table's column model into an entry, alters it, queues the answer and then calls
 * SetupTabelle. The answer has to be queued first, because the prompt is asked during that call.
 */
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/prompt/scriptedsetuptabelleprompt.h"
#include "base/services/apptext.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/operazioneundo.h"
#include "devtools/testregistry.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

OpzioniCreaCartella options()
{
    OpzioniCreaCartella o(CartellaAppDes(100, 110, 130));
    // The language is pinned to the C locale instead of following the machine. The document and
    // its engine are both built from these options, so they agree on it.
    o.lingua = QLocale::c();
    return o;
}

// An engine that logs the notification sent after a command, so a test can check how often it came
// and with which flag in one comparison.
class RecordingAction : public KivAction
{
public:
    explicit RecordingAction(KivCartella* cartella)
        : KivAction(cartella, options())
    {
    }
    // The base version is not called, so the call has no effect beyond the new list entry: one
    // notification with true leaves { true }.
    void ChangeNotifyAfterCommand(bool ricalcola) override { afterCommand.append(ricalcola); }

    QList<bool> afterCommand;
};

// Builds a view with a single column on field 102. The number tells views apart in a container:
// adding a view numbered 2 to a model that holds view 1 gives two views.
ColonnaList view(int nr, const QString& name)
{
    ColonnaList vista;
    vista.SetNrVista(nr);
    vista.SetNomeVista(name, false);
    TipoColonna colonna(true);
    colonna.SetNrCampoDati(102);
    colonna.SetNomeCampo(QStringLiteral("Description"));
    vista.append(colonna);
    return vista;
}

// A document with undo on, an accounts table and a user table, each with
// one view named "Base", and a prompt that answers from a script.
struct SetupFixture
{
    SetupFixture()
    {
        doc.SetKivAction(action);
        doc.GetStoriaUndo().SetNrMaxUndo(10);
        accounts = addTable(100, QStringLiteral("Accounts"));
        user = addTable(20000, QStringLiteral("Orders"));
        // Building the tables goes through setters that can mark things as modified. The flags are
        // cleared after that, so a later IsModified() speaks only of what the test did.
        doc.SetModified(false);
        accounts->SetModified(false);
        user->SetModified(false);
        auto owned = std::make_unique<ScriptedSetupTabellePrompt>();
        // The plain pointer is taken before the move, since owned is empty afterwards. It stays
        // usable as long as the prompt is installed.
        prompt = owned.get();
        ISetupTabellePrompt::Set(std::move(owned));
    }
    // The slot is static and outlives the fixture. Without this reset the next test would start
    // with the script of this one.
    ~SetupFixture() { ISetupTabellePrompt::Set(nullptr); }

    // Gives the table a name, a visible state and one named view. A test that needs a table
    // lacking one of these changes it afterwards or builds its own.
    KDTabDati* addTable(int id, const QString& name)
    {
        auto* tabella = new KDTabDati(&doc, id);
        tabella->SetName(name);
        tabella->SetSalvaConRighe(true);
        tabella->SetVisibile(true);
        tabella->GetVisteList().SetVista(view(1, QStringLiteral("Base")));
        doc.AddKivDataUnit(tabella);
        return tabella;
    }

    // An entry as the dialog makes it: a copy of the table's column model.
    static StruTabella entry(const KDTabDati* tabella)
    {
        // Only the views are filled in. The other fields keep their defaults, and a test sets just
        // those it wants to see applied.
        StruTabella voce;
        voce.viste = tabella->GetVisteList();
        return voce;
    }

    // Has to stand before action: members are initialised in order of declaration, and the engine
    // takes the address of this document.
    KivCartella doc { options() };
    RecordingAction* action = new RecordingAction(&doc);
    KDTabDati* accounts = nullptr;
    KDTabDati* user = nullptr;
    ScriptedSetupTabellePrompt* prompt = nullptr;
};

// Lists the names in container order, so a comparison with { "Base", "Second" } checks the order
// as well as the content.
QStringList viewNames(const KDTabDati* tabella)
{
    QStringList out;
    const ColonneVisteContainer& viste = tabella->GetVisteList();
    for (int i = 0; i < viste.CountViste(); ++i)
        out.append(viste.GetVistaAt(i).GetNomeVista());
    return out;
}

} // namespace

// The test slots build their own SetupFixture, so no document, undo step or scripted answer passes
// from one to the next.
class KivCartellaSetupTest : public QObject
{
    Q_OBJECT

private slots:
    void cancelChangesNothing();
    void acceptWithoutChanges();
    void hideTable();
    // Qt Test pairs this slot with the test of the same name without _data and runs that test once
    // for each row.
    void xmlNameOnlyForUserTables_data();
    void xmlNameOnlyForUserTables();
    void headerAndViewsAreOneUndoStep();
    void namesAndVisibilityStayAfterUndo();
    void entriesThatCannotApplyAreSkipped();
    void deletedColumnsLoseTheirValuesWithUndo();
};

void KivCartellaSetupTest::cancelChangesNothing()
{
    SetupFixture f;
    f.prompt->AggiungiAnnulla();
    QSignalSpy visibility(&f.doc, &KivCartella::TabVisibilityChanged);
    QVERIFY(!f.doc.SetupTabelle(100, 1, nullptr));
    // The script records what it was asked, which shows that the engine, table id and view number
    // arrive at the prompt unchanged.
    QCOMPARE(f.prompt->Richieste().size(), 1);
    QCOMPARE(f.prompt->Richieste().first().engine, f.action);
    QCOMPARE(f.prompt->Richieste().first().tableId, 100);
    QCOMPARE(f.prompt->Richieste().first().viewNr, 1);

    // Without an answerer the dialog counts as cancelled too.
    ISetupTabellePrompt::Set(nullptr);
    QVERIFY(!f.doc.SetupTabelle(100, 1, nullptr));

    // The spy and the engine's log were in place before the first call, so these checks cover both
    // cancelled calls. f.prompt is not read again, as its slot has been emptied.
    QCOMPARE(visibility.count(), 0);
    QVERIFY(f.action->afterCommand.isEmpty());
    QVERIFY(!f.doc.IsModified());
    QCOMPARE(f.doc.GetStoriaUndo().GetUndoCount(), 0);
}

void KivCartellaSetupTest::acceptWithoutChanges()
{
    SetupFixture f;
    // An empty set of entries is still an acceptance: the signal and the engine's notification
    // each come once, while the undo history and modified flag stay untouched.
    f.prompt->AggiungiAccetta({});
    QSignalSpy visibility(&f.doc, &KivCartella::TabVisibilityChanged);
    QVERIFY(f.doc.SetupTabelle(100, 1, nullptr));
    QCOMPARE(visibility.count(), 1);
    QCOMPARE(f.action->afterCommand, QList<bool> { true });
    QCOMPARE(f.doc.GetStoriaUndo().GetUndoCount(), 0);
    QVERIFY(!f.doc.IsModified());
}

void KivCartellaSetupTest::hideTable()
{
    SetupFixture f;
    StruTabella voce = SetupFixture::entry(f.accounts);
    voce.visibile = false;
    // Only table 100 has an entry. The user table is absent from the answer and must therefore
    // keep its visibility.
    f.prompt->AggiungiAccetta({ { 100, voce } });
    QSignalSpy visibility(&f.doc, &KivCartella::TabVisibilityChanged);
    QVERIFY(f.doc.SetupTabelle(100, 1, nullptr));
    QVERIFY(!f.accounts->IsVisibile());
    QVERIFY(f.user->IsVisibile());
    QCOMPARE(visibility.count(), 1);
    QVERIFY(f.accounts->IsModified());
    QVERIFY(f.doc.IsModified());
    // Hiding a table leaves an undo step, although undoing does not show the table again, as
    // namesAndVisibilityStayAfterUndo checks.
    QCOMPARE(f.doc.GetStoriaUndo().GetUndoCount(), 1);
}

void KivCartellaSetupTest::xmlNameOnlyForUserTables_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("xml");

    // Both rows receive the same XML name, "New orders!". Table 100 must keep "Accounts", while
    // table 20000 takes it in cleaned form: space and exclamation mark go and the second word gets
    // a capital, giving "NewOrders".
    QTest::newRow("accounts") << 100 << QStringLiteral("Accounts");
    QTest::newRow("user table") << 20000 << QStringLiteral("NewOrders");
}

void KivCartellaSetupTest::xmlNameOnlyForUserTables()
{
    QFETCH(int, id);
    QFETCH(QString, xml);
    SetupFixture f;
    KDTabDati* tabella = f.doc.GetTabDati(id);
    StruTabella voce = SetupFixture::entry(tabella);
    voce.nomeXml = QStringLiteral("New orders!");
    f.prompt->AggiungiAccetta({ { id, voce } });
    QVERIFY(f.doc.SetupTabelle(id, 1, nullptr));
    QCOMPARE(tabella->GetNameXML(), xml);
}

void KivCartellaSetupTest::headerAndViewsAreOneUndoStep()
{
    SetupFixture f;
    // Gives the table a header of its own, so undo has a definite text to return to instead of the
    // table's name.
    f.accounts->SetHeader(QStringLiteral("Chart"));
    StruTabella header = SetupFixture::entry(f.accounts);
    header.intestazione = QStringLiteral("Chart of accounts");
    StruTabella views = SetupFixture::entry(f.user);
    // The entry holds a copy of the views, so the user table still has only "Base" until
    // SetupTabelle applies the answer.
    views.viste.SetVista(view(2, QStringLiteral("Second")));
    views.viste.SetDefaultNrVista(2);
    f.prompt->AggiungiAccetta({ { 20000, views }, { 100, header } });

    QVERIFY(f.doc.SetupTabelle(100, 1, nullptr));
    QCOMPARE(f.accounts->GetHeader(), QStringLiteral("Chart of accounts"));
    QCOMPARE(viewNames(f.user), (QStringList { "Base", "Second" }));
    QCOMPARE(f.user->GetVisteList().GetDefaultNrVista(), 2);

    StoriaUndo& storia = f.doc.GetStoriaUndo();
    // Two tables change in different ways, yet one step covers both. A single undo must therefore
    // restore the header and the views together.
    QCOMPARE(storia.GetUndoCount(), 1);
    QCOMPARE(storia.GetStringUndo().contains(QStringLiteral("Edit view")), true);

    QVERIFY(storia.UndoOperazione());
    QCOMPARE(f.accounts->GetHeader(), QStringLiteral("Chart"));
    QCOMPARE(viewNames(f.user), QStringList { "Base" });
    // The fixture chooses no default view, so undo has to bring back 0 and not view 1.
    QCOMPARE(f.user->GetVisteList().GetDefaultNrVista(), 0);

    QVERIFY(storia.RedoOperazione());
    QCOMPARE(f.accounts->GetHeader(), QStringLiteral("Chart of accounts"));
    QCOMPARE(viewNames(f.user), (QStringList { "Base", "Second" }));
}

void KivCartellaSetupTest::namesAndVisibilityStayAfterUndo()
{
    SetupFixture f;
    StruTabella voce = SetupFixture::entry(f.user);
    voce.nome = QStringLiteral("Purchase orders");
    voce.visibile = false;
    voce.intestazione = QStringLiteral("Purchases");
    f.prompt->AggiungiAccetta({ { 20000, voce } });
    QVERIFY(f.doc.SetupTabelle(20000, 1, nullptr));
    QCOMPARE(f.user->GetName(), QStringLiteral("Purchase orders"));
    // An XML name already set is kept by a new name.
    QCOMPARE(f.user->GetNameXML(), QStringLiteral("Orders"));

    StoriaUndo& storia = f.doc.GetStoriaUndo();
    QVERIFY(storia.UndoOperazione());
    // The table had no header of its own: its title follows its name again,
    // the new one, and every later one.
    QCOMPARE(f.user->GetOwnHeader(), QString());
    QCOMPARE(f.user->GetHeader(), QStringLiteral("Purchase orders"));
    QCOMPARE(f.user->GetName(), QStringLiteral("Purchase orders"));
    QVERIFY(!f.user->IsVisibile());
    f.user->SetName(QStringLiteral("Supplier orders"));
    QCOMPARE(f.user->GetHeader(), QStringLiteral("Supplier orders"));
    // The rename above went straight to the table and not through the undo history, so the undone
    // step can still be redone.
    QVERIFY(storia.RedoOperazione());
    QCOMPARE(f.user->GetHeader(), QStringLiteral("Purchases"));
}

void KivCartellaSetupTest::entriesThatCannotApplyAreSkipped()
{
    SetupFixture f;
    // Three entries that must be ignored: id 55 has no table, 101 is a table without views, and
    // the only view of 102 has no name. All carry a new header and a hidden state, so an applied
    // one would show.
    auto* noViews = new KDTabDati(&f.doc, 101);
    f.doc.AddKivDataUnit(noViews);
    KDTabDati* unnamed = f.addTable(102, QStringLiteral("Unnamed view"));
    ColonneVisteContainer senzaNome;
    senzaNome.SetVista(view(1, QString()));
    unnamed->SetVisteList(senzaNome);
    // The tables were added after the fixture had cleared the flag, so it is cleared once more.
    f.doc.SetModified(false);

    StruTabella voce = SetupFixture::entry(f.accounts);
    voce.intestazione = QStringLiteral("Changed");
    voce.visibile = false;
    f.prompt->AggiungiAccetta({ { 55, voce }, { 101, voce }, { 102, voce } });
    QSignalSpy visibility(&f.doc, &KivCartella::TabVisibilityChanged);
    QVERIFY(f.doc.SetupTabelle(100, 1, nullptr));
    // Table 101 was never given a name, so its header, which falls back to the name, is empty.
    QCOMPARE(noViews->GetHeader(), QString());
    QVERIFY(unnamed->IsVisibile());
    QCOMPARE(unnamed->GetHeader(), QStringLiteral("Unnamed view"));
    QCOMPARE(f.doc.GetStoriaUndo().GetUndoCount(), 0);
    QVERIFY(!f.doc.IsModified());
    QCOMPARE(visibility.count(), 1);
}

// A new column takes the lowest free user field number, the one a deleted
// column had: the deleted column's values must not show up in it.
void KivCartellaSetupTest::deletedColumnsLoseTheirValuesWithUndo()
{
    SetupFixture f;
    ColonnaList vista = view(1, QStringLiteral("Base"));
    vista.append(TipoColonna(QStringLiteral("Notes"), 4096, TipoDefCampo(TVC_TESTO), 0));
    ColonneVisteContainer viste;
    viste.SetVista(vista);
    // Replaces the fixture's views, so view 1 now has the columns 102 and 4096.
    f.accounts->SetVisteList(viste);
    auto riga = std::make_unique<TipoRiga>();
    // One value for a column that stays and one for the column to be deleted, to show that only
    // the latter is lost.
    riga->CampoDatiSet(102, QStringLiteral("Cash"));
    riga->CampoDatiSet(4096, QStringLiteral("Private"));
    f.accounts->GetRigheMap(RigaList::ListaBase)->listaRighe.push_back(std::move(riga));

    // The setup's column model without Notes.
    ColonnaList senza = vista;
    senza.RemoveColonna(4096);
    StruTabella voce;
    voce.viste.SetVista(senza);
    f.prompt->AggiungiAccetta({ { 100, voce } });
    QVERIFY(f.doc.SetupTabelle(100, 1, nullptr));
    QVERIFY(!f.accounts->GetVisteList().GetListaCampi().NcdExist(4096));
    // With Notes gone, 4096 is free again and is the number handed out next. A value left in the
    // row would appear in the new column.
    const int nuovo = f.accounts->GetVisteList().GetListaCampi().GetNuovoNcd();
    QCOMPARE(nuovo, 4096);
    QString value;
    f.accounts->CampoDatiGet(0, nuovo, value);
    QVERIFY2(value.isEmpty(), qPrintable(value));
    f.accounts->CampoDatiGet(0, 102, value);
    QCOMPARE(value, QStringLiteral("Cash"));

    QVERIFY(f.doc.GetStoriaUndo().UndoOperazione());
    // value still holds "Cash" here, so reading "Private" proves that undo put the text back into
    // the row.
    f.accounts->CampoDatiGet(0, 4096, value);
    QCOMPARE(value, QStringLiteral("Private"));
    QVERIFY(f.accounts->GetVisteList().GetVista(1).NcdExist(4096));
}

KIVARA_REGISTER_TEST(KivCartellaSetupTest)

#include "tst_kivcartella_setup.moc"
