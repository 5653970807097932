// The tool that fills the missing currency amounts of a double-entry book.
#include "base/document/kivcartella.h"
#include "base/services/apptext.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittoolaccess.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiporiga.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/operazioneundo.h"
#include "base/undo/storiaundo.h"
#include "base/values/tabdatiposition.h"
#include "devtools/testmenu.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "kivapp/doppiaba/tipomovdoppia.h"
#include "ui/documentwindow/kdwindowmangager.h"
#include "ui/documentwindow/kivdatawindow.h"

#include <memory>

namespace {

// Balances of the total expenses (row 3) and of the difference (row 6).
QStringList resultOf(ContDoppia& engine)
{
    // The list gets one entry per row even without a totals table, when the entries are empty, so
    // two results can be compared as whole lists.
    QStringList balances;
    for (int row : { 3, 6 }) {
        QString balance;
        if (engine.tabTotali)
            engine.tabTotali->CampoDatiGet(row, 1025, balance);
        balances.append(balance);
    }
    return balances;
}

} // namespace

void TestMenu::toolRiempiImportiMonetaMancanti()
{
    // Any missing link, from the window manager to the document, leaves a null pointer further
    // down and the tool does nothing.
    auto* windows = qobject_cast<KDWindowMangager*>(ToolMgr::GetWinMgr());
    KivDataWindow* window = windows ? windows->currentKivWindow() : nullptr;
    KivCartella* cartella = window ? window->GetKivCartella() : nullptr;
    if (cartella)
        RiempiImportiMonetaMancanti(cartella);
}

// Takes the balances, changes the rows, recalculates, compares the balances and only then hands
// the collected undo step to the document's history.
bool TestMenu::RiempiImportiMonetaMancanti(KivCartella* cartella)
{
    if (!cartella)
        return false;
    // This reference keeps the document alive while the method works on it; the release at the end
    // balances it, so no return may be added in between.
    cartella->ReferenceAdd();
    auto undo = std::make_unique<ContenitoreUndo>(cartella, AppText(AppText::UNDO_MODIFICA, -1));
    bool changedResult = false;
    // Null for another kind of book. The code then falls through to the common end, where the
    // empty undo container is dropped and the reference given back.
    auto* engine = qobject_cast<ContDoppia*>(cartella->GetKivAction());
    KDTabDati* transactions = engine ? engine->tabMov : nullptr;
    if (engine && transactions) {
        const QString base = engine->datiBaseConta.DivisaBase;
        // Has to be read before the first row changes, since it is what the recalculated balances
        // are compared with.
        const QStringList before = resultOf(*engine);
        const WaitToolAccess progress(
            QStringLiteral("Riempi importi moneta mancanti"), transactions->GetNrRighe());
        for (int i = 0; i < transactions->GetNrRighe(); ++i) {
            TipoRiga row;
            transactions->RigaGet(i, row);
            const TabDatiPosition position(
                transactions->GetId(), KDTabDati::ListaBase, i, -1, TabDatiPosition::SourceNone);
            TipoMovDoppia parsed;
            engine->TipoMov_RiempiTipoMov(position, static_cast<const TipoRiga&>(row), parsed);
            // The parse takes the amount verbatim from the row; the currency
            // data only in a multi-currency book.
            const QString amount = row.CampoDatiGetString(1352);
            // A row qualifies only when it has an amount and the parse found neither a currency
            // nor a currency amount; a row with either one is left as it is.
            if (parsed.importoDivisa.isEmpty() && !amount.isEmpty()
                && parsed.siglaDivisa.isEmpty()) {
                // An account without a currency counts as one in base currency.
                const auto inBase = [&base](const QString& currency) {
                    return currency.isEmpty() || currency == base;
                };
                // The operation is added only for a row about to change, and the row is saved
                // before the cell is set, so that undo gets the old content.
                OperazioneUndo* operation = undo->AddUndo(TipoOpUndo::Modify, transactions, i, 1);
                operation->SalvaRiga(row, i);
                // With base EUR and an amount of 100.00, two accounts in EUR or without a currency
                // put 100.00 in column 1371. If one of them is in USD, only "EUR" is written, in
                // column 1370, and no amount is set here.
                if (inBase(parsed.contoDare.csDivisa) && inBase(parsed.contoAvere.csDivisa)) {
                    QString value = amount;
                    transactions->CampoDatiSet(i, 1371, value);
                } else {
                    QString value = base;
                    transactions->CampoDatiSet(i, 1370, value);
                }
            }
            // Stopping early keeps the rows changed so far; they are still recalculated and can
            // still be undone.
            if (!progress.Step())
                break;
        }
        // Needed before the comparison, so that the totals take in the changed rows.
        engine->RicalcolaTutto();
        // The message and the true return value go together: without a message manager neither is
        // given.
        if (resultOf(*engine) != before && ToolMgr::msgMgr) {
            ToolMgr::msgMgr->SetMsgDisplay(true);
            ToolMgr::msgMgr->Aggiungi(
                QStringLiteral("Vi \u00e8 una differenza del risultato contabile "
                               "dopo l'inserimento degli importi in moneta."),
                cartella);
            changedResult = true;
        }
    }
    // An empty container is dropped: nothing to undo.
    if (undo->count() > 0)
        cartella->GetStoriaUndo().AggiungiRilasciaOperazioneUndo(undo.release());
    // The manager releases only the documents it lists.
    if (ToolMgr::cartMgr && ToolMgr::cartMgr->isCartellaValid(cartella))
        ToolMgr::cartMgr->RilasciaKivCartella(cartella, false);
    else
        cartella->ReferenceRemove();
    return changedResult;
}
