/*
 * Selects the texts of one column by its id; an id outside the switch gets no row here.
 */
#include "kivapp/cassa/cassatext.h"

CassaText::CassaText(TextId id, int count)
    : TextDef("CassaText", count)
{
    switch (id) {
    case CD_MOV_EXTRA_IMPORTO_CONTO:
        setRow("CD_MOV_EXTRA_IMPORTO_CONTO",
            "AccountAmount;Account Amt.;Amount registered on the account");
        break;
    case CD_MOV_EXTRA_IMPORTO_CAT:
        setRow("CD_MOV_EXTRA_IMPORTO_CAT",
            "CategoryAmount;Category Amt;Amount registred on the category");
        break;
    }
}
