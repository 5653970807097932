#pragma once

#include "system/textdef.h"

// The fixed wording of the income-and-expense report: column titles, total,
// result and difference rows, and the text printed for a zero amount.
class ReportSempliceText : public TextDef
{
public:
    enum TextId : int {
        REP_NCD_TXT_CAT_TIT = 0,
        REP_NCD_TXT_CAT_TIT_IMPORTO1 = 1,
        REP_NCD_TXT_CAT_TIT_IMPORTO2 = 2,
        REP_NCD_TXT_CAT_TOT = 3,
        REP_NCD_TXT_CAT_UTILE = 4,
        REP_NCD_TXT_CAT_PERDITA = 5,
        REP_NCD_TXT_PERC_TIT = 6,
        REP_NCD_TXT_CONTI_TIT = 7,
        REP_NCD_TXT_CONTI_TOT = 8,
        REP_NCD_TXT_CONTI_UTILE = 9,
        REP_NCD_TXT_CONTI_PERDITA = 10,
        REP_NCD_TXT_DIFFERENZA = 11,
        REP_NCD_TXT_BUDGET = 12,
        REP_NCD_TXT_IMPORTOZERO = 13,
    };

    // An id outside the catalogue gives an empty text.
    ReportSempliceText(int id, int count);
};
