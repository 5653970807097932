/*
 * Fetches an XBRL message by id from a constant table and fills the TextDef base with it.
 */
#include "kivapp/contbase/texts/xbrlmsg.h"

#include <iterator>

namespace {

struct Voce
{
    const char* chiave;
    const char* testo;
};

// In the order of the ids: the index is the id.
const Voce voci[] = {
    { "XBRL_MSG_ELEMENTNOTFOUND", "Xbrl element not found: %1" },
    { "XBRL_MSG_ELEMENTSAMEBALANCE", "Xbrl elements with the same balance %1. AccountId: %2" },
    { "XBRL_MSG_MAPPINGMISSING", "Xbrl mapping missing." },
    { "XBRL_MSG_LOADING", "Loading table %1" },
    { "XBRL_MSG_LOADINGSCHEMA", "Loading schemas" },
};

} // namespace

XbrlMsg::XbrlMsg(TextId id, int count)
    : TextDef("XbrlMsg", count)
{
    // Keeps the index inside the table: 4 passes, 5 returns with no row set.
    if (id < 0 || id >= int(std::size(voci)))
        return;
    const Voce& voce = voci[id];
    // The final true gives every message its help id.
    setRow(voce.chiave, voce.testo, nullptr, true);
}
