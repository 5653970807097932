/*
 * Looks up a cash-book message by its position in a constant table and passes the row to setRow,
 * so the table and the TextId enum must stay in the same order.
 */
#include "kivapp/contbase/texts/cassamsg.h"

#include <iterator>

namespace {

struct Voce
{
    const char* chiave;
    const char* testo;
};

// In the order of the ids: the index is the id.
const Voce voci[] = {
    { "REP_MESS_ERR_DIFFUTILE",
        "Estate increase from accounts and profit from categories don't correspond. Continue?" },
    { "REP_MESS_WARNING_CONTOSENZAGR", "Warning: Account without GR" },
    { "REP_MESS_WARNING_CATEGORIASENZAGR", "Warning: Category without GR" },
    { "REP_MESS_WARNING_GRUPPOSENZAGR", "Warning: Group without GR" },
    { "DIFFREGISTRSUCONTO", "Difference between accounts and categories" },
    { "errSaldoOperazioneCassaNonZero", "Transaction balance not at zero" },
    { "errContoNonTrovato", "Account not found" },
    { "errRipartizioneContoNonTrovata", "Account Segment not found" },
    { "errCategoriaNonTrovata", "Category not found" },
    { "errRipartizioneCategoriaNonTrovata", "Category Segment not found" },
};

} // namespace

CassaMsg::CassaMsg(TextId id, int count)
    : TextDef("CassaMsg", count)
{
    // The size is cast to int to keep the comparison signed; ids 0 to 9 pass, while -1 and 10
    // leave without setRow.
    if (id < 0 || id >= int(std::size(voci)))
        return;
    const Voce& voce = voci[id];
    setRow(voce.chiave, voce.testo, nullptr, true);
}
