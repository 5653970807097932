/*
 * Maps each message id to its key and English text in one switch, after TextDef has received the
 * shared context and the count.
 */
#include "kivapp/flex/fassetsmsg.h"

// The context is the one the texts were first translated in.
FAssetsMsg::FAssetsMsg(TextId id, int count)
    : TextDef("XbrlMsg", count)
{
    switch (id) {
    case ASSETS_MSG_ELEMENTNOTFOUND:
        setRow("ASSETS_MSG_ELEMENTNOTFOUND", "Xbrl element not found: %1", nullptr, true);
        break;
    case ASSETS_MSG_ELEMENTSAMEBALANCE:
        // Placeholders are numbered: the balance belongs in %1 and the account id in %2, so
        // arguments must follow that numbering.
        setRow("ASSETS_MSG_ELEMENTSAMEBALANCE",
            "Xbrl elements with the same balance %1. AccountId: %2", nullptr, true);
        break;
    case ASSETS_MSG_MAPPINGMISSING:
        setRow("ASSETS_MSG_MAPPINGMISSING", "Xbrl mapping missing.", nullptr, true);
        break;
    case ASSETS_MSG_LOADING:
        setRow("ASSETS_MSG_LOADING", "Loading table %1", nullptr, true);
        break;
    case ASSETS_MSG_LOADINGSCHEMA:
        setRow("ASSETS_MSG_LOADINGSCHEMA", "Loading schemas", nullptr, true);
        break;
    }
}
