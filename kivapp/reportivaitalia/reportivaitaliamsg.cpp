/*
 * Holds the Italian texts of the VAT printouts' messages and picks one of them by its number. The
 * constructor takes the id as an index into a constant table and passes the row's key and text to
 * the base class through setRow. The texts cover the checks of activity code, tax code and VAT
 * number, the errors and exclusions of an export, and the captions of the register prints. No
 * placeholder is filled here: %1 to %3 reach setRow as they stand.
 */
#include "kivapp/reportivaitalia/reportivaitaliamsg.h"

namespace {

// The double blanks in some texts are theirs.
const struct
{
    // Rows have no id of their own; the position is the id. Row 0 is CODICEATTIVITA_VALIDO and row
    // 4 CODICEFISCALE_VALIDO, so a row inserted, removed or moved gives other texts to the ids
    // after it unless TextId changes in step.
    const char* key;
    // Keep the placeholders and their numbers when editing a text: errContenutoCampoLungo, for
    // one, tells field, original content and changed content apart only by %1, %2 and %3.
    const char* text;
} messages[] = {
    { "CODICEATTIVITA_VALIDO", "Il codice attività '%1' è valido." },
    { "CODICEATTIVITA_NULLO", "Codice attività  - campo assente." },
    { "CODICEATTIVITA_LUNGHEZZA_NONVALIDA",
        "Il codice attività  '%1' non è della lunghezza esatta." },
    { "CODICEATTIVITA_CARATTERI_NONVALIDI",
        "Il codice attività  '%1' contiene caratteri non validi." },
    { "CODICEFISCALE_VALIDO", "Il codice fiscale '%1' è valido." },
    { "CODICEFISCALE_NULLO", "Codice fiscale - campo assente." },
    { "CODICEFISCALE_LUNGHEZZA_NONVALIDA", "Il codice fiscale '%1' non è della lunghezza esatta." },
    { "CODICEFISCALE_CARATTERI_NONVALIDI",
        "Il codice fiscale '%1' contiene caratteri non validi." },
    { "PARTITAIVA_VALIDA", "La partita IVA '%1' è valida." },
    { "PARTITAIVA_NULLA", "Partita IVA - campo assente." },
    { "PARTITAIVA_LUNGHEZZA_NONVALIDA", "La partita IVA '%1' non è della lunghezza esatta." },
    { "PARTITAIVA_CARATTERI_NONVALIDI", "La partita IVA '%1' contiene caratteri non validi." },
    { "errAnnoRiferimentoNonValido", "L'anno di riferimento '%1' non è valido." },
    { "errAutofattura",
        "La partita IVA/codice fiscale della registrazione non corrisponde alla partita "
        "IVA/codice fiscale del soggetto cui si riferisce la comunicazione." },
    { "errAutofatturaPartitaIva",
        "La partita IVA della registrazione non corrisponde alla partita IVA del soggetto cui "
        "si riferisce la comunicazione." },
    { "errAutofatturaCodiceFiscale",
        "Il codice fiscale della registrazione non corrisponde al codice fiscale del soggetto "
        "cui si riferisce la comunicazione." },
    { "errContinuareEsportazione", "Continuare con l'esportazione?" },
    { "errContenutoCampoLungo",
        "Il contenuto del campo '%1' è troppo lungo. Il contenuto originale '%2' è stato "
        "modificato in '%3'." },
    { "errDataImpegnoObbligatoria",
        "Data dell'impegno alla trasmissione telematica - campo assente." },
    { "errImportoInferioreLimite", "L'importo deve essere uguale o superiore a %1 euro." },
    { "errIndirizziMancaCognome", "Manca cognome cliente %1." },
    { "errIndirizziMancaNome", "Manca nome cliente %1." },
    { "errIndirizziMancaDataNascita", "Manca data nascita cliente %1." },
    { "errIndirizziMancaComuneNascita", "Manca comune o stato estero di nascita cliente %1." },
    { "errIndirizziMancaProvincia", "Manca provincia cliente %1." },
    { "errIndirizziMancaCodiceNazione", "Manca codice nazione cliente %1." },
    { "errIndirizziMancaRagioneSociale", "Manca Denominazione/ragione sociale ditta cliente  %1." },
    { "errIndirizziMancaCittaSedeLegale", "Manca Città  estera della sede legale cliente  %1." },
    { "errIndirizziMancaIndirizzoSedeLegale", "Manca indirizzo della sede legale cliente  %1." },
    { "errMancaDataRegistrazione", "È obbligatorio indicare la data di registrazione." },
    { "errMancanoCodici", "Partita IVA del cliente o Codice Fiscale obbligatori." },
    { "errMancaContoCliente", "Manca numero conto cliente." },
    { "errMancanoImporti",
        "È obbligatorio indicare almeno un valore tra: Imponibile/Importo e Imposta." },
    { "errMancaNumeroDocumento", "N. fattura/Documento è obbligatorio." },
    { "errNoteVariazioneQuadriFN_SE",
        "Le Note di Variazione per i non residenti non sono oggetto di comunicazione. "
        "Registrazione esclusa." },
    { "errAcquistiSanMarino", "Acquisti di San Marino non supportati. Registrazione esclusa." },
    { "errRigaNonInclusa", "Nessun valore imponibile e/o imposta. Registrazione esclusa." },
    { "waitToolStampaRegistri", "Stampa registri" },
    { "waitToolStampaRegistriAnnuale", "Stampa registro annuale" },
    { "waitToolStampaRegistriTrimestrale", "Stampa registro trimestrale" },
    { "waitToolStampaRegistroLiquidazione", "Stampa registro liquidazione" },
};

} // namespace

ReportIvaItaliaMsg::ReportIvaItaliaMsg(TextId id, int count)
    : TextDef("ReportIvaItaliaMsg", count)
{
    // The number of rows is worked out from the array, so a row added at the end needs no change
    // here. Negative ids are refused before the cast to size_t, which would turn them into huge
    // values. An id outside the table skips setRow and raises no error, so the object gets no text
    // from this table.
    if (id >= 0 && size_t(id) < sizeof(messages) / sizeof(messages[0]))
        setRow(messages[id].key, messages[id].text, nullptr, true);
}
