/*
 * Maps each text id of the register to a key and its English wording through one switch. Table and
 * view names carry three forms in one string, type descriptions a single one.
 */
#include "kivapp/flex/fassetstext.h"

FAssetsText::FAssetsText(TextId id, int count)
    : TextDef("FAssetsText", count)
{
    // There is no default branch. The enum skips 10, for example, so a TextId cast from 10 would
    // set no row.
    switch (id) {
    case AMORTISATION_TYPE_NOMETAB:
        // Semicolons separate the three forms: a name without spaces, a short heading and a longer
        // one.
        setRow("AMORTISATION_TYPE_NOMETAB", "AmortisationType;Amrt. Type;Amortisation type");
        break;
    case TRANSACTION_TYPE_NOMETAB:
        setRow("TRANSACTION_TYPE_NOMETAB", "TransactionType;Trans. Type;Transaction type");
        break;
    case ASSETS_VISTA_AMOUNTS:
        setRow("ASSETS_VISTA_AMOUNTS", "Amounts;Amounts;Amounts");
        break;
    case ASSETS_VISTA_AMORTISATION:
        setRow("ASSETS_VISTA_AMORTISATION", "Amortisation;Amortisation;Amortisation");
        break;
    case ASSETS_VISTA_INFO:
        setRow("ASSETS_VISTA_INFO", "Information;Information;Information");
        break;
    // The code is in the key, not in the enum number: ASSETS_AMRTTYPE_10 describes code 10 but its
    // enum value is 8, and ASSETS_TRANSTYPE_35 has the value 17. Converting an id to a number
    // therefore does not give the type code.
    case ASSETS_AMRTTYPE_00:
        setRow("ASSETS_AMRTTYPE_00", "No amortisation");
        break;
    case ASSETS_AMRTTYPE_01:
        setRow("ASSETS_AMRTTYPE_01", "Full amortisation at once");
        break;
    case ASSETS_AMRTTYPE_02:
        setRow("ASSETS_AMRTTYPE_02", "Specified amount");
        break;
    case ASSETS_AMRTTYPE_10:
        setRow("ASSETS_AMRTTYPE_10", "On the historical value");
        break;
    case ASSETS_AMRTTYPE_11:
        setRow("ASSETS_AMRTTYPE_11", "On the book value");
        break;
    case ASSETS_TRANSTYPE_01:
        setRow("ASSETS_TRANSTYPE_01", "Initial value");
        break;
    case ASSETS_TRANSTYPE_11:
        setRow("ASSETS_TRANSTYPE_11", "Purchases or production");
        break;
    case ASSETS_TRANSTYPE_15:
        setRow("ASSETS_TRANSTYPE_15", "Selling or inventory reduction");
        break;
    case ASSETS_TRANSTYPE_21:
        setRow("ASSETS_TRANSTYPE_21", "Revaluation");
        break;
    case ASSETS_TRANSTYPE_25:
        setRow("ASSETS_TRANSTYPE_25", "Devaluation");
        break;
    case ASSETS_TRANSTYPE_31:
        setRow("ASSETS_TRANSTYPE_31", "Inverse depreciation");
        break;
    case ASSETS_TRANSTYPE_35:
        setRow("ASSETS_TRANSTYPE_35", "Depreciation");
        break;
    case ASSETS_TRANSTYPE_36:
        setRow("ASSETS_TRANSTYPE_36", "Supplementary depreciation");
        break;
    case ASSETS_TRANSTYPE_41:
        setRow("ASSETS_TRANSTYPE_41", "Fiscal increase");
        break;
    case ASSETS_TRANSTYPE_45:
        setRow("ASSETS_TRANSTYPE_45", "Fiscal decrease");
        break;
    }
}
