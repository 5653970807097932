#pragma once

#include "system/textdef.h"

// The default texts of the balance sheet by classes (class titles and totals,
// profit and loss labels, the zero text) and the captions of the double-entry
// statement dialogs. An id outside the enumeration gives an empty text.
class ReportBilancioText : public TextDef
{
public:
    enum TextId {
        REP_DIALOG_CAPTION = 0,
        REP_DIALOG_CAPTION2 = 1,
        REP_NCD_TXT_ATTIVI = 2,
        REP_NCD_TXT_TOTATTIVI = 3,
        REP_NCD_TXT_PASSIVI = 4,
        REP_NCD_TXT_TOTPASSIVI = 5,
        REP_NCD_TXT_COSTI = 6,
        REP_NCD_TXT_TOTCOSTI = 7,
        REP_NCD_TXT_RICAVI = 8,
        REP_NCD_TXT_TOTRICAVI = 9,
        REP_NCD_TXT_UTILE = 10,
        REP_NCD_TXT_PERDITA = 11,
        REP_NCD_TXT_UTILEPERDITA = 12,
        REP_NCD_TXT_IMPORTOZERO = 13,
        REP_NCD_TXT_BUDGET = 14,
        REP_NCD_TXT_BILANCIO = 15,
        REP_NCD_TXT_CONTO_ECONOMICO = 16,
        REP_NCD_TXT_ALLEGATI = 17,
        REP_NCD_TXT_CLIENTI = 18,
        REP_NCD_TXT_FORNITORI = 19,
        REP_NCD_TXT_FUORIBILANCIO = 20,
        REP_NCD_TXT_FUORIBILANCIO_ATTIVI = 21,
        REP_NCD_TXT_FUORIBILANCIO_ATTIVI_TOT = 22,
        REP_NCD_TXT_FUORIBILANCIO_PASSIVI = 23,
        REP_NCD_TXT_FUORIBILANCIO_PASSIVI_TOT = 24,
    };

    ReportBilancioText(TextId id, int count);
};
