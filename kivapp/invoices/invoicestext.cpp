/*
 * Pairs each TextId with its key name and its English text through setRow; an id outside the
 * switch sets no row, so a new enum value needs its own case here.
 */
#include "kivapp/invoices/invoicestext.h"

InvoicesText::InvoicesText(TextId id, int count)
    : TextDef("InvoicesText", count)
{
    switch (id) {
    case APP_NOME:
        setRow("APP_NOME", "Invoices");
        break;
    case CONTACT_COLUMN_PREFIX:
        setRow("CONTACT_COLUMN_PREFIX", "C.%1");
        break;
    case PRODUCT_COLUMN_PREFIX:
        setRow("PRODUCT_COLUMN_PREFIX", "Pr.%1");
        break;
    case MENUITEM:
        setRow("MENUITEM", "Invoices");
        break;
    case UNDO_AGGIUNGIFATTURA:
        setRow("UNDO_AGGIUNGIFATTURA", "Add invoice");
        break;
    case UNDO_MODIFICAFATTURA:
        setRow("UNDO_MODIFICAFATTURA", "Modify invoice");
        break;
    }
}
