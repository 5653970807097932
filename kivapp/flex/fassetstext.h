#pragma once

#include "system/textdef.h"

// Names of the fixed-asset register's code tables and views, and the
// descriptions of its predefined amortisation and transaction types; the
// last two digits of each type key are the code it describes.
class FAssetsText : public TextDef
{
public:
    enum TextId {
        AMORTISATION_TYPE_NOMETAB = 0,
        TRANSACTION_TYPE_NOMETAB = 1,
        ASSETS_VISTA_AMOUNTS = 2,
        ASSETS_VISTA_AMORTISATION = 3,
        ASSETS_VISTA_INFO = 4,
        ASSETS_AMRTTYPE_00 = 5,
        ASSETS_AMRTTYPE_01 = 6,
        ASSETS_AMRTTYPE_02 = 7,
        ASSETS_AMRTTYPE_10 = 8,
        ASSETS_AMRTTYPE_11 = 9,
        ASSETS_TRANSTYPE_01 = 11,
        ASSETS_TRANSTYPE_11 = 12,
        ASSETS_TRANSTYPE_15 = 13,
        ASSETS_TRANSTYPE_21 = 14,
        ASSETS_TRANSTYPE_25 = 15,
        ASSETS_TRANSTYPE_31 = 16,
        ASSETS_TRANSTYPE_35 = 17,
        ASSETS_TRANSTYPE_36 = 18,
        ASSETS_TRANSTYPE_41 = 19,
        ASSETS_TRANSTYPE_45 = 20,
    };

    // An id without a text keeps only its context and count.
    FAssetsText(TextId id, int count);
};
