/*
 * Declares the ids that select an entry and the constructor that loads it.
 */
#pragma once

#include "system/textdef.h"

// The income-and-expense catalogue.
class CassaText : public TextDef
{
public:
    // The values are written out and have gaps, so a new id can be added without shifting the
    // others.
    enum TextId {
        CD_CONTI_CAT = 1,
        CD_CONTI_IMP_ENTRATE = 3,
        CD_CONTI_IMP_USCITE = 4,
        CD_MOV_CAT = 9,
        CD_MOV_CAT_DES = 10,
        CD_MOV_CONTO = 11,
        CD_MOV_CONTO_DES = 12,
        CD_MOV_IMP_ENTRATE = 13,
        CD_MOV_IMP_USCITE = 14,
        CD_MOV_IMP_SALDO = 15,
        CD_MOV_CONTO_SELECTED = 16,
        CD_MOV_EXTRA_IMPORTO_CONTO = 19,
        CD_MOV_EXTRA_IMPORTO_CAT = 20,
    };

    CassaText(TextId id, int count);
};
