#pragma once

#include "system/textdef.h"

// The warnings and errors of the customer and supplier functions; each
// carries a help id.
class ClientiFornitoriMsg : public TextDef
{
public:
    enum TextId {
        wrnContoNonAppartieneAlGruppo = 0,
        // %1 invoice number, %2 rounding amount.
        wrnFatturaConArrotondamenti = 1,
        // %1 invoice number.
        wrnFatturaNonCreata = 2,
        wrnIvaIncassatoMancanoGruppi = 3,
        wrnMancaGruppoClienti = 4,
        wrnMancaGruppoFornitori = 5,
        wrnMancanoGruppi = 6,
        wrnNessunRichiamoCreato = 7,
        // %1 balance in the report, %2 balance of the account.
        wrnSaldoEstrattoDiversoSaldoCliente = 8,
        // %1 invoice number, %2 and %3 the counterparties.
        ERRORE_FATTURA_APPARTIENE_DIVERSI_CLIENTI = 9,
        // %1 invoice number, %2 invoice currency, %3 transaction currency.
        ERRORE_FATTURA_DIVERSE_MONETE = 10,
        // %1 counterparty, %2 calculated total, %3 balance, %4 difference.
        ERRORE_FATTURA_SALDI_CALCOLATI_DIVERSI = 11,
    };

    // An id outside the list leaves only the context and the count.
    ClientiFornitoriMsg(TextId id, int count);
};
