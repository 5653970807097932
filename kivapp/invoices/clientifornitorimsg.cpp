/*
 * Holds the keys and English texts of the customer and supplier messages and hands the one asked
 * for to the TextDef base. The id is the link: the constructor uses it directly as an index into
 * the table.
 */
#include "kivapp/invoices/clientifornitorimsg.h"

namespace {

// Row order must follow TextId exactly, as nothing compares the keys with the enum names. Id 9
// takes the tenth row, so a row inserted in the middle would shift every message after it.
const struct
{
    const char* key;
    const char* text;
} messages[] = {
    { "wrnContoNonAppartieneAlGruppo",
        "The selected account does not belong to any customer's or supplier's group" },
    { "wrnFatturaConArrotondamenti",
        "The invoice %1 has a rounding amount of %2, which has not been entered in accounting" },
    { "wrnFatturaNonCreata",
        "Invoice %1 not created. Please check if the accounts belong to the customers' group." },
    { "wrnIvaIncassatoMancanoGruppi",
        "Customer and supplier groups missing. It's not possible to calculate the VAT on cash "
        "received." },
    { "wrnMancaGruppoClienti", "Customers' group or account missing. Set it up now?" },
    { "wrnMancaGruppoFornitori", "Suppliers' group or account missing. Set it up now?" },
    { "wrnMancanoGruppi",
        "Customers' and/or suppliers' group or account missing (Customers/Suppliers and "
        "Settings)" },
    { "wrnNessunRichiamoCreato", "No reminder has been created." },
    { "wrnSaldoEstrattoDiversoSaldoCliente",
        "Customer balance in report %1 is different from the one in the account table %2" },
    { "ERRORE_FATTURA_APPARTIENE_DIVERSI_CLIENTI",
        "The invoice %1 belongs to the counterparties %2 and %3" },
    { "ERRORE_FATTURA_DIVERSE_MONETE", "The invoice %1 in %2 cannot contain a transaction in %3" },
    { "ERRORE_FATTURA_SALDI_CALCOLATI_DIVERSI",
        "Difference found for counterparty %1: calculated total %2, actual balance %3, "
        "difference %4" },
};

} // namespace

ClientiFornitoriMsg::ClientiFornitoriMsg(TextId id, int count)
    : TextDef("ClientiFornitoriMsg", count)
{
    // The sign is tested before the cast, since a negative id would turn into a huge size_t. With
    // 12 rows, 11 is the last id that sets a text.
    if (id >= 0 && size_t(id) < sizeof(messages) / sizeof(messages[0]))
        setRow(messages[id].key, messages[id].text, nullptr, true);
}
