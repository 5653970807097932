/*
 * Copies one row of a fixed table of key and text pairs into the TextDef base, picked by the
 * numeric id given to the constructor. The id is used directly as the row index, so table order
 * and TextId order form one contract. The base first receives the context name and the count, then
 * the row, if the id has one.
 */
#include "kivapp/reportivaitalia/reportivaitaliatext.h"

namespace {

// Rows are found by position, not by key. A row inserted, removed or moved shifts the text of the
// ids after it, and the compiler does not notice, so change this table and the TextId list
// together.
const struct
{
    // Both pointers refer to string literals, which live as long as the program, so nothing here
    // has to be freed.
    const char* key;
    const char* text;
} texts[] = {
    { "CAPTION_GIORNALEITALIA", "Registrazioni IVA Italia" },
    { "CD_MOV_GIORNALEITALIA_ACCOUNTCUSTOMER", "AccountCustomer" },
    { "CD_MOV_GIORNALEITALIA_ACCOUNTCUSTOMERDES", "AccountCustomerDes" },
    { "CD_MOV_GIORNALEITALIA_ACCOUNTCUSTOMERTYPE", "AccountCustomerType" },
    { "CD_MOV_GIORNALEITALIA_REGISTRO", "Registro" },
    { "CD_MOV_GIORNALEITALIA_PROGREGISTRO", "ProgRegistro" },
    { "CD_MOV_GIORNALEITALIA_FISCALNUMBER", "FiscalNumber" },
    { "CD_MOV_GIORNALEITALIA_AMOUNTLORDO", "AmountLordo" },
    { "CD_MOV_GIORNALEITALIA_AMOUNTIMPONIBILE", "AmountImponibile" },
    { "CD_MOV_GIORNALEITALIA_AMOUNTNONIMPONIBILE", "AmountNonImponibile" },
    { "CD_MOV_GIORNALEITALIA_AMOUNTESENTE", "AmountEsente" },
    { "CD_MOV_GIORNALEITALIA_AMOUNTNONESPOSTO", "AmountNonEsposto" },
    { "CD_MOV_GIORNALEITALIA_NVAP_AMOUNTLORDO", "NVAP AmountLordo" },
    { "CD_MOV_GIORNALEITALIA_NVAP_AMOUNTIMPONIBILE", "NVAP AmountImponibile" },
    { "CD_MOV_GIORNALEITALIA_NVAP_AMOUNTNONIMPONIBILE", "NVAP AmountNonImponibile" },
    { "CD_MOV_GIORNALEITALIA_NVAP_AMOUNTESENTE", "NVAP AmountEsente" },
    { "CD_MOV_GIORNALEITALIA_NVAP_AMOUNTNONESPOSTO", "NVAP AmountNonEsposto" },
    { "CD_MOV_GIORNALEITALIA_CUSTOMERHEADER", "CustomerHeader" },
    { "CD_MOV_GIORNALEITALIA_NOTADIVARIAZIONE", "NotaDiVariazione" },
    { "CD_MOV_GIORNALEITALIA_GRIVA", "GrIva" },
    { "CD_MOV_GIORNALEITALIA_GR1IVA", "Gr1Iva" },
    { "CD_MOV_GIORNALEITALIA_PERCIVAASSOLUTO", "PercIvaAssoluto" },
    { "CD_MOV_GIORNALEITALIA_CRCONTRAACCOUNT", "CRContraAccount" },
    { "CD_MOV_GIORNALEITALIA_CRCONTRAACCOUNTDES", "CRContraAccountDes" },
    { "CD_MOV_GIORNALEITALIA_CRAMOUNT", "CRAmount" },
    { "CD_MOV_GIORNALEITALIA_CORR_FATTURENORMALI", "CorrFattureNormali" },
    { "CD_MOV_GIORNALEITALIA_CORR_FATTUREFISCALI", "CorrFattureFiscali" },
    { "CD_MOV_GIORNALEITALIA_CORR_FATTURESCONTRINI", "CorrFattureScontrini" },
    { "CD_MOV_GIORNALEITALIA_CORR_FATTUREDIFFERITE", "CorrFattureDifferite" },
    { "CD_MOV_GIORNALEITALIA_CORR_CORRISPETTIVINORMALI", "CorrCorrispettiviNormali" },
    { "CD_MOV_GIORNALEITALIA_CORR_CORRISPETTIVISCONTRINI", "CorrCorrispettiviScontrini" },
    { "CD_MOV_GIORNALEITALIA_CORR_RICEVUTEFISCALI", "CorrRicevuteFiscali" },
    { "CD_MOV_GIORNALEITALIA_CORR_TOTALEGIORNALIERO", "CorrTotaleGiornaliero" },
};

} // namespace

ReportIvaItaliaText::ReportIvaItaliaText(TextId id, int count)
    : TextDef("ReportIvaItaliaText", count)
{
    // The bound comes from the table itself and follows it when rows are added. With the present
    // 33 rows, id 32 gives "CorrTotaleGiornaliero", while 33 or a negative id skips setRow and
    // leaves only the context and the count.
    if (id >= 0 && size_t(id) < sizeof(texts) / sizeof(texts[0]))
        setRow(texts[id].key, texts[id].text);
}
