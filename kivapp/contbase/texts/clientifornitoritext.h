#pragma once

#include "system/textdef.h"

// The captions and row texts of the customer and supplier functions.
class ClientiFornitoriText : public TextDef
{
public:
    enum TextId {
        CAPTION_CUSTOMERSOPENINVOICES = 0,
        CAPTION_CUSTOMERSOPENINVOICESBYDATE = 1,
        CAPTION_CUSTOMERSBALANCEDETAIL = 2,
        CAPTION_SUPPLIERSOPENINVOICES = 3,
        CAPTION_SUPPLIERSOPENINVOICESBYDATE = 4,
        CAPTION_SUPPLIERSBALANCEDETAIL = 5,
        CAPTION_TABFATTURE = 6,
        CAPTION_TABCOUNTERPARTY = 7,
        TXT_AUTOMATICSETTLEMENT = 8,
        TXT_CARRYFORWARD = 9,
        // %1 the invoice number.
        TXT_DESCRIPTIONPREFIXFORPAYMENT = 10,
        TXT_OPENINGAMOUNT = 11,
        TXT_OPENINGAMOUNTCANCELLATION = 12,
        TXT_OVERALLTOTAL = 13,
    };

    // An id outside the list leaves only the context and the count.
    ClientiFornitoriText(TextId id, int count);
};
