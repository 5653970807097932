/*
 * Declares ids whose explicit numbers stay fixed when others are added.
 */
#pragma once

#include "system/textdef.h"

// The income-and-expense catalogue.
class CassaText : public TextDef
{
public:
    enum TextId {
        CD_MOV_EXTRA_IMPORTO_CONTO = 19,
        CD_MOV_EXTRA_IMPORTO_CAT = 20,
    };

    CassaText(TextId id, int count);
};
