/*
 * Builds the column lists of the accounting tables, mostly from constant declaration rows that
 * give a field number, a text, a value kind, a look and a condition. A list-building method fills
 * a context with the document's settings; the rows whose condition holds are then turned into
 * columns and appended, so the order of the rows is the order of the columns. Address columns come
 * from a shared catalogue instead and are renumbered. The list for the cambi table runs its own
 * loop, because the visibility of one column depends on an argument.
 */
#include "kivapp/contbase/contbase.h"

#include "base/document/kivcartella.h"
#include "base/services/apptext.h"
#include "base/tables/basecolumns.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiponomecampocrea.h"
#include "kivapp/contbase/contcolumns.h"
#include "kivapp/contbase/flexcolumns.h"
#include "kivapp/contbase/texts/contatext.h"

namespace {

// The kinds of value a declaring operation builds once and copies into every
// column that uses it.
enum class Def {
    Testo,
    // Upper case whatever the file's setting for lower-case accounts.
    TestoMaiuscolo,
    // Upper case unless the file allows lower-case accounts.
    Codice,
    Numero,
    // Rounded by the document's general amount rule, whereas the next kind takes its rounding from
    // the context.
    Importo,
    ImportoDivisa,
    Data,
    SiNo,
    // 12 decimals half up, not below zero.
    Cambio,
    // Twelve decimals like the rate above, but negative values are allowed.
    Moltiplicatore,
    // A number with a minimum of zero and no rounding set here.
    Conteggio,
    // Taken whole from the shared accounting columns.
    Standard,
};

// Condition under which a row becomes a column at all. A column that should exist but stay out of
// sight needs an attribute instead.
enum class Quando {
    Sempre,
    ConBudget,
    // Quantity columns on, or the budget table.
    ConArticolo,
    ConIva,
    ConMultidivisa,
};

// Bit flags, combined with |. For example ACapo | Nascosta is 0x4 | 0x1 = 0x5, a wrapping column
// that starts hidden. A new flag needs a bit of its own.
enum Attributo : unsigned {
    Nascosta = 0x1,
    // Marks the column as system protected, which is a separate setting from the system mark that
    // the other declared columns also get.
    Protetta = 0x2,
    ACapo = 0x4,
    NascostaConBudget = 0x8,
    // Visible only when the caller asks for the date.
    DataFacoltativa = 0x10,
};

// Alignment left to the value type.
constexpr int allineamentoDelTipo = -1;
// The description is narrower when the VAT columns need room.
constexpr int larghezzaDescrizione = -1;

// One declaration row. The struct holds plain values only, so rows can be built by constexpr
// functions and kept in constant arrays.
struct Colonna
{
    int ncd;
    // A plain int because it holds an id from either of two enumerations; the value kind tells
    // which one, Standard meaning the column catalogue.
    int testo;
    Def def;
    int larghezza;
    // One of the three alignment constants, or -1 to leave the column's own alignment alone.
    int allineamento;
    unsigned attributi;
    // Null when no format is to be set. The pointer is kept as it is, so it must refer to text
    // that lives as long as the row, such as a literal.
    const char* formato;
    Quando quando;
};

// Typed on the accounting texts, so that an id of the column catalogue is rejected by the compiler
// here. The defaults give an unconditional column with no attributes.
constexpr Colonna conta(int ncd, ContaText::TextId testo, Def def, int larghezza,
    int allineamento = allineamentoDelTipo, unsigned attributi = 0, const char* formato = nullptr,
    Quando quando = Quando::Sempre)
{
    return { ncd, testo, def, larghezza, allineamento, attributi, formato, quando };
}

// Only the field number, the id and the condition count for a standard column. The width,
// alignment, attributes and format are filler, because the catalogue supplies the whole column.
constexpr Colonna standard(int ncd, ContColumns::TextId id, Quando quando = Quando::Sempre)
{
    return { ncd, id, Def::Standard, 0, allineamentoDelTipo, 0, nullptr, quando };
}

// What the conditions and value definitions of a declaration read, taken
// once when a list is built.
struct Contesto
{
    // Held by reference, and the language as a bare pointer, so a context must not outlive the
    // document data. The methods below build one as a local and drop it on return.
    const DatiBaseCartella& datiBase;
    const LangModule* lingua;
    // Matters only to lists with ImportoDivisa columns; the others pass a default value.
    CArrotonda arrotondaDivisa;
    // The flags start off, so a builder that forgets to set one silently loses the columns that
    // depend on it.
    bool conBudget = false;
    bool conArticolo = false;
    bool conIva = false;
    bool conMultidivisa = false;
    // Starts on, unlike the flags above. Builders of lists with Codice columns set it from the
    // lower-case account option.
    bool codiciMaiuscoli = true;

    bool applies(Quando quando) const
    {
        switch (quando) {
        case Quando::Sempre:
            return true;
        case Quando::ConBudget:
            return conBudget;
        case Quando::ConArticolo:
            // The budget table gets the item column even with quantity columns off: conArticolo
            // false and conBudget true still gives true.
            return conArticolo || conBudget;
        case Quando::ConIva:
            return conIva;
        case Quando::ConMultidivisa:
            return conMultidivisa;
        }
        // Reached only for a value outside the enumeration, which then yields no column.
        return false;
    }

    // Builds a fresh definition on each call, so a change to one column's definition cannot reach
    // another column.
    TipoDefCampo definitionOf(Def def) const
    {
        switch (def) {
        case Def::TestoMaiuscolo:
        case Def::Codice: {
            TipoDefCampo d(TVC_TESTO);
            // TestoMaiuscolo is always upper case, while Codice follows the context. With
            // codiciMaiuscoli false, a Codice column keeps lower case.
            d.maiuscolo = def == Def::TestoMaiuscolo || codiciMaiuscoli;
            return d;
        }
        case Def::Numero:
            return TipoDefCampo(TVC_NUMERO);
        case Def::Importo: {
            TipoDefCampo d(TVC_IMPORTO);
            d.arrotonda = datiBase.GetArrotondaImporto();
            return d;
        }
        case Def::ImportoDivisa: {
            TipoDefCampo d(TVC_IMPORTO);
            d.arrotonda = arrotondaDivisa;
            return d;
        }
        case Def::Data:
            return TipoDefCampo(TVC_DATA);
        case Def::SiNo:
            return TipoDefCampo(TVC_BOOL);
        case Def::Cambio:
        case Def::Moltiplicatore: {
            TipoDefCampo d(TVC_NUMERO);
            // Both kinds are rounded at twelve decimals. The display formats in the rows below are
            // shorter, "0.000000" or "0.00", so a cell can show fewer decimals than the value
            // keeps.
            d.arrotonda = CArrotonda(12, CArrotonda::ARROT_HALF_UP);
            // The lower limit of zero is what separates the rate from the multiplier.
            if (def == Def::Cambio)
                d.SetValMin(QStringLiteral("0"));
            return d;
        }
        case Def::Conteggio: {
            TipoDefCampo d(TVC_NUMERO);
            d.SetValMin(QStringLiteral("0"));
            return d;
        }
        case Def::Testo:
        // Standard columns leave the declaring function before a definition is asked for. The case
        // is listed to keep the switch complete, and would fall back to plain text.
        case Def::Standard:
            break;
        }
        return TipoDefCampo(TVC_TESTO);
    }
};

// Turns one row into a column. The text is a separate argument so that a caller can supply its own
// instead of an id, as the extra amount column does.
TipoColonna declare(const Colonna& c, const TextDef& testo, const Contesto& ctx)
{
    // Returns before any other member of the row is read, so attributes or a width given to a
    // standard column have no effect.
    if (c.def == Def::Standard)
        return ContColumns::CreateColonna(c.ncd, ContColumns::TextId(c.testo), ctx.datiBase);
    int larghezza = c.larghezza;
    // The sentinel -1 is replaced before the column is built: 600 with VAT columns, 850 without.
    if (larghezza == larghezzaDescrizione)
        larghezza = ctx.conIva ? 600 : 850;
    TipoColonna colonna(
        TipoNomeCampoCrea(testo, ctx.lingua), c.ncd, ctx.definitionOf(c.def), larghezza);
    colonna.SetDiSistema(true);
    // The type's own alignment is kept by not calling the setter. Passing -1 on would hand over a
    // value that is none of the three alignments.
    if (c.allineamento != allineamentoDelTipo)
        colonna.SetAllineamento(c.allineamento);
    if (c.attributi & Protetta)
        colonna.SetDiSistemaProtetto(true);
    if (c.attributi & ACapo)
        colonna.SetWordWrap(true);
    // NascostaConBudget hides a column only in the budget version of the list. The document column
    // 1011 is therefore visible among the movements and hidden in the budget.
    if ((c.attributi & Nascosta) || ((c.attributi & NascostaConBudget) && ctx.conBudget))
        colonna.SetVisible(false);
    if (c.formato)
        colonna.SetFormato(QLatin1String(c.formato));
    return colonna;
}

// A standard column's id belongs to the column catalogue; only the other
// ids are read as accounting texts, so that no id of one catalogue is ever
// taken for a value of the other's enumeration.
TipoColonna declare(const Colonna& c, const Contesto& ctx)
{
    // The empty text is never read, because the called function returns early for this kind.
    if (c.def == Def::Standard)
        return declare(c, TextDef(), ctx);
    return declare(c, ContaText(ContaText::TextId(c.testo), -1), ctx);
}

// Takes the array by reference so that its length is deduced. Rows can be added to a declaration
// without a count to update, but a bare pointer will not compile.
template <std::size_t N>
void declareAll(ColonnaList& lista, const Colonna (&colonne)[N], const Contesto& ctx)
{
    for (const Colonna& c : colonne) {
        // Rows that do not apply are left out of the list altogether, not added as hidden columns.
        if (ctx.applies(c.quando))
            lista.append(declare(c, ctx));
    }
}

// Alignment values as passed to the column setter. None of them is -1, which keeps that value free
// as the sentinel for the type's own alignment.
constexpr int sx = 0;
constexpr int dx = 1;
constexpr int centro = 2;

// Shared by the movements and the budget table. With the budget flag set, the end date, repeat,
// variant and new-year columns appear right after the date; without it those four are absent.
const Colonna colonneMovimentiBase[] = {
    conta(1010, ContaText::CD_MOV_DATA, Def::Data, 200, sx),
    conta(1060, ContaText::CD_MOV_BUDGET_DATEEND, Def::Data, 200, allineamentoDelTipo, 0, nullptr,
        Quando::ConBudget),
    conta(1061, ContaText::CD_MOV_BUDGET_REPEAT, Def::TestoMaiuscolo, 100, centro, 0, nullptr,
        Quando::ConBudget),
    conta(1063, ContaText::CD_MOV_BUDGET_VARIANT, Def::Testo, 100, centro, Nascosta, nullptr,
        Quando::ConBudget),
    conta(1062, ContaText::CD_MOV_BUDGET_FORNEWYEAR, Def::Testo, 100, centro, Nascosta, nullptr,
        Quando::ConBudget),
    conta(1015, ContaText::CD_MOV_DATA_DOC, Def::Data, 200, sx, Nascosta),
    conta(1018, ContaText::CD_MOV_DATA_VALUTA, Def::Data, 200, sx, Nascosta),
    conta(1011, ContaText::CD_MOV_DOC, Def::Testo, 100, centro, NascostaConBudget),
    conta(1019, ContaText::CD_MOV_DOC_PROT, Def::Testo, 100, centro, Nascosta),
    conta(1030, ContaText::CD_MOV_DOC_TYPE, Def::Testo, 100, centro, Nascosta),
    conta(1024, ContaText::CD_MOV_DOC_ORI, Def::Testo, 100, centro, Nascosta),
    conta(1031, ContaText::CD_MOV_DOC_INVOICE, Def::Testo, 100, centro, Nascosta),
    standard(1033, ContColumns::CD_GENERAL_INVOICE_PRINTED),
    // The cell shows the file name of the link, cut to its last 16 characters.
    conta(1027, ContaText::CD_MOV_DOC_LINK, Def::Testo, 100, sx, Nascosta, ":link:file:-16:"),
    conta(1032, ContaText::CD_MOV_DOC_EXTERNAL_REF, Def::Testo, 100, centro, Nascosta),
    standard(1038, ContColumns::CD_GENERAL_ITEM_ID, Quando::ConArticolo),
    conta(1012, ContaText::CD_MOV_DES, Def::Testo, larghezzaDescrizione, sx, ACapo),
    conta(1026, ContaText::CD_MOV_NOTES, Def::Testo, 500, sx, ACapo | Nascosta),
};

// All four are protected and hidden, and none has a condition, so the list is the same for every
// document.
const Colonna colonneMovimentiBlocco[] = {
    conta(1050, ContaText::CD_MOV_BLOCCO_NUM, Def::Testo, 100, centro, Protetta | Nascosta),
    conta(1052, ContaText::CD_MOV_BLOCCO_IMP, Def::Importo, 200, dx, Protetta | Nascosta),
    conta(1051, ContaText::CD_MOV_BLOCCO_HASHPROGR, Def::Testo, 380, sx, Protetta | Nascosta),
    conta(1053, ContaText::CD_MOV_BLOCCO_HASHRIGA, Def::Testo, 150, sx, Protetta | Nascosta),
};

// Each code is followed by its description. Only the codes can be edited as ordinary columns; the
// descriptions are protected. The codes follow the lower-case account option.
const Colonna colonneMovimentiCentriCosto[] = {
    conta(1020, ContaText::CD_MOV_CC1, Def::Codice, 150, sx, Nascosta),
    conta(1028, ContaText::CD_MOV_CC1_DES, Def::Testo, 300, sx, Protetta | Nascosta),
    conta(1021, ContaText::CD_MOV_CC2, Def::Codice, 150, sx, Nascosta),
    conta(1029, ContaText::CD_MOV_CC2_DES, Def::Testo, 300, sx, Protetta | Nascosta),
    conta(1022, ContaText::CD_MOV_CC3, Def::Codice, 150, sx, Nascosta),
    conta(1025, ContaText::CD_MOV_CC3_DES, Def::Testo, 300, sx, Protetta | Nascosta),
};

// Field 1034 comes whole from the catalogue, so its visibility is decided there and not by this
// declaration.
const Colonna colonneMovimentiDataScad[] = {
    conta(1016, ContaText::CD_MOV_DATA_SCAD, Def::Data, 200, sx, Nascosta),
    standard(1034, ContColumns::CD_GENERAL_DATA_EXPECTED),
    conta(1017, ContaText::CD_MOV_DATA_PAG, Def::Data, 200, sx, Nascosta),
};

// Extra columns share a width of 220, the type's alignment and a hidden start, so a row states
// only what differs. The text id is a plain int because one caller passes 0 and supplies the text
// separately.
constexpr Colonna extra(int ncd, int testo, Def def, Quando quando)
{
    return { ncd, testo, def, 220, allineamentoDelTipo, Nascosta, nullptr, quando };
}

// The cost centre amounts are always present in the base currency, and their counterparts in the
// other currency only with multi-currency on. Fields 1205 and 1123 need VAT.
const Colonna colonneExtraMov[] = {
    extra(1200, ContaText::CD_MOV_EXTRA_GRUPPO_MOV, Def::Testo, Quando::Sempre),
    extra(1205, ContaText::CD_MOV_EXTRA_IMPORTO_CONTOIVA, Def::Importo, Quando::ConIva),
    extra(1123, ContaText::CD_MOV_IVA_CONTO_GEMELLO_IVA, Def::Testo, Quando::ConIva),
    extra(1207, ContaText::CD_MOV_EXTRA_IMPORTO_CC1, Def::Importo, Quando::Sempre),
    extra(1209, ContaText::CD_MOV_EXTRA_IMPORTO_CC2, Def::Importo, Quando::Sempre),
    extra(1211, ContaText::CD_MOV_EXTRA_IMPORTO_CC3, Def::Importo, Quando::Sempre),
    extra(1208, ContaText::CD_MOV_EXTRA_IMPORTO_CC1_DIVISA, Def::ImportoDivisa,
        Quando::ConMultidivisa),
    extra(1210, ContaText::CD_MOV_EXTRA_IMPORTO_CC2_DIVISA, Def::ImportoDivisa,
        Quando::ConMultidivisa),
    extra(1212, ContaText::CD_MOV_EXTRA_IMPORTO_CC3_DIVISA, Def::ImportoDivisa,
        Quando::ConMultidivisa),
};

// Field numbers hold per table: 1019 is the date here but a text column among the movements. The
// loop that reads these rows does not test the condition, so one added here would be ignored.
const Colonna colonneCambi[] = {
    conta(1019, ContaText::CD_CAMBI_DATA, Def::Data, 200, sx, DataFacoltativa),
    conta(1018, ContaText::CD_CAMBI_DIVISARIF, Def::Codice, 200, centro),
    conta(1010, ContaText::CD_CAMBI_ID_SIGLA_DIVISA, Def::Codice, 200, centro),
    conta(1011, ContaText::CD_CAMBI_DES, Def::Testo, 500),
    conta(1020, ContaText::CD_CAMBI_FISSO, Def::SiNo, 100, centro, Nascosta),
    conta(1012, ContaText::CD_CAMBI_ARROT, Def::Cambio, 200, allineamentoDelTipo, Nascosta,
        "0.000000"),
    conta(1013, ContaText::CD_CAMBI_MOLT, Def::Moltiplicatore, 200, allineamentoDelTipo, 0, "0.00"),
    conta(1014, ContaText::CD_CAMBI_CAMBIO, Def::Cambio, 200, allineamentoDelTipo, 0, "0.000000"),
    conta(1015, ContaText::CD_CAMBI_APER, Def::Cambio, 200, allineamentoDelTipo, 0, "0.000000"),
    conta(
        1016, ContaText::CD_CAMBI_MIN, Def::Cambio, 200, allineamentoDelTipo, Nascosta, "0.000000"),
    conta(
        1017, ContaText::CD_CAMBI_MAX, Def::Cambio, 200, allineamentoDelTipo, Nascosta, "0.000000"),
    conta(1022, ContaText::CD_CAMBI_DECIMALI, Def::Conteggio, 200, allineamentoDelTipo, Nascosta),
    conta(1021, ContaText::CD_CAMBI_NAZIONE, Def::Conteggio, 200, allineamentoDelTipo, Nascosta),
};

// Journal columns are visible and unconditional. The format is derived from the value kind, so a
// rate column gets six decimals without stating it.
constexpr Colonna giornale(int ncd, ContaText::TextId testo, Def def)
{
    return { ncd, testo, def, 220, allineamentoDelTipo, 0,
        def == Def::Cambio ? "0.000000" : nullptr, Quando::Sempre };
}

// Listed in display order, which is not numeric: 2009 stands between 2004 and 2005. Fields 1200
// and 1123 also occur among the extra movement columns, where they are hidden and 1123 needs VAT;
// here both are visible and unconditional.
const Colonna colonneGiornale[] = {
    giornale(2000, ContaText::CD_MOV_JOURNALCALC_DATA, Def::Data),
    giornale(2002, ContaText::CD_MOV_JOURNALCALC_DESCRIPTION, Def::Testo),
    giornale(2003, ContaText::CD_MOV_JOURNALCALC_TABLE_ORIGINE, Def::Testo),
    giornale(2004, ContaText::CD_MOV_JOURNALCALC_NRRIGAORIGINE, Def::Testo),
    giornale(2009, ContaText::CD_MOV_JOURNALCALC_REPEATNUMBER, Def::Numero),
    giornale(2005, ContaText::CD_MOV_JOURNALCALC_ID_GRUPPO, Def::Testo),
    giornale(2006, ContaText::CD_MOV_JOURNALCALC_RAGR_GR0, Def::Testo),
    giornale(2015, ContaText::CD_MOV_JOURNALCALC_ACCOUNT_ID, Def::Testo),
    giornale(2016, ContaText::CD_MOV_JOURNALCALC_ACCOUNT_COMPLETE, Def::Testo),
    giornale(2018, ContaText::CD_MOV_JOURNALCALC_ACCOUNT_DES, Def::Testo),
    giornale(2019, ContaText::CD_MOV_JOURNALCALC_ACCOUNT_CLASS, Def::Testo),
    giornale(2020, ContaText::CD_MOV_JOURNALCALC_ACCOUNT_SECTION, Def::Testo),
    giornale(2007, ContaText::CD_MOV_JOURNALCALC_ACCOUNTTYPE, Def::Testo),
    giornale(2008, ContaText::CD_MOV_JOURNALCALC_ORIGINTYPE, Def::Testo),
    giornale(2011, ContaText::CD_MOV_JOURNALCALC_ORIGINFILE, Def::Testo),
    giornale(2010, ContaText::CD_MOV_JOURNALCALC_OPERATIONTYPE, Def::Testo),
    giornale(2021, ContaText::CD_MOV_JOURNALCALC_ACCOUNT_GR, Def::Testo),
    giornale(2023, ContaText::CD_MOV_JOURNALCALC_ACCOUNT_GR_PATH, Def::Testo),
    giornale(2022, ContaText::CD_MOV_JOURNALCALC_ACCOUNT_GR_DES, Def::Testo),
    giornale(2017, ContaText::CD_MOV_JOURNALCALC_ACCOUNT_CURRENCY, Def::Testo),
    giornale(2035, ContaText::CD_MOV_JOURNALCALC_AMOUNT_CURRENCY, Def::ImportoDivisa),
    giornale(2024, ContaText::CD_MOV_JOURNALCALC_AMOUNT, Def::Importo),
    giornale(2040, ContaText::CD_MOV_JOURNALCALC_TRANSACTION_CURRENCY_CURRENCY, Def::Testo),
    giornale(2041, ContaText::CD_MOV_JOURNALCALC_TRANSACTION_CURRENCY_AMOUNT, Def::Importo),
    giornale(2042, ContaText::CD_MOV_JOURNALCALC_TRANSACTIONCURRENCY_CONVERSION_RATE, Def::Cambio),
    giornale(2025, ContaText::CD_MOV_JOURNALCALC_AMOUNT_SECTION, Def::Importo),
    giornale(2100, ContaText::CD_MOV_JOURNALVAT_ISVATOPERATION, Def::Testo),
    giornale(2101, ContaText::CD_MOV_JOURNALVAT_VATCODE_WITHOUTSIGN, Def::Testo),
    giornale(2102, ContaText::CD_MOV_JOURNALVAT_VATCODE_DESCRIPTION, Def::Testo),
    giornale(2103, ContaText::CD_MOV_JOURNALVAT_VATCODE_WITHMINUS, Def::Testo),
    giornale(2105, ContaText::CD_MOV_JOURNALVAT_VAT_NEGATIVE, Def::Testo),
    giornale(2106, ContaText::CD_MOV_JOURNALVAT_AMOUNT_TAXABLE, Def::Importo),
    giornale(2026, ContaText::CD_MOV_JOURNALCALC_CONTRAACCOUNT, Def::Testo),
    giornale(2027, ContaText::CD_MOV_JOURNALCALC_CONTRAACCOUNT_DES, Def::Testo),
    giornale(2028, ContaText::CD_MOV_JOURNALCALC_CONTRAACCOUNT_TYPE, Def::Testo),
    giornale(2029, ContaText::CD_MOV_JOURNALCALC_CONTRAACCOUNT_GROUP, Def::Testo),
    giornale(2012, ContaText::CD_MOV_JOURNALCALC_CC1, Def::Testo),
    giornale(2013, ContaText::CD_MOV_JOURNALCALC_CC2, Def::Testo),
    giornale(2014, ContaText::CD_MOV_JOURNALCALC_CC3, Def::Testo),
    giornale(2070, ContaText::CD_MOV_JOURNALCALC_SEGMENT1, Def::Testo),
    giornale(2071, ContaText::CD_MOV_JOURNALCALC_SEGMENT2, Def::Testo),
    giornale(2072, ContaText::CD_MOV_JOURNALCALC_SEGMENT3, Def::Testo),
    giornale(2073, ContaText::CD_MOV_JOURNALCALC_SEGMENT4, Def::Testo),
    giornale(2074, ContaText::CD_MOV_JOURNALCALC_SEGMENT5, Def::Testo),
    giornale(2075, ContaText::CD_MOV_JOURNALCALC_SEGMENT6, Def::Testo),
    giornale(2076, ContaText::CD_MOV_JOURNALCALC_SEGMENT7, Def::Testo),
    giornale(2077, ContaText::CD_MOV_JOURNALCALC_SEGMENT8, Def::Testo),
    giornale(2078, ContaText::CD_MOV_JOURNALCALC_SEGMENT9, Def::Testo),
    giornale(2079, ContaText::CD_MOV_JOURNALCALC_SEGMENT10, Def::Testo),
    giornale(2036, ContaText::CD_MOV_JOURNALCALC_AMOUNT_DEBIT_CURRENCY, Def::Importo),
    giornale(2037, ContaText::CD_MOV_JOURNALCALC_AMOUNT_CREDIT_CURRENCY, Def::Importo),
    giornale(2038, ContaText::CD_MOV_JOURNALCALC_BALANCE_CURRENCY, Def::Importo),
    giornale(2030, ContaText::CD_MOV_JOURNALCALC_AMOUNT_DEBIT, Def::Importo),
    giornale(2031, ContaText::CD_MOV_JOURNALCALC_AMOUNT_CREDIT, Def::Importo),
    giornale(2034, ContaText::CD_MOV_JOURNALCALC_BALANCE, Def::Importo),
    giornale(2060, ContaText::CD_MOV_JOURNALCALC_INVOICE_DOCTYPE, Def::Testo),
    giornale(2061, ContaText::CD_MOV_JOURNALCALC_INVOICE_ACCOUNTID, Def::Testo),
    giornale(2062, ContaText::CD_MOV_JOURNALCALC_INVOICE_CURRENCY, Def::Testo),
    giornale(2050, ContaText::CD_MOV_JOURNALCALC_INVOICE_STATUS, Def::Testo),
    giornale(2051, ContaText::CD_MOV_JOURNALCALC_INVOICE_DUEDATE, Def::Data),
    giornale(2052, ContaText::CD_MOV_JOURNALCALC_INVOICE_DAYSPASTDUE, Def::Numero),
    giornale(2053, ContaText::CD_MOV_JOURNALCALC_INVOICE_LASTREMINDER, Def::Testo),
    giornale(2054, ContaText::CD_MOV_JOURNALCALC_INVOICE_LASTREMINDERDATE, Def::Data),
    giornale(2055, ContaText::CD_MOV_JOURNALCALC_INVOICE_ISSUEDATE, Def::Data),
    giornale(2059, ContaText::CD_MOV_JOURNALCALC_INVOICE_EXPECTEDDATE, Def::Data),
    giornale(2056, ContaText::CD_MOV_JOURNALCALC_INVOICE_PAYMENTDATE, Def::Data),
    giornale(2057, ContaText::CD_MOV_JOURNALCALC_INVOICE_DUEPERIOD, Def::Testo),
    giornale(2058, ContaText::CD_MOV_JOURNALCALC_INVOICE_ROWCUSTOMERSUPPLIER, Def::Testo),
    giornale(1200, ContaText::CD_MOV_EXTRA_GRUPPO_MOV, Def::Testo),
    giornale(1123, ContaText::CD_MOV_IVA_CONTO_GEMELLO_IVA, Def::Testo),
};

// Pairs the field number used in the accounts table with the catalogue id that supplies the
// column's text and definition.
struct ColonnaIndirizzo
{
    int ncd;
    FlexColumns::TextId id;
};

// The order gives the column order, so the family name, 1116, stands next to the first name, 1101.
// A number must not be reused, because the view below picks columns by it.
const ColonnaIndirizzo colonneIndirizzo[] = {
    { 1100, FlexColumns::CD_NAME_PREFIX },
    { 1101, FlexColumns::CD_NAME_FIRSTNAME },
    { 1116, FlexColumns::CD_NAME_FAMILYNAME },
    { 1102, FlexColumns::CD_ORGANISATION_NAME },
    { 1104, FlexColumns::CD_ADDRESS_STREET },
    { 1105, FlexColumns::CD_ADDRESS_EXTRA },
    { 1106, FlexColumns::CD_ADDRESS_POBOX },
    { 1107, FlexColumns::CD_ADDRESS_POSTALCODE },
    { 1108, FlexColumns::CD_ADDRESS_LOCALITY },
    { 1109, FlexColumns::CD_ADDRESS_REGION },
    { 1110, FlexColumns::CD_ADDRESS_COUNTRY },
    { 1117, FlexColumns::CD_ADDRESS_COUNTRY_CODE },
    { 1118, FlexColumns::CD_GENERAL_LANGUAGE },
    { 1111, FlexColumns::CD_COMMUNICATION_PHONE_MAIN },
    { 1113, FlexColumns::CD_COMMUNICATION_PHONE_MOBILE },
    { 1112, FlexColumns::CD_COMMUNICATION_FAX },
    { 1114, FlexColumns::CD_COMMUNICATION_EMAIL_WORK },
    { 1115, FlexColumns::CD_COMMUNICATION_URL },
    { 1124, FlexColumns::CD_CONTACT_DATE_BIRTH },
    { 1134, FlexColumns::CD_PAYMENT_TERM_INDDAYS },
    { 1126, FlexColumns::CD_PAYMENT_CREDIT_LIMIT },
    { 1127, FlexColumns::CD_MEMBERSHIP_FEE },
    { 1130, FlexColumns::CD_PAYMENT_BANKNAME },
    { 1133, FlexColumns::CD_PAYMENT_IBAN },
    { 1131, FlexColumns::CD_PAYMENT_BANKACCOUNT },
    { 1132, FlexColumns::CD_PAYMENT_BANKCLEARING },
    { 1122, FlexColumns::CD_SELECTION_CODE1 },
};

TipoNomeCampoCrea baseViewName(const LangModule* lingua)
{
    return TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE, -1), lingua);
}

} // namespace

// The columns are all returned hidden. Showing them is left to a view, such as the one arranged by
// the next method.
ColonnaList ContBase::CreateCampiConti_Address() const
{
    const DatiBaseCartella& datiBase = GetCartella()->GetDatiBase();
    ColonnaList lista(baseViewName(datiBase.LangModuleCurrent()));
    lista.SetDiSistema(true);
    for (const ColonnaIndirizzo& c : colonneIndirizzo) {
        TipoColonna colonna
            = FlexColumns::CreateColonna(c.id, datiBase, ColumnDef::ColumnStyles(), 0, QString());
        // The catalogue's column is given the number under which the accounts table stores the
        // value. Without this step the cells and the view selection, which go by number, would not
        // find it.
        colonna.SetNrCampoDati(c.ncd);
        colonna.SetDiSistema(true);
        colonna.SetVisible(false);
        lista.append(colonna);
    }
    return lista;
}

void ContBase::CreateCampiConti_Address_VisualizzaCampi(ColonnaList& vista)
{
    // Must come first, since it also hides whatever the calls below show. Columns not named
    // afterwards stay hidden, for example 1106, 1122 and 1131 of the address list.
    vista.SetAllHidden(true);
    // 1011 and 1012 are not in the address list; they are other columns of the accounts view, kept
    // visible beside the address. The order here does not move columns, it only makes them
    // visible.
    for (const int ncd : { 1011, 1012, 1100, 1101, 1116, 1102, 1104, 1105, 1107, 1108, 1109, 1110,
             1117, 1118, 1111, 1112, 1113, 1114, 1115, 1124 })
        vista.SetColonnaVisibile(ncd, true);
    vista.SetColonnaVisibile(1125, false);
    vista.SetColonnaVisibile(1134, true);
    vista.SetColonnaVisibile(1126, true);
    vista.SetColonnaVisibile(1127, false);
    for (const int ncd : { 1130, 1132, 1133 })
        vista.SetColonnaVisibile(ncd, true);
}

// Takes its settings as arguments and the document data by reference instead of reading members,
// so the caller decides on lower-case codes and on the date column.
ColonnaList ContBase::CreateCampiCambi(
    const DatiBaseCartella& datiBase, bool minuscoloPermesso, bool dataVisibile)
{
    const LangModule* lingua = datiBase.LangModuleCurrent();
    ColonnaList lista(TipoNomeCampoCrea(ContaText(ContaText::CAMBI_NOMETAB, -1), lingua));
    lista.SetDiSistema(true);
    // These three come from the base catalogue and stand before the declared columns.
    for (const BaseColumns::TextId id :
        { BaseColumns::CD_BASE_INDEX, BaseColumns::CD_BASE_SYSCOD, BaseColumns::CD_BASE_SECTION })
        lista.append(
            BaseColumns::CreateColonna(id, datiBase, ColumnDef::ColumnStyles(), 0, QString()));
    lista.SetNrVista(1);
    // The list itself is named after the table; the base view name is set separately here, whereas
    // the address and journal lists receive it on construction.
    lista.SetNomeVista(baseViewName(lingua), true);

    Contesto ctx { datiBase, lingua, CArrotonda() };
    // Affects the two Codice columns, 1018 and 1010. With minuscoloPermesso true they accept lower
    // case.
    ctx.codiciMaiuscoli = !minuscoloPermesso;
    for (const Colonna& c : colonneCambi) {
        TipoColonna colonna = declare(c, ctx);
        // The declaring function ignores this flag, so the visibility must be set here, after the
        // column is built and before it is copied into the list.
        if (c.attributi & DataFacoltativa)
            colonna.SetVisible(dataVisibile);
        lista.append(colonna);
    }
    return lista;
}

// One declaration serves both tables, and the argument decides which version is built. The
// upper-case option is left at its default because this list has no Codice column.
ColonnaList ContBase::CreateCampiMovimenti_Base(bool conBudget) const
{
    Contesto ctx { GetCartella()->GetDatiBase(), GetCartella()->LangCurrent(), CArrotonda() };
    ctx.conBudget = conBudget;
    ctx.conArticolo = datiBaseConta.ConColonneQuantita;
    // Besides choosing rows, this flag sets the width of the description: 600 when on, 850 when
    // off.
    ctx.conIva = datiBaseConta.ConIva;
    ColonnaList lista;
    declareAll(lista, colonneMovimentiBase, ctx);
    return lista;
}

ColonnaList ContBase::CreateCampiMovimenti_Blocco() const
{
    // No flag is needed because the rows are unconditional, and the default currency rounding is
    // never read: the amount here uses the document's general rounding.
    const Contesto ctx { GetCartella()->GetDatiBase(), GetCartella()->LangCurrent(), CArrotonda() };
    ColonnaList lista;
    declareAll(lista, colonneMovimentiBlocco, ctx);
    return lista;
}

ColonnaList ContBase::CreateCampiMovimenti_CentriCosto() const
{
    Contesto ctx { GetCartella()->GetDatiBase(), GetCartella()->LangCurrent(), CArrotonda() };
    // The option says that lower case is allowed, the context says that upper case is forced,
    // hence the negation. Without this line cost centre codes would be upper case in every file.
    ctx.codiciMaiuscoli = !datiBaseConta.ConContiMinuscolo;
    ColonnaList lista;
    declareAll(lista, colonneMovimentiCentriCosto, ctx);
    return lista;
}

ColonnaList ContBase::CreateCampiMovimenti_DataScad() const
{
    const Contesto ctx { GetCartella()->GetDatiBase(), GetCartella()->LangCurrent(), CArrotonda() };
    ColonnaList lista;
    declareAll(lista, colonneMovimentiDataScad, ctx);
    return lista;
}

ColonnaList ContBase::CampiExtraMov_CreaColonne()
{
    // The currency rounding is passed on because the cost centre amounts in the other currency are
    // ImportoDivisa columns.
    Contesto ctx { GetCartella()->GetDatiBase(), GetCartella()->LangCurrent(),
        datiBaseConta.ArrotondaDivisa };
    ctx.conIva = datiBaseConta.ConIva;
    ctx.conMultidivisa = datiBaseConta.ConMultidivisa;
    ColonnaList lista;
    declareAll(lista, colonneExtraMov, ctx);
    return lista;
}

// Builds a single amount column with the look of the extra movement columns, but with a field
// number and text chosen by the caller. Like those, it starts hidden.
TipoColonna ContBase::CampoExtraMovImporto(int ncd, const TextDef& testo, bool divisa) const
{
    const Contesto ctx { GetCartella()->GetDatiBase(), GetCartella()->LangCurrent(),
        datiBaseConta.ArrotondaDivisa };
    // The 0 is never looked up as a text, because the declaring function called below takes the
    // caller's text. The condition is not tested here either, so the column is always built.
    const Colonna colonna
        = extra(ncd, 0, divisa ? Def::ImportoDivisa : Def::Importo, Quando::Sempre);
    return declare(colonna, testo, ctx);
}

ColonnaList ContBase::CreateCampiJournalCalc() const
{
    // The currency rounding is needed for field 2035, the one ImportoDivisa column of the journal;
    // the other amounts follow the document's general rounding.
    const Contesto ctx { GetCartella()->GetDatiBase(), GetCartella()->LangCurrent(),
        datiBaseConta.ArrotondaDivisa };
    ColonnaList lista(baseViewName(ctx.lingua));
    lista.SetDiSistema(true);
    declareAll(lista, colonneGiornale, ctx);
    return lista;
}
