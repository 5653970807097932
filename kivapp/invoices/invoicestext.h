#pragma once

#include "system/textdef.h"

// The texts of the invoices document type.
class InvoicesText : public TextDef
{
public:
    enum TextId {
        APP_NOME = 0,
        // %1 the contact column's name.
        CONTACT_COLUMN_PREFIX = 1,
        // %1 the product column's name.
        PRODUCT_COLUMN_PREFIX = 2,
        MENUITEM = 3,
        UNDO_AGGIUNGIFATTURA = 4,
        UNDO_MODIFICAFATTURA = 5,
    };

    InvoicesText(TextId id, int count);
};
