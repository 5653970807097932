/*
 * Runs the optional features of an accounting engine by their text keys and checks three places
 * that must agree: the engine's base data flags, the tables and columns of the document, and the
 * list of functions still on offer. Most cases build a fresh document through Documento, queue
 * answers for the confirmation prompt where a feature asks, run the key, and then undo it or run
 * the opposite key. The last two cases leave the menu and check that base data survive a trip
 * through the system keys and that documents of earlier years are released. The prompt is global,
 * so it is cleared after each test.
 */
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/prompt/scripteduserprompt.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/undo/storiaundo.h"
#include "base/values/listacontcampo.h"
#include "devtools/testregistry.h"
#include "kivapp/cassa/contcassa.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/scopedmanagers.h"

#include <QTest>

#include <memory>

namespace {

// The language is fixed to US English, so documents do not depend on the locale of the machine
// that runs the tests.
OpzioniCreaCartella opzioni(int gruppo, int numero)
{
    OpzioniCreaCartella o;
    o.tipo = CartellaAppDes(gruppo, numero, 100);
    o.lingua = QLocale(QLocale::English, QLocale::UnitedStates);
    return o;
}

// Keeps a document and its engine together for one test. The engine pointer is borrowed from the
// document, so it must not be used once cartella has been reset.
struct Documento
{
    explicit Documento(const OpzioniCreaCartella& o)
        : cartella(DocumentBuilder(o).programEngine().build())
    {
        // The undo limit is set before a test does anything, so that the steps counted and undone
        // later fall under it.
        cartella->GetStoriaUndo().SetNrMaxUndo(10);
        // The cast gives null for an engine that is not a ContBase, so the group and number passed
        // in must belong to an accounting type.
        motore = qobject_cast<ContBase*>(cartella->GetKivAction());
    }

    bool undo() { return cartella->GetStoriaUndo().UndoOperazione(); }

    std::unique_ptr<KivCartella> cartella;
    ContBase* motore = nullptr;
};

// Answers every confirmation with the given button.
void rispondi(int quante, IUserPrompt::Risposta pulsante)
{
    auto prompt = std::make_unique<ScriptedUserPrompt>();
    for (int i = 0; i < quante; ++i) {
        ScriptedUserPrompt::Risposta r;
        r.pulsante = pulsante;
        prompt->Aggiungi(r);
    }
    // The new prompt replaces the one set before, so answers left over from an earlier call are
    // not carried into the next question.
    IUserPrompt::Set(std::move(prompt));
}

// Returns a copy of the column. A test must call this again after a feature or an undo to see the
// new state.
TipoColonna colonna(KDTabDati* tabella, int ncd)
{
    return tabella->GetVisteList().GetColonna(ncd);
}

// Asks the engine for its list anew at each call, so comparing the result before and after a
// feature shows what the menu gained or lost.
QStringList chiavi(ContBase* motore)
{
    ListaContCampo lista;
    motore->AggiungiFunzionalita_FunzioniDisponibili(lista);
    QStringList out;
    for (int i = 0; i < lista.count(); ++i)
        out << lista.GetReturnValueAtIndex(i);
    return out;
}

} // namespace

class ContBaseFunctionsMenuTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void unknownKeysChangeNothing_data();
    void unknownKeysChangeNothing();
    void addressColumnsAreUndone();
    void editableVatAmountTypeIsUndone();
    void budgetTableNeedsConfirmation();
    void itemsTableRemoval();
    void upperCaseAccountsAreUndone();
    void lockedTransactionsKeepCase();
    void quantityColumnsFollowTheAccounts();
    void baseDataSurviveTheSystemKeys();
    void keptPreviousYearDocumentsAreReleased();
};

// Qt Test runs this after each test function and each data row. It removes the prompt left by
// rispondi, so the next test starts with no answers queued.
void ContBaseFunctionsMenuTest::cleanup()
{
    IUserPrompt::Set(nullptr);
}

// The rows are near misses of the real key tabBudgetAdd: no text, a capital first letter, and the
// key without its ending. Keys must match exactly, including case.
void ContBaseFunctionsMenuTest::unknownKeysChangeNothing_data()
{
    QTest::addColumn<QString>("chiave");
    QTest::newRow("empty") << QString();
    QTest::newRow("case") << QStringLiteral("TabBudgetAdd");
    QTest::newRow("other") << QStringLiteral("tabBudget");
}

void ContBaseFunctionsMenuTest::unknownKeysChangeNothing()
{
    QFETCH(QString, chiave);
    Documento d(opzioni(100, 110));
    // Building the document may have marked it as modified. Clearing the mark makes the later
    // check speak for the call alone.
    d.cartella->SetModified(false);
    // The Ok answers are there so that a key matched by mistake would get its confirmation and
    // really add the table. With no answers the question would count as cancelled and the mistake
    // could go unseen.
    rispondi(3, IUserPrompt::RispostaOk);
    QVERIFY(!d.motore->AggiungiFunzionalita_Esegui(chiave));
    QVERIFY(!d.cartella->IsModified());
    QVERIFY(!d.cartella->GetTabDati(106));
    QCOMPARE(d.cartella->GetStoriaUndo().GetUndoCount(), 0);
}

void ContBaseFunctionsMenuTest::addressColumnsAreUndone()
{
    Documento d(opzioni(100, 100));
    QVERIFY(chiavi(d.motore).contains(QStringLiteral("indirizziInTabContiAdd")));
    QVERIFY(d.motore->AggiungiFunzionalita_Esegui(QStringLiteral("indirizziInTabContiAdd")));
    KDTabDati* conti = d.motore->tabConti;
    QVERIFY(d.motore->datiBaseConta.ConIndirizziInTabConti);
    QVERIFY(conti->GetVisteList().ColonnaExist(1100));
    QVERIFY(conti->GetVisteList().VistaExist(21));
    // A feature that is present leaves the menu, and the undo below must bring its key back.
    QVERIFY(!chiavi(d.motore).contains(QStringLiteral("indirizziInTabContiAdd")));
    // A second run finds the feature present.
    QVERIFY(!d.motore->AggiungiFunzionalita_ListaIndirizziInTabConti());
    // One step in the history means that the first run was recorded as a single undo step and that
    // the refused second run added none.
    QCOMPARE(d.cartella->GetStoriaUndo().GetUndoCount(), 1);

    QVERIFY(d.undo());
    QVERIFY(!d.motore->datiBaseConta.ConIndirizziInTabConti);
    QVERIFY(!conti->GetVisteList().ColonnaExist(1100));
    QVERIFY(!conti->GetVisteList().VistaExist(21));
    QVERIFY(chiavi(d.motore).contains(QStringLiteral("indirizziInTabContiAdd")));
}

void ContBaseFunctionsMenuTest::editableVatAmountTypeIsUndone()
{
    OpzioniCreaCartella o = opzioni(100, 110);
    // The option is switched off at creation, because the menu offers the key only while the
    // feature is missing.
    o.utenteModificaIvaImportoBaseIs = false;
    Documento d(o);
    KDTabDati* mov = d.motore->tabMov;
    // Before the change, column 1131 is protected and hidden in view 1. The feature has to lift
    // both, and the undo has to restore the protection.
    QVERIFY(colonna(mov, 1131).IsDiSistemaProtetto());
    QVERIFY(!mov->GetVisteList().GetVista(1).GetColonnaByNcd(1131).IsVisible());
    QVERIFY(chiavi(d.motore).contains(QStringLiteral("utenteModificaIvaImportoBaseIs")));

    QVERIFY(
        d.motore->AggiungiFunzionalita_Esegui(QStringLiteral("utenteModificaIvaImportoBaseIs")));
    QVERIFY(d.motore->datiBaseConta.utenteModificaIvaImportoBaseIs);
    QVERIFY(!colonna(mov, 1131).IsDiSistemaProtetto());
    QVERIFY(mov->GetVisteList().GetVista(1).GetColonnaByNcd(1131).IsVisible());
    QVERIFY(!chiavi(d.motore).contains(QStringLiteral("utenteModificaIvaImportoBaseIs")));

    QVERIFY(d.undo());
    QVERIFY(!d.motore->datiBaseConta.utenteModificaIvaImportoBaseIs);
    QVERIFY(colonna(mov, 1131).IsDiSistemaProtetto());

    // Without VAT there is nothing to make editable.
    Documento senzaIva(opzioni(100, 100));
    QVERIFY(!senzaIva.motore->AggiungiFunzionalita_ModificaIvaImportoBaseIs());

    // Nor without the VAT report table.
    Documento senzaRiassunto(o);
    // The table is deleted from the document and the engine's own pointer is cleared by hand, so
    // that neither still leads to table 111 when the function looks for it.
    QVERIFY(senzaRiassunto.cartella->DeleteKivDataUnit(111, false));
    senzaRiassunto.motore->tabRiassuntoIva = nullptr;
    QVERIFY(!senzaRiassunto.motore->AggiungiFunzionalita_ModificaIvaImportoBaseIs());
    // A refusal must leave no half-made change: the flag stays off and the column stays protected.
    QVERIFY(!senzaRiassunto.motore->datiBaseConta.utenteModificaIvaImportoBaseIs);
    QVERIFY(colonna(senzaRiassunto.motore->tabMov, 1131).IsDiSistemaProtetto());
}

void ContBaseFunctionsMenuTest::budgetTableNeedsConfirmation()
{
    Documento d(opzioni(110, 100));
    QVERIFY(chiavi(d.motore).contains(QStringLiteral("tabBudgetAdd")));
    // Without an answer the question counts as cancelled.
    QVERIFY(d.motore->AggiungiFunzionalita_Esegui(QStringLiteral("tabBudgetAdd")));
    // Esegui returned true although the question was cancelled and no table exists. For this key
    // the result tells that the key was handled, not that the table was added. The direct call to
    // the removal function further down does return false on Cancel.
    QVERIFY(!d.motore->tabBudget);
    QVERIFY(!d.cartella->GetTabDati(106));

    rispondi(1, IUserPrompt::RispostaOk);
    QVERIFY(d.motore->AggiungiFunzionalita_Esegui(QStringLiteral("tabBudgetAdd")));
    QCOMPARE(d.motore->tabBudget, d.cartella->GetTabDati(106));
    // Needed beside the comparison above, which would also hold if both pointers were null.
    QVERIFY(d.motore->tabBudget);
    QVERIFY(d.motore->datiBaseConta.ConTabBudget);
    QVERIFY(d.cartella->IsModified());
    const QStringList offerte = chiavi(d.motore);
    QVERIFY(!offerte.contains(QStringLiteral("tabBudgetAdd")));
    QVERIFY(offerte.contains(QStringLiteral("tabBudgetRimuovi")));

    rispondi(1, IUserPrompt::RispostaCancel);
    QVERIFY(!d.motore->AggiungiFunzionalita_TabellaBudget_Rimuovi());
    QVERIFY(d.motore->tabBudget);

    rispondi(1, IUserPrompt::RispostaOk);
    QVERIFY(d.motore->AggiungiFunzionalita_Esegui(QStringLiteral("tabBudgetRimuovi")));
    QVERIFY(!d.motore->tabBudget);
    QVERIFY(!d.motore->datiBaseConta.ConTabBudget);
    // The removed table is destroyed by a deferred delete event, which normally waits for the
    // event loop. Sending these events by hand completes the deletion, so that the lookup by
    // number can find nothing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!d.cartella->GetTabDati(106));
}

void ContBaseFunctionsMenuTest::itemsTableRemoval()
{
    Documento d(opzioni(100, 100));
    // No prompt is set at this point, so the question counts as cancelled. Called directly, the
    // function reports this as false, and table 107 is not created.
    QVERIFY(!d.motore->AggiungiFunzionalita_TabellaItems_Aggiungi());
    QVERIFY(!d.cartella->GetTabDati(107));

    rispondi(1, IUserPrompt::RispostaOk);
    QVERIFY(d.motore->AggiungiFunzionalita_Esegui(QStringLiteral("tabItemsAggiungi")));
    QCOMPARE(d.motore->tabItems, d.cartella->GetTabDati(107));
    QCOMPARE(d.motore->tabItems->GetNameXML(), QStringLiteral("Items"));
    QVERIFY(d.motore->tabItems->GetVisteList().VistaExist(12));
    QVERIFY(chiavi(d.motore).contains(QStringLiteral("tabItemsRimuovi")));
    rispondi(1, IUserPrompt::RispostaOk);
    QVERIFY(d.motore->AggiungiFunzionalita_Esegui(QStringLiteral("tabItemsRimuovi")));
    QVERIFY(!d.motore->tabItems);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!d.cartella->GetTabDati(107));
}

void ContBaseFunctionsMenuTest::upperCaseAccountsAreUndone()
{
    OpzioniCreaCartella o = opzioni(100, 100);
    // The document must start with lower case allowed, or there would be nothing for the upper
    // case key to convert.
    o.conContiMinuscolo = true;
    Documento d(o);
    KDTabDati* conti = d.motore->tabConti;
    KDTabDati* mov = d.motore->tabMov;
    QVERIFY(!colonna(conti, 1011).GetDefCampo().maiuscolo);
    QString valore = QStringLiteral("cash");
    conti->CampoDatiSet(0, 1011, valore);
    valore = QStringLiteral("bank");
    mov->CampoDatiSet(0, 1351, valore);
    valore = QStringLiteral("keep me");
    // This value is the control. The conversion has to change 1011 in the accounts and 1351 in the
    // transactions, but must leave the text in 1012 as typed.
    mov->CampoDatiSet(0, 1012, valore);

    QVERIFY(d.motore->AggiungiFunzionalita_Esegui(QStringLiteral("conContiMaiuscolo")));
    QString letto;
    conti->CampoDatiGet(0, 1011, letto);
    QCOMPARE(letto, QStringLiteral("CASH"));
    mov->CampoDatiGet(0, 1351, letto);
    QCOMPARE(letto, QStringLiteral("BANK"));
    mov->CampoDatiGet(0, 1012, letto);
    QCOMPARE(letto, QStringLiteral("keep me"));
    QVERIFY(!d.motore->datiBaseConta.ConContiMinuscolo);
    QVERIFY(colonna(conti, 1011).GetDefCampo().maiuscolo);
    // Column 1350 holds no value from this test. The check shows that the upper case rule is put
    // on the column itself and not just on the data found.
    QVERIFY(colonna(mov, 1350).GetDefCampo().maiuscolo);

    QVERIFY(d.undo());
    conti->CampoDatiGet(0, 1011, letto);
    QCOMPARE(letto, QStringLiteral("cash"));
    mov->CampoDatiGet(0, 1351, letto);
    QCOMPARE(letto, QStringLiteral("bank"));
    QVERIFY(d.motore->datiBaseConta.ConContiMinuscolo);
    QVERIFY(!colonna(conti, 1011).GetDefCampo().maiuscolo);

    // Allowing lower case again changes no data.
    QVERIFY(d.motore->AggiungiFunzionalita_Esegui(QStringLiteral("conContiMaiuscolo")));
    QVERIFY(d.motore->AggiungiFunzionalita_Esegui(QStringLiteral("conContiMinuscolo")));
    conti->CampoDatiGet(0, 1011, letto);
    // Going back to lower case lifts the rule on the column but cannot know how the text was first
    // typed. The undo above gave "cash" back, whereas this key leaves "CASH".
    QCOMPARE(letto, QStringLiteral("CASH"));
    QVERIFY(d.motore->datiBaseConta.ConContiMinuscolo);
    QVERIFY(!colonna(conti, 1011).GetDefCampo().maiuscolo);
}

void ContBaseFunctionsMenuTest::lockedTransactionsKeepCase()
{
    OpzioniCreaCartella o = opzioni(130, 100);
    o.conContiMinuscolo = true;
    Documento d(o);
    // A lock date is enough to refuse the conversion, even though the test enters no transactions.
    d.motore->datiBaseConta.BloccoRegistrazioni_ActualDate = QStringLiteral("20240101");
    QString valore = QStringLiteral("food");
    d.motore->tabCategorie->CampoDatiSet(0, 1011, valore);
    QVERIFY(!d.motore->AggiungiFunzionalita_ContiMaiuscolo(true, true));
    QString letto;
    d.motore->tabCategorie->CampoDatiGet(0, 1011, letto);
    // The refusal covers the whole document: the category keeps its lower case, the flag does not
    // change, and no undo step is recorded.
    QCOMPARE(letto, QStringLiteral("food"));
    QVERIFY(d.motore->datiBaseConta.ConContiMinuscolo);
    QCOMPARE(d.cartella->GetStoriaUndo().GetUndoCount(), 0);
}

void ContBaseFunctionsMenuTest::quantityColumnsFollowTheAccounts()
{
    // Lists the field numbers in the order of the table's field list, so that the place of a new
    // column can be checked and not just its presence. Taking four entries from 1357 on, for
    // example, must give 1357, 1035, 1036, 1037.
    const auto posizioni = [](KDTabDati* tabella) {
        QList<int> ncd;
        const ColonnaList& lista = tabella->GetVisteList().GetListaCampi();
        for (int i = 0; i < lista.length(); ++i)
            ncd << lista.GetColonnaAtPosition(i).GetNrCampoDati();
        return ncd;
    };
    Documento doppia(opzioni(100, 100));
    QVERIFY(doppia.motore->AggiungiFunzionalita_Esegui(QStringLiteral("colonnaQuantitaAggiungi")));
    QList<int> campi = posizioni(doppia.motore->tabMov);
    QCOMPARE(campi.mid(campi.indexOf(1032), 2), QList<int>({ 1032, 1038 }));
    QCOMPARE(campi.mid(campi.indexOf(1357), 4), QList<int>({ 1357, 1035, 1036, 1037 }));
    QVERIFY(colonna(doppia.motore->tabMov, 1035).IsVisible());
    QVERIFY(doppia.motore->datiBaseConta.ConColonneQuantita);
    // The columns are already there, so a second request is refused and the single undo that
    // follows removes them.
    QVERIFY(!doppia.motore->AggiungiFunzionalita_ColonneQuantita(true));
    QVERIFY(doppia.undo());
    QVERIFY(!doppia.motore->tabMov->GetVisteList().ColonnaExist(1035));
    QVERIFY(!doppia.motore->datiBaseConta.ConColonneQuantita);

    // Transactions of this group take the same three columns after 1026, where double entry has
    // them after 1357.
    Documento cassa(opzioni(110, 100));
    QVERIFY(cassa.motore->AggiungiFunzionalita_ColonneQuantita(true));
    campi = posizioni(cassa.motore->tabMov);
    QCOMPARE(campi.mid(campi.indexOf(1026), 4), QList<int>({ 1026, 1035, 1036, 1037 }));
}

// Copies the variables into the system keys, wipes the variables and reads the keys back. The wipe
// in the middle matters: without it the old values would still be there and the checks would prove
// nothing.
void ContBaseFunctionsMenuTest::baseDataSurviveTheSystemKeys()
{
    Documento d(opzioni(110, 110));
    d.motore->datiBaseConta.ConTabBudget = true;
    d.motore->datiBaseConta.ContoIva = QStringLiteral("2200");
    d.motore->report1Testi.CampoDatiSet(3, QStringLiteral("title"));
    d.cartella->SysKey_SetSysKeyConValoriVariabili();
    d.motore->datiBaseConta.ConTabBudget = false;
    d.motore->datiBaseConta.ContoIva.clear();
    d.motore->report1Testi = ContCampo();
    d.cartella->SysKey_SetVaribiliConValoriSysKey();
    QVERIFY(d.motore->datiBaseConta.ConTabBudget);
    QCOMPARE(d.motore->datiBaseConta.ContoIva, QStringLiteral("2200"));
    QString testo;
    d.motore->report1Testi.CampoDatiGet(3, testo);
    QCOMPARE(testo, QStringLiteral("title"));
    // The flags of the document type are not taken from the keys.
    QVERIFY(d.motore->IsSemplice());
    QVERIFY(d.motore->datiBaseConta.ConIva);
}

void ContBaseFunctionsMenuTest::keptPreviousYearDocumentsAreReleased()
{
    KivCartMgr manager;
    ScopedManagers managers;
    managers.set(&manager);
    KivCartella* corrente = manager.CreaKivCartella_ConTabelle(opzioni(100, 100), false);
    KivCartella* precedente = manager.CreaKivCartella_ConTabelle(opzioni(100, 100), false);
    QVERIFY(corrente && precedente);
    // This extra reference stands for the hold that the current document has on the one of the
    // previous year. The count goes from 1 to 2, and releasing corrente must bring it back to 1.
    precedente->ReferenceAdd();
    auto* motore = qobject_cast<ContBase*>(corrente->GetKivAction());
    // The null entry checks that the release passes over empty places in the list and still
    // reaches the document after them.
    motore->listaCartAnnoPrec << nullptr << precedente;
    QCOMPARE(manager.RilasciaKivCartella(corrente, true), 1);
    QCOMPARE(precedente->ReferenceCount(), 1);
    QCOMPARE(manager.RilasciaKivCartella(precedente, true), 1);

    // Without a manager (at shutdown) the engine releases nothing.
    managers.set(static_cast<KivCartMgr*>(nullptr));
    Documento d(opzioni(100, 100));
    KivCartella altro(opzioni(100, 100));
    altro.ReferenceAdd();
    d.motore->listaCartAnnoPrec << &altro;
    // The document is destroyed here on purpose, while altro still exists. At the end of the scope
    // altro would go first, being declared later, and the engine's list would point to a dead
    // object. The count stays at the 1 set by ReferenceAdd.
    d.cartella.reset();
    QCOMPARE(altro.ReferenceCount(), 1);
}

KIVARA_REGISTER_TEST(ContBaseFunctionsMenuTest)
#include "tst_contbase_funzionalita.moc"
