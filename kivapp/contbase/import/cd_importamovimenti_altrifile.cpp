/*
 * Brings the transactions of another accounting file into the rows of this import and adds them to
 * the current book. Three entry points pair double entry with double entry, income/expense with
 * double entry, and income/expense with income/expense. Each opens the other book through
 * openSource, converts its base list, releases the source, sets the period, shows the dialog if
 * asked and only then appends. Books of the same kind are converted as a whole list, while the
 * mixed case builds debit, credit and amount row by row.
 */
#include "kivapp/contbase/import/cd_importamovimenti.h"

#include "base/document/kivcartella.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "base/values/tabdatiposition.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/import/cd_importasorgente.h"
#include "kivapp/contbase/rowparse/tipomovbase.h"
#include "kivapp/contbase/texts/doppiamsg.h"
#include "kivapp/contbase/tipocontibase.h"
#include "system/cdecimal.h"

#include <memory>

namespace {

enum class Kind { DoubleEntry, IncomeExpense };

// A source without an engine never qualifies, so openSource reports it with the same message as a
// book of the wrong kind.
bool qualifies(ContBase* engine, Kind kind)
{
    if (!engine)
        return false;
    // A cash book is neither: it has its own import.
    return kind == Kind::DoubleEntry ? engine->IsDoppia() : engine->IsSemplice();
}

// The other book, open and of the kind asked; null, with the message that
// names it, when it cannot be read or is of another kind.
std::unique_ptr<CD_ImportaSorgente> openSource(
    KivCartella* given, const QString& fileName, Kind kind)
{
    // A cartella handed in by the caller wins; the file name is used only without one.
    std::unique_ptr<CD_ImportaSorgente> source = given
        ? std::make_unique<CD_ImportaSorgente>(given)
        : std::make_unique<CD_ImportaSorgente>(fileName);
    // This test has to come before the message below, which takes the file name from the cartella.
    if (!source->cartella())
        return nullptr;
    if (qualifies(source->engine(), kind))
        return source;
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(DoppiaMsg(kind == Kind::DoubleEntry ? DoppiaMsg::NON_DOPPIA
                                                                      : DoppiaMsg::NON_SEMPLICE,
                                      -1),
            source->cartella()->GetNomeFile(), nullptr);
    return nullptr;
}

// Field numbers in the transactions table: 1131 is only tested for existence, 1359 is read as the
// signed amount of income/expense rows.
constexpr int NcdVatAmountType = 1131;
constexpr int NcdSignedAmount = 1359;

} // namespace

bool CD_ImportaMovimenti::Doppia_ImportaDoppiaAC2(bool ask, KivCartella* given)
{
    if (!engine)
        return false;
    std::unique_ptr<CD_ImportaSorgente> source = openSource(given, fileName, Kind::DoubleEntry);
    if (!source)
        return false;
    KDTabDati* from = source->cartella()->GetTabDati(IdTransactions);
    KDTabDati* to = engine->GetCartella()->GetTabDati(IdTransactions);
    if (from) {
        // The two flags are only lowered here, never raised. Without column 1131 in the source
        // both go false, and the scan below does not run because its condition tests
        // takeNonDeductible.
        if (!from->ExistColonna(NcdVatAmountType)) {
            takeVatAmountType = false;
            takeNonDeductible = false;
        }
        const RigaList& sourceRows = *from->GetRigheMap(KDTabDati::ListaBase);
        // One row with a non-deductible percentage is enough to clear the flag, and the loop ends
        // there.
        for (int i = 0; i < sourceRows.count() && takeNonDeductible; ++i) {
            if (!sourceRows.at(i)->CampoDatiGetString(NcdVatPercentNonDeductible).isEmpty())
                takeNonDeductible = false;
        }
        // The result replaces rows. sourceRows refers into the source's table, so it has to be
        // used up before Rilascia.
        rows = ConvertiRigaList(sourceRows, from, to, false);
    }
    source->Rilascia();
    SetPeriodoDaRighe();
    // A dialog answered with false ends the import before anything is added to the book; with ask
    // false it is not shown.
    if (ask && !DialogMov_Esegui(false))
        return false;
    return AggiungiRighe_TabMov();
}

// The account and category of each source row become the debit and credit accounts of a
// double-entry row, in the helper further down.
bool CD_ImportaMovimenti::Doppia_ImportaSempliceAC2(bool ask, KivCartella* given)
{
    if (!engine)
        return false;
    std::unique_ptr<CD_ImportaSorgente> source = openSource(given, fileName, Kind::IncomeExpense);
    if (!source)
        return false;
    ContBase* other = source->engine();
    if (!other->datiBaseConta.utenteModificaIvaImportoBaseIs)
        takeVatAmountType = false;
    // Reads through the source's engine, hence its place before Rilascia.
    Doppia_ImportaSempliceAC2_RiprendiInRigaList(other);
    source->Rilascia();
    SetPeriodoDaRighe();
    if (ask && !DialogMov_Esegui(false))
        return false;
    return AggiungiRighe_TabMov();
}

// With the same kind on both sides the list is converted in one call, and neither the accounts nor
// the take flags need attention here.
bool CD_ImportaMovimenti::Semplice_ImportaSempliceAC2(bool ask, KivCartella* given)
{
    if (!engine)
        return false;
    std::unique_ptr<CD_ImportaSorgente> source = openSource(given, fileName, Kind::IncomeExpense);
    if (!source)
        return false;
    KDTabDati* from = source->cartella()->GetTabDati(IdTransactions);
    if (from)
        rows = ConvertiRigaList(*from->GetRigheMap(KDTabDati::ListaBase), from,
            engine->GetCartella()->GetTabDati(IdTransactions), false);
    source->Rilascia();
    SetPeriodoDaRighe();
    if (ask && !DialogMov_Esegui(false))
        return false;
    return AggiungiRighe_TabMov();
}

bool CD_ImportaMovimenti::Doppia_ImportaSempliceAC2_RiprendiInRigaList(ContBase* source)
{
    // The kind is tested here again, so the method does not depend on its caller's check.
    KDTabDati* from = source && source->GetCartella() && source->IsSemplice()
        ? source->GetCartella()->GetTabDati(IdTransactions)
        : nullptr;
    KDTabDati* to = engine && engine->GetCartella()
        ? engine->GetCartella()->GetTabDati(IdTransactions)
        : nullptr;
    if (!from || !to)
        return false;
    const RigaList& sourceRows = *from->GetRigheMap(KDTabDati::ListaBase);
    const std::unique_ptr<TipoMovBase> parsed(source->CreaTipoMov());
    for (int i = 0; i < sourceRows.count(); ++i) {
        TipoRiga sourceRow = *sourceRows.at(i);
        TipoRiga row;
        ConvertiRigaList_Riga(from, sourceRow, to, row, false);
        ContBase::Cancella_DatiNcd1350(row);
        if (parsed) {
            const TabDatiPosition position(
                IdTransactions, KDTabDati::ListaBase, i, -1, TabDatiPosition::SourceImport);
            // The same parsed object is filled anew for each row; the centres written below are
            // read from it.
            source->TipoMovBase_RiempiTipoMov(position, sourceRow, parsed.get());
        }
        QString debit
            = TipoContiBase::ContoCommentato_Rimuovi(sourceRow.CampoDatiGetString(NcdAccount));
        QString credit
            = TipoContiBase::ContoCommentato_Rimuovi(sourceRow.CampoDatiGetString(NcdCategory));
        // The sign moves into the choice of sides: account 1000, category 3000 and -50.00 give,
        // after the swap, debit 3000, credit 1000 and an amount of 50.00.
        const CDecimal amount(sourceRow.CampoDatiGetString(NcdSignedAmount));
        // Money in debits the account; an expense debits the category.
        if (amount.GetSign() < 0)
            std::swap(debit, credit);
        row.CampoDatiSet(NcdAccountDebit, debit);
        row.CampoDatiSet(NcdAccountCredit, credit);
        // An empty amount stays empty instead of turning into a rounded zero.
        const QString amountText = sourceRow.CampoDatiGetString(NcdSignedAmount).isEmpty()
            ? QString()
            : engine->ArrotondaImporto(amount.Abs());
        row.CampoDatiSet(NcdAmount, amountText);
        if (parsed) {
            // The two arrays run in step: the first centre goes to the first field, and so on.
            const TipoMovBaseConto* centres[] = { &parsed->cc1, &parsed->cc2, &parsed->cc3 };
            const int fields[] = { NcdCc1, NcdCc2, NcdCc3 };
            for (int c = 0; c < 3; ++c)
                row.CampoDatiSet(fields[c],
                    TipoContiBase::TrasformaContoCCperRegistrazione(
                        centres[c]->csConto, centres[c]->segnoNegativo));
        }
        // Appends to what rows already holds, while the two same-kind imports assign the whole
        // list.
        rows.AddRiga(row, true);
    }
    return true;
}
