/*
 * Declares the numbered texts of double entry, each obtained by building a DoppiaText from its id.
 */
#pragma once

#include "system/textdef.h"

// The double-entry catalogue.
class DoppiaText : public TextDef
{
public:
    // The numbers are explicit and leave gaps, so adding one shifts no other.
    enum TextId {
        CD_MOV_CD = 8,
        CD_MOV_CA = 9,
        CD_MOV_CD_DES = 10,
        CD_MOV_CA_DES = 11,
        CD_MOV_IMPORTO = 12,
        CD_MOV_SIGLA_DIVISA = 13,
        CD_MOV_CAMBIO = 14,
        CD_MOV_CAMBIO_MOLT = 15,
        CD_MOV_IMP_DIVISA = 16,
        CD_MOV_EXTRA_IMPORTO_CD = 23,
        CD_MOV_EXTRA_IMPORTO_CD_DIVISA = 24,
        CD_MOV_EXTRA_IMPORTO_CA = 25,
        CD_MOV_EXTRA_IMPORTO_CA_DIVISA = 26,
    };

    DoppiaText(TextId id, int count);
};
