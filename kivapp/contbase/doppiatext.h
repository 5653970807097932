/*
 * Numbers the texts and columns of double-entry accounting and lets a TextDef be made from such a
 * number.
 */
#pragma once

#include "system/textdef.h"

// The double-entry catalogue.
class DoppiaText : public TextDef
{
public:
    // Each value is written out, so an entry can be added without shifting the others; 49 is not
    // used. Zero is a real id, CD_CONTI_IMP_DARE, so it can't serve as a mark for no text.
    enum TextId {
        CD_CONTI_IMP_DARE = 0,
        CD_CONTI_IMP_AVERE = 1,
        CD_CONTI_IMP_PERIODO_DARE = 2,
        CD_CONTI_IMP_PERIODO_AVERE = 3,
        CD_CONTI_IMP_DARE_DIVISA2 = 4,
        CD_CONTI_IMP_AVERE_DIVISA2 = 5,
        MOV_NOMEVISTA_DIVISABASE = 6,
        MOV_NOMEVISTA_DIVISA = 7,
        CD_MOV_CD = 8,
        CD_MOV_CA = 9,
        CD_MOV_CD_DES = 10,
        CD_MOV_CA_DES = 11,
        CD_MOV_IMPORTO = 12,
        CD_MOV_SIGLA_DIVISA = 13,
        CD_MOV_CAMBIO = 14,
        CD_MOV_CAMBIO_MOLT = 15,
        CD_MOV_IMP_DIVISA = 16,
        // The DARE, AVERE and RIPORTO names come three times: 17 to 19 end in DIVISA, 20 to 22 in
        // DIVISA2, and 30 to 32, further down, have no suffix.
        CD_MOV_IMP_MOV_DARE_DIVISA = 17,
        CD_MOV_IMP_MOV_AVERE_DIVISA = 18,
        CD_MOV_IMP_MOV_RIPORTO_DIVISA = 19,
        CD_MOV_IMP_MOV_DARE_DIVISA2 = 20,
        CD_MOV_IMP_MOV_AVERE_DIVISA2 = 21,
        CD_MOV_IMP_MOV_RIPORTO_DIVISA2 = 22,
        CD_MOV_EXTRA_IMPORTO_CD = 23,
        CD_MOV_EXTRA_IMPORTO_CD_DIVISA = 24,
        CD_MOV_EXTRA_IMPORTO_CA = 25,
        CD_MOV_EXTRA_IMPORTO_CA_DIVISA = 26,
        CD_MOV_CONTO_SELECTED = 27,
        CD_MOV_CTRP = 28,
        CD_MOV_CTRP_DES = 29,
        CD_MOV_IMP_MOV_DARE = 30,
        CD_MOV_IMP_MOV_AVERE = 31,
        CD_MOV_IMP_MOV_RIPORTO = 32,
        TOT_NOMETAB = 33,
        CD_TOT_GRUPPO = 34,
        CD_TOT_SALDO = 35,
        CD_TOT_RAGR_GR0 = 36,
        TOT_TEID1DES = 37,
        TOT_TEID2DES = 38,
        TOT_TEID3DES = 39,
        TOT_TEID4DES = 40,
        TOT_TEID5DES = 41,
        TOT_TEID6DES = 42,
        TOT_TEID7DES = 43,
        TOT_TEID8DES = 44,
        TOT_TEID9DES = 45,
        TOT_TEIDUT1DES = 46,
        TOT_TEIDUT2DES = 47,
        TOT_TEIDDIFFDES = 48,
        PRO_TXT_DIVISABASE = 50,
        PRO_TXT_DIVISA2 = 51,
    };

    // Accepts only this class's TextId: a plain int or an id of another catalogue does not
    // convert.
    DoppiaText(TextId id, int count);
};
