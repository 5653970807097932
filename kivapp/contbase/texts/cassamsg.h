#pragma once

#include "system/textdef.h"

// The income-and-expense and cash-book messages; each carries a help id.
class CassaMsg : public TextDef
{
public:
    enum TextId {
        REP_MESS_ERR_DIFFUTILE = 0,
        REP_MESS_WARNING_CONTOSENZAGR = 1,
        REP_MESS_WARNING_CATEGORIASENZAGR = 2,
        REP_MESS_WARNING_GRUPPOSENZAGR = 3,
        DIFFREGISTRSUCONTO = 4,
        errSaldoOperazioneCassaNonZero = 5,
        errContoNonTrovato = 6,
        errRipartizioneContoNonTrovata = 7,
        errCategoriaNonTrovata = 8,
        errRipartizioneCategoriaNonTrovata = 9,
    };

    // An id outside the catalogue gives an empty text.
    CassaMsg(TextId id, int count);
};
