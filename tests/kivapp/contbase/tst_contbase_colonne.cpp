/*
 * Checks the column lists that an accounting engine builds against rows of expected values written
 * out by hand. A test makes a Documento, sets flags in the engine's datiBaseConta where the case
 * needs them, asks for a ColonnaList and hands it to confronta with the expected rows, or reads
 * single columns by their number. Flags and roundings have to be set before the list is requested,
 * because a list keeps the settings it was built with. The data functions supply field numbers,
 * and the full rows are then looked up in the constant tables. The state shared between tests is
 * the loaded translation, which cleanup drops, and the temporary directory that holds the German
 * one.
 */
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/tables/colonnalist.h"
#include "base/tables/tipocolonna.h"
#include "devtools/testregistry.h"
#include "kivapp/cassa/contcassa.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/contcolumns.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "system/languagedll.h"
#include "tests/support/translationfiles.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// One expected column, written from the column tables of the accounting
// files: field, XML name, header, description, value type, width,
// alignment, visible, system-protected, word wrap, display format.
struct Atteso
{
    // Not a unique key. The same number can stand for different columns in different tables (1010
    // is a date in kMovimentiBase and a currency in kCambi), and kExtraMov even holds 1400 and
    // 1401 twice.
    int ncd;
    // Compared with both the XML name and the plain field name, which are equal as long as no
    // translation is loaded.
    const char* xml;
    const char* intestazione;
    // An empty text means that the column must have no description; it is compared like the
    // others, not skipped.
    const char* descrizione;
    // The numeric value of the enum in the column's field definition, compared after a cast to
    // int.
    int tipo;
    int larghezza;
    int allineamento;
    bool visibile;
    // Separate from the plain system flag, which confronta expects on all columns whatever this
    // field says.
    bool protetta;
    bool aCapo;
    const char* formato;
};

// Holds the longest variant, the 18 budget columns; soloCampi picks the shorter sets from it. Two
// cells are only defaults: transactionsBase replaces the width of 1012 and the visibility of 1011
// according to the case.
const Atteso kMovimentiBase[] = {
    { 1010, "Date", "Date", "", 3, 200, 0, true, false, false, "" },
    { 1060, "DateEnd", "End", "", 3, 200, 1, true, false, false, "" },
    { 1061, "Repeat", "Repeat", "Repeat", 0, 100, 2, true, false, false, "" },
    { 1063, "Variant", "Variant", "Variant", 0, 100, 2, false, false, false, "" },
    { 1062, "ForNewYear", "New Year", "How to handle transaction for new year creation", 0, 100, 2,
        false, false, false, "" },
    { 1015, "DateDocument", "Doc Date", "Document date", 3, 200, 0, false, false, false, "" },
    { 1018, "DateValue", "Date value", "", 3, 200, 0, false, false, false, "" },
    { 1011, "Doc", "Doc", "Document number", 0, 100, 2, true, false, false, "" },
    { 1019, "DocProtocol", "Doc.Prot.", "Protocol number", 0, 100, 2, false, false, false, "" },
    { 1030, "DocType", "Type", "Document type", 0, 100, 2, false, false, false, "" },
    { 1024, "DocOriginal", "Doc.Original", "Original document number", 0, 100, 2, false, false,
        false, "" },
    { 1031, "DocInvoice", "Invoice", "Invoice number", 0, 100, 2, false, false, false, "" },
    { 1033, "InvoicePrinted", "Printed", "Invoice printed", 0, 100, 0, false, false, false, "" },
    { 1027, "DocLink", "Link", "Link to external file", 0, 100, 0, false, false, false,
        ":link:file:-16:" },
    { 1032, "ExternalReference", "ExtRef", "External reference", 0, 100, 2, false, false, false,
        "" },
    // The shared definition right-aligns the item id.
    { 1038, "ItemsId", "Item", "Items Id", 0, 150, 1, false, false, false, "" },
    { 1012, "Description", "Description", "", 0, 600, 0, true, false, true, "" },
    { 1026, "Notes", "Notes", "Annotations", 0, 500, 0, false, false, true, "" },
};

// The four lock columns are hidden and protected.
const Atteso kMovimentiBlocco[] = {
    { 1050, "LockNumber", "LockNum", "Lock number", 0, 100, 2, false, true, false, "" },
    { 1052, "LockAmount", "LockAmt", "Lock amount", 2, 200, 1, false, true, false, "" },
    { 1051, "LockProgressive", "LockProgr", "Lock progressive", 0, 380, 0, false, true, false, "" },
    { 1053, "LockLine", "LockLine", "", 0, 150, 0, false, true, false, "" },
};

// Code and description columns alternate. Only the description columns are protected, so the
// protected flag is what tells Cc1 from Cc1Des besides the width. The numbers do not follow the
// pairs: 1022 goes with 1025, not with 1030.
const Atteso kMovimentiCentriCosto[] = {
    { 1020, "Cc1", "CC1", "Cost center 1", 0, 150, 0, false, false, false, "" },
    { 1028, "Cc1Des", "CC1 Description", "Description of cost center 1", 0, 300, 0, false, true,
        false, "" },
    { 1021, "Cc2", "CC2", "Cost center 2", 0, 150, 0, false, false, false, "" },
    { 1029, "Cc2Des", "CC2 Description", "Description of cost center 2", 0, 300, 0, false, true,
        false, "" },
    { 1022, "Cc3", "CC3", "Cost center 3", 0, 150, 0, false, false, false, "" },
    { 1025, "Cc3Des", "CC3 Description", "Description of cost center 3", 0, 300, 0, false, true,
        false, "" },
};

const Atteso kMovimentiDataScad[] = {
    { 1016, "DateExpiration", "Date Exp.", "Expiration date", 3, 200, 0, false, false, false, "" },
    { 1034, "DateExpected", "Expected", "Date expected", 3, 200, 1, false, false, false, "" },
    { 1017, "DatePayment", "Date Pay.", "Payment date", 3, 200, 0, false, false, false, "" },
};

// Covers both kinds of accounting, so 1400 and 1401 appear twice: first as debit amounts for
// double entry, then in the last two rows as account and category amounts for income and expense.
// A search by number alone stops at the debit rows; extraComputed therefore also looks at the XML
// name.
const Atteso kExtraMov[] = {
    { 1200, "ProbableIndexGroup", "Index Group", "Index of probable group begin", 0, 220, 0, false,
        false, false, "" },
    { 1205, "VatAccountAmount", "Amt. Vat Account", "Amount registered on VatAccount", 2, 220, 1,
        false, false, false, "" },
    { 1123, "VatTwinAccount", "VAT Twin account", "VAT/Sales tax twin account", 0, 220, 0, false,
        false, false, "" },
    { 1207, "Cc1Amount", "Amt. CC1", "Amount registered on CC1", 2, 220, 1, false, false, false,
        "" },
    { 1209, "Cc2Amount", "Amt. CC2", "Amount registered on CC2", 2, 220, 1, false, false, false,
        "" },
    { 1211, "Cc3Amount", "Amt. CC3", "Amount registered on CC3", 2, 220, 1, false, false, false,
        "" },
    { 1208, "Cc1AmountCurrency", "Amt. Cur. CC1", "Amount in currency registered on CC1", 2, 220, 1,
        false, false, false, "" },
    { 1210, "Cc2AmountCurrency", "Amt. Cur. CC2", "Amount in currency registered on CC2", 2, 220, 1,
        false, false, false, "" },
    { 1212, "Cc3AmountCurrency", "Amt. Cur. CC3", "Amount in currency registered on CC3", 2, 220, 1,
        false, false, false, "" },
    { 1400, "AccountDebitAmount", "Amt. Debit", "Amount registered on debit account", 2, 220, 1,
        false, false, false, "" },
    { 1402, "AccountCreditAmount", "Amt. Credit", "Amount registered on credit account", 2, 220, 1,
        false, false, false, "" },
    { 1401, "AccountDebitAmountCurrency", "Amt. Cur. Debit",
        "Amount in currency registered on debit account", 2, 220, 1, false, false, false, "" },
    { 1403, "AccountCreditAmountCurrency", "Amt. Cur. Credit",
        "Amount in currency registered on credit account", 2, 220, 1, false, false, false, "" },
    { 1400, "AccountAmount", "Account Amt.", "Amount registered on the account", 2, 220, 1, false,
        false, false, "" },
    { 1401, "CategoryAmount", "Category Amt", "Amount registred on the category", 2, 220, 1, false,
        false, false, "" },
};

// Lists the 13 columns that follow the first three of the exchange rate list. The row order
// matters beyond the comparison, because exchangeRates changes the visibility of the date through
// index 0.
const Atteso kCambi[] = {
    { 1019, "Date", "Date", "", 3, 200, 0, true, false, false, "" },
    { 1018, "CurrencyReference", "Ref.Currency", "Reference Currency", 0, 200, 2, true, false,
        false, "" },
    { 1010, "Currency", "Currency", "", 0, 200, 2, true, false, false, "" },
    { 1011, "Description", "Text", "", 0, 500, 0, true, false, false, "" },
    { 1020, "IsFixed", "Fixed", "Is fixed", 5, 100, 2, false, false, false, "" },
    { 1012, "Rounding", "Rounding", "", 1, 200, 1, false, false, false, "0.000000" },
    { 1013, "Multiplier", "Mult.", "Multiplier", 1, 200, 1, true, false, false, "0.00" },
    { 1014, "Rate", "Exchange rate", "", 1, 200, 1, true, false, false, "0.000000" },
    { 1015, "RateOpening", "Rate Opening", "Opening exchange rate", 1, 200, 1, true, false, false,
        "0.000000" },
    { 1016, "RateMin", "Min", "", 1, 200, 1, false, false, false, "0.000000" },
    { 1017, "RateMax", "Max", "", 1, 200, 1, false, false, false, "0.000000" },
    { 1022, "DecimalPoints", "Decimal points", "", 1, 200, 1, false, false, false, "" },
    { 1021, "Country", "Country", "", 1, 200, 1, false, false, false, "" },
};

// Seventy rows in the exact order of the journal. All of them are visible, including 1200 and
// 1123, which are hidden in kExtraMov although the rest of their definition is the same.
const Atteso kGiornale[] = {
    { 2000, "JDate", "JDate", "Journal Date", 3, 220, 1, true, false, false, "" },
    { 2002, "JDescription", "JDescription", "Journal Description", 0, 220, 0, true, false, false,
        "" },
    { 2003, "JTableOrigin", "JTableOrigin", "Table of the original row", 0, 220, 0, true, false,
        false, "" },
    { 2004, "JRowOrigin", "JRowOrigin", "Row number of the original row", 0, 220, 0, true, false,
        false, "" },
    { 2009, "JRepeatNumber", "Repeat Number", "Repeat number", 1, 220, 1, true, false, false, "" },
    { 2005, "JGroup", "JGroup", "Journal Group name", 0, 220, 0, true, false, false, "" },
    { 2006, "JGr", "JGr", "Journal belongs to group", 0, 220, 0, true, false, false, "" },
    { 2015, "JAccount", "JAccount", "Journal Account ID", 0, 220, 0, true, false, false, "" },
    { 2016, "JAccountComplete", "JAccountComplete", "Journal Account complete", 0, 220, 0, true,
        false, false, "" },
    { 2018, "JAccountDescription", "JAccountDescription", "Journal Account Description", 0, 220, 0,
        true, false, false, "" },
    { 2019, "JAccountClass", "JAccountClass", "Journal Account Class", 0, 220, 0, true, false,
        false, "" },
    { 2020, "JAccountSection", "JAccountSection", "Journal Account Section", 0, 220, 0, true, false,
        false, "" },
    { 2007, "JAccountType", "JAccountType", "Journal Account Type", 0, 220, 0, true, false, false,
        "" },
    { 2008, "JOriginType", "JOriginType", "Journal OriginType 1=Transactions or 2=Budget", 0, 220,
        0, true, false, false, "" },
    { 2011, "JOriginFile", "JOriginFile", "Journal Origin File", 0, 220, 0, true, false, false,
        "" },
    { 2010, "JOperationType", "JOperationType", "Journal Operation Type", 0, 220, 0, true, false,
        false, "" },
    { 2021, "JAccountGr", "JAccountGr", "Journal Account Gr", 0, 220, 0, true, false, false, "" },
    { 2023, "JAccountGrPath", "JAccountGrPath", "Journal Account Gr", 0, 220, 0, true, false, false,
        "" },
    { 2022, "JAccountGrDescription", "JAccountGrDescription", "Journal Account Gr Description", 0,
        220, 0, true, false, false, "" },
    { 2017, "JAccountCurrency", "JAccountCurrency", "Journal Account Currency", 0, 220, 0, true,
        false, false, "" },
    { 2035, "JAmountAccountCurrency", "JAmountAccountCurrency", "Journal Amount Account Currency",
        2, 220, 1, true, false, false, "" },
    { 2024, "JAmount", "JAmount", "Journal Amount", 2, 220, 1, true, false, false, "" },
    { 2040, "JTransactionCurrency", "JTransactionCurrency", "Journal Transaction Currency", 0, 220,
        0, true, false, false, "" },
    { 2041, "JAmountTransactionCurrency", "JAmountTransactionCurrency",
        "Journal Amount Transaction Currency", 2, 220, 1, true, false, false, "" },
    { 2042, "JTransactionCurrencyConversionRate", "JTransactionCurrencyConversionRate",
        "Journal transaction's currency conversion rate", 1, 220, 1, true, false, false,
        "0.000000" },
    { 2025, "JAmountSection", "JAmountSection", "Journal Amount for Section", 2, 220, 1, true,
        false, false, "" },
    { 2100, "JVatIsVatOperation", "Is Vat Operation", "Is Vat Operation", 0, 220, 0, true, false,
        false, "" },
    { 2101, "JVatCodeWithoutSign", "Vat Code Without Sign", "Vat Code Without Sign", 0, 220, 0,
        true, false, false, "" },
    { 2102, "JVatCodeDescription", "Vat Code Description", "Vat Code Description", 0, 220, 0, true,
        false, false, "" },
    { 2103, "JVatCodeWithMinus", "Vat Code With Minus", "Vat Code With Minus", 0, 220, 0, true,
        false, false, "" },
    { 2105, "JVatNegative", "Vat Negative", "Vat with sign posted negative", 0, 220, 0, true, false,
        false, "" },
    { 2106, "JVatTaxable", "Vat Taxable", "Vat Taxable with sign posted negative", 2, 220, 1, true,
        false, false, "" },
    { 2026, "JContraAccount", "Contra Account", "Contra Account", 0, 220, 0, true, false, false,
        "" },
    { 2027, "JCContraAccountDes", "Contra Account Des", "Contra Account Des", 0, 220, 0, true,
        false, false, "" },
    { 2028, "JContraAccountType", "Contra Type", "Contra Account Type", 0, 220, 0, true, false,
        false, "" },
    { 2029, "JContraAccountGroup", "Contra Group", "Contra group number", 0, 220, 0, true, false,
        false, "" },
    { 2012, "JCC1", "JCC1", "Journal Cost center 1", 0, 220, 0, true, false, false, "" },
    { 2013, "JCC2", "JCC2", "Journal Cost center 2", 0, 220, 0, true, false, false, "" },
    { 2014, "JCC3", "JCC3", "Journal Cost center 3", 0, 220, 0, true, false, false, "" },
    { 2070, "JSegment1", "JSegment1", "Journal Segment1", 0, 220, 0, true, false, false, "" },
    { 2071, "JSegment2", "JSegment2", "Journal Segment2", 0, 220, 0, true, false, false, "" },
    { 2072, "JSegment3", "JSegment3", "Journal Segment3", 0, 220, 0, true, false, false, "" },
    { 2073, "JSegment4", "JSegment4", "Journal Segment4", 0, 220, 0, true, false, false, "" },
    { 2074, "JSegment5", "JSegment5", "Journal Segment5", 0, 220, 0, true, false, false, "" },
    { 2075, "JSegment6", "JSegment6", "Journal Segment6", 0, 220, 0, true, false, false, "" },
    { 2076, "JSegment7", "JSegment7", "Journal Segment7", 0, 220, 0, true, false, false, "" },
    { 2077, "JSegment8", "JSegment8", "Journal Segment8", 0, 220, 0, true, false, false, "" },
    { 2078, "JSegment9", "JSegment9", "Journal Segment9", 0, 220, 0, true, false, false, "" },
    { 2079, "JSegment10", "JSegment10", "Journal Segment10", 0, 220, 0, true, false, false, "" },
    { 2036, "JDebitAmountAccountCurrency", "JDebitAmountAccountCurrency", "Journal Debit Currency",
        2, 220, 1, true, false, false, "" },
    { 2037, "JCreditAmountAccountCurrency", "JCreditAmountAccountCurrency",
        "Journal Credit Currency", 2, 220, 1, true, false, false, "" },
    { 2038, "JBalanceAccountCurrency", "JBalanceAccountCurrency", "Journal Balance Currency", 2,
        220, 1, true, false, false, "" },
    { 2030, "JDebitAmount", "JDebitAmount", "Journal Debit Amount", 2, 220, 1, true, false, false,
        "" },
    { 2031, "JCreditAmount", "JCreditAmount", "Journal Credit Amount", 2, 220, 1, true, false,
        false, "" },
    { 2034, "JBalance", "JBalance", "Journal Balance", 2, 220, 1, true, false, false, "" },
    { 2060, "JInvoiceDocType", "Invoice DocType", "Invoice Document Type", 0, 220, 0, true, false,
        false, "" },
    { 2061, "JInvoiceAccountId", "Invoice AccountId", "Invoice Account Id", 0, 220, 0, true, false,
        false, "" },
    { 2062, "JInvoiceCurrency", "Invoice Currency", "Invoice Currency", 0, 220, 0, true, false,
        false, "" },
    { 2050, "JInvoiceStatus", "Status", "Invoice Status", 0, 220, 0, true, false, false, "" },
    { 2051, "JInvoiceDueDate", "Due Date", "Invoice Due Date", 3, 220, 1, true, false, false, "" },
    { 2052, "JInvoiceDaysPastDue", "Aging", "Invoice Aging", 1, 220, 1, true, false, false, "" },
    { 2053, "JInvoiceLastReminder", "Last Reminder", "Invoice Last Reminder", 0, 220, 0, true,
        false, false, "" },
    { 2054, "JInvoiceLastReminderDate", "Last Reminder Date", "Invoice Last Reminder Date", 3, 220,
        1, true, false, false, "" },
    { 2055, "JInvoiceIssueDate", "Issue Date", "Invoice Issue Date", 3, 220, 1, true, false, false,
        "" },
    { 2059, "JInvoiceExpectedDate", "Expected Date", "Invoice Expected Date", 3, 220, 1, true,
        false, false, "" },
    { 2056, "JInvoicePaymentDate", "Paym. Date", "Invoice Payment Date", 3, 220, 1, true, false,
        false, "" },
    { 2057, "JInvoiceDuePeriod", "Due Period", "Invoice Due Period", 0, 220, 0, true, false, false,
        "" },
    { 2058, "JInvoiceRowCustomerSupplier", "CustomerSupplier", "Customer or Supplier row", 0, 220,
        0, true, false, false, "" },
    { 1200, "ProbableIndexGroup", "Index Group", "Index of probable group begin", 0, 220, 0, true,
        false, false, "" },
    { 1123, "VatTwinAccount", "VAT Twin account", "VAT/Sales tax twin account", 0, 220, 0, true,
        false, false, "" },
};

// All 27 columns start hidden. CreateCampiConti_Address_VisualizzaCampi is what shows most of them
// later, as accountAddressView checks.
const Atteso kIndirizzi[] = {
    { 1100, "NamePrefix", "Prefix", "Contact prefix", 0, 250, 0, false, false, false, "" },
    { 1101, "FirstName", "First name", "Contact first name", 0, 400, 0, false, false, false, "" },
    { 1116, "FamilyName", "Family or Company name", "Contact family name", 0, 400, 0, false, false,
        false, "" },
    { 1102, "OrganisationName", "Organisation", "Organisation/Company", 0, 400, 0, false, false,
        false, "" },
    { 1104, "Street", "Street", "Address street", 0, 400, 0, false, false, false, "" },
    { 1105, "AddressExtra", "Address extra", "Address Extra information", 0, 400, 0, false, false,
        false, "" },
    { 1106, "POBox", "P.O.Box", "Address P.O.Box", 0, 400, 0, false, false, false, "" },
    { 1107, "PostalCode", "Zip", "Address Postal code", 0, 150, 0, false, false, false, "" },
    { 1108, "Locality", "Locality", "Address locality / city", 0, 250, 0, false, false, false, "" },
    { 1109, "Region", "Region", "Address State/Province", 0, 100, 0, false, false, false, "" },
    { 1110, "Country", "Country", "Address country", 0, 250, 0, false, false, false, "" },
    { 1117, "CountryCode", "Country Code", "Address country code", 0, 100, 2, false, false, false,
        "" },
    { 1118, "Language", "Language", "Language", 0, 250, 2, false, false, false, "" },
    { 1111, "PhoneMain", "Main phone", "Phone main", 0, 400, 0, false, false, false, "" },
    { 1113, "PhoneMobile", "Mobile", "Mobile phone", 0, 400, 0, false, false, false, "" },
    { 1112, "Fax", "Fax", "Contact fax", 0, 400, 0, false, false, false, "" },
    { 1114, "EmailWork", "Email work", "Email work", 0, 400, 0, false, false, false, "" },
    { 1115, "Website", "WWW", "Contact Web site", 0, 400, 0, false, false, false, "" },
    { 1124, "DateOfBirth", "Birth", "Contact date of birth", 3, 200, 1, false, false, false, "" },
    { 1134, "PaymentTermInDays", "Days", "Payment term in days", 1, 250, 1, false, false, false,
        "" },
    { 1126, "CreditLimit", "Limit", "Credit limit", 0, 400, 0, false, false, false, "" },
    { 1127, "MemberFee", "Fee", "Member fee", 2, 250, 1, false, false, false, "" },
    { 1130, "BankName", "Bank name", "Bank name", 0, 400, 0, false, false, false, "" },
    { 1133, "BankIban", "IBAN", "IBAN Account", 0, 400, 0, false, false, false, "" },
    { 1131, "BankAccount", "Bank account", "Bank account", 0, 400, 0, false, false, false, "" },
    { 1132, "BankClearing", "Bank clearing", "", 0, 400, 0, false, false, false, "" },
    { 1122, "Code1", "Code 1", "Code 1", 0, 250, 0, false, false, false, "" },
};
// An engine of the kind under test: the column sets read only the base data.
class MotoreProva : public ContBase
{
public:
    // Used for kinds that have neither a double entry nor an income and expense engine, so that
    // the lists contain just what ContBase itself contributes.
    MotoreProva(KivCartella* cartella, const OpzioniCreaCartella& opzioni, int tipo)
        : ContBase(cartella, opzioni)
    {
        datiBaseConta.TipoContabilita = tipo;
    }
};

// Bundles a folder with the engine attached to it, so that a test gets both from one declaration.
// The folder is owned here and goes away at the end of the test; motore is a plain pointer for
// reaching the engine and is not deleted by this struct.
struct Documento
{
    // Kind 1 gives a ContDoppia, kind 2 a ContCassa, and other values a MotoreProva. Tests that
    // check roundings pass decimals or a rounding type different from these defaults, so that a
    // definition which ignores the document shows up.
    explicit Documento(int tipo = 1, int decimali = 2, int tipoArrotondamento = 3,
        const QLocale& lingua = QLocale(QLocale::English, QLocale::UnitedStates))
    {
        OpzioniCreaCartella opzioni;
        // The options must be complete before the next steps, since the folder, the engine and the
        // base data are all constructed from them.
        opzioni.decimaliImporto = decimali;
        opzioni.tipoArrotondamento = tipoArrotondamento;
        opzioni.lingua = lingua;
        cartella = std::make_unique<KivCartella>(opzioni);
        // The engines add their own amount columns; the base data stay those
        // of a plain engine of the kind, which each case then sets.
        if (tipo == 1)
            motore = new ContDoppia(cartella.get(), opzioni);
        else if (tipo == 2)
            motore = new ContCassa(cartella.get(), opzioni);
        else
            motore = new MotoreProva(cartella.get(), opzioni, tipo);
        // Replaces whatever the engine's constructor put into the base data. After this, flags
        // such as ConIva start from the same values for all kinds, and a test sets only the ones
        // it is about.
        motore->datiBaseConta = DatiBaseConta(opzioni);
        // Has to come after the replacement above, which also overwrites the kind.
        motore->datiBaseConta.TipoContabilita = tipo;
        cartella->SetKivAction(motore);
    }
    std::unique_ptr<KivCartella> cartella;
    ContBase* motore = nullptr;
};

// Returns rows in the order of campi, not in table order, so the caller's list also fixes the
// expected column order. A number that is not in the table is left out silently; callers compare
// the sizes afterwards to notice that. With a repeated number the first row wins, which makes this
// unsuitable for kExtraMov.
QVector<Atteso> soloCampi(const Atteso* begin, const Atteso* end, const QList<int>& campi)
{
    QVector<Atteso> out;
    for (const int ncd : campi) {
        const Atteso* a = std::find_if(begin, end, [ncd](const Atteso& x) { return x.ncd == ncd; });
        if (a != end)
            out.append(*a);
    }
    return out;
}

// The array is taken by reference so that its length N is deduced and no row count has to be
// passed. The result is a copy, which lets a test adjust single rows without touching the constant
// table.
template <std::size_t N> QVector<Atteso> tutti(const Atteso (&righe)[N])
{
    return QVector<Atteso>(std::begin(righe), std::end(righe));
}

// Works in two stages: first the sequence of field numbers, then the attributes column by column.
// The Qt Test macros leave only the function they stand in, so after a failure here the calling
// test is marked as failed but by default continues with its next statement.
void confronta(const ColonnaList& lista, const QVector<Atteso>& attesi)
{
    QStringList trovati;
    for (int i = 0; i < lista.length(); ++i)
        trovati << QString::number(lista.GetColonnaAtPosition(i).GetNrCampoDati());
    QStringList voluti;
    for (const Atteso& a : attesi)
        voluti << QString::number(a.ncd);
    // Comparing the joined numbers checks count, order and identity at once. A swapped pair gives
    // \"1011,1010\" against \"1010,1011\" and fails here. It also guarantees equal lengths, so the
    // loop below can use one index for both lists.
    QCOMPARE(trovati.join(QLatin1Char(',')), voluti.join(QLatin1Char(',')));
    for (int i = 0; i < attesi.size(); ++i) {
        const Atteso& a = attesi.at(i);
        const TipoColonna c = lista.GetColonnaAtPosition(i);
        // Used as the failure message of the QVERIFY2 checks, which would otherwise not tell which
        // column of a long list was wrong.
        const QByteArray dove = QByteArray::number(a.ncd);
        QVERIFY2(c.IsValid(), dove.constData());
        QCOMPARE(c.GetNomeCampoXML(), QString::fromUtf8(a.xml));
        // Holds only without a translation. With German loaded the field name follows the language
        // while the XML name stays, as translatedHeadersKeepXmlNames shows.
        QCOMPARE(c.GetNomeCampo(), QString::fromUtf8(a.xml));
        QCOMPARE(c.GetIntestazione1(), QString::fromUtf8(a.intestazione));
        // The tables have no cell for the second header line, because it must be empty for all
        // compared columns.
        QCOMPARE(c.GetIntestazione2(), QString());
        QCOMPARE(c.GetDescrizione(), QString::fromUtf8(a.descrizione));
        QVERIFY2(int(c.GetDefCampo().tipo) == a.tipo, dove.constData());
        QVERIFY2(c.GetLargUnit() == a.larghezza, dove.constData());
        QVERIFY2(c.GetAllineamento() == a.allineamento, dove.constData());
        QVERIFY2(c.IsVisible() == a.visibile, dove.constData());
        // System columns that are not protected are the normal case, so the two flags are checked
        // one by one.
        QVERIFY2(c.IsDiSistema(), dove.constData());
        QVERIFY2(c.IsDiSistemaProtetto() == a.protetta, dove.constData());
        QVERIFY2(!c.IsUserProtetto(), dove.constData());
        QVERIFY2(c.IsWordWrap() == a.aCapo, dove.constData());
        QCOMPARE(c.GetFormato(), QString::fromUtf8(a.formato));
        QVERIFY2(!c.IsExcludeFromPrint() && !c.IsCancellata(), dove.constData());
    }
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in declaration order. A
// slot ending in _data fills the rows for the slot of the same name, which then runs once per row.
class ContBaseColumnSetsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void transactionsBase_data();
    void transactionsBase();
    void transactionsLockCostCentresDueDates();
    void transactionsValueDefinitions_data();
    void transactionsValueDefinitions();
    void extraComputed_data();
    void extraComputed();
    void extraComputedRoundings();
    void exchangeRates_data();
    void exchangeRates();
    void exchangeRateValueDefinitions();
    void journal_data();
    void journal();
    void journalRoundingsReadAtCall();
    void accountAddresses();
    void accountAddressView();
    void standardDefinitions_data();
    void standardDefinitions();
    void standardDefinitionOutsideCatalogue();
    void translatedHeadersKeepXmlNames();

private:
    // Keeps the compiled German translation on disk from initTestCase until the test object is
    // destroyed; deleting a QTemporaryDir removes the directory with its content.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Runs once before the tests and compiles a small German translation that only
// translatedHeadersKeepXmlNames loads. If a check fails here, Qt Test does not run the test
// functions.
void ContBaseColumnSetsTest::initTestCase()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVector<TsMessage> de = tsModuleInfo(QStringLiteral("de_DE"), QString());
    // One message carries several column texts separated by semicolons: field name, header and, if
    // there is one, the description. The source text is the lookup key and must match the engine's
    // text character by character. The date column has no description, hence only two parts here
    // and three in the next message.
    de.append({ QStringLiteral("ContaText"), QStringLiteral("Date;Date"), QString(),
        { QStringLiteral("Datum;Datum") } });
    de.append({ QStringLiteral("ContaText"), QStringLiteral("JDate;JDate;Journal Date"), QString(),
        { QStringLiteral("JDatum;JDatum;Journaldatum") } });
    // The three parts differ in the translation, which shows where each one ends up: the header
    // becomes \"Betr. Soll\", not \"BetragSoll\".
    de.append({ QStringLiteral("DoppiaText"),
        QStringLiteral("AccountDebitAmount;Amt. Debit;Amount registered on debit account"),
        QString(), { QStringLiteral("BetragSoll;Betr. Soll;Betrag im Soll") } });
    // The context names differ because the texts come from different modules. A message filed
    // under the wrong context would not be found, and the English text would remain.
    de.append({ QStringLiteral("FlexColumns"), QStringLiteral("Street;Street;Address street"),
        QString(), { QStringLiteral("Strasse;Strasse;Adresse") } });
    de.append({ QStringLiteral("ContColumns"), QStringLiteral("Quantity;Qt.;Quantity"), QString(),
        { QStringLiteral("Menge;Mg.;Menge") } });
    // An empty result is taken as a failed compilation.
    QVERIFY(
        !compileTranslation(m_dir->path(), QStringLiteral("kiv8000de"), QStringLiteral("de_DE"), de)
             .isEmpty());
}

void ContBaseColumnSetsTest::cleanup()
{
    // Runs after each test and each data row, also after a failed one. Without it the German texts
    // would stay loaded and the tests that expect English names would depend on the order of
    // execution.
    LanguageDll::ReleaseInstance();
}

// Describes each case by its flags and the field numbers in the expected order; the other
// attributes are looked up in kMovimentiBase.
void ContBaseColumnSetsTest::transactionsBase_data()
{
    QTest::addColumn<bool>("budget");
    QTest::addColumn<bool>("quantita");
    QTest::addColumn<bool>("iva");
    QTest::addColumn<QList<int>>("campi");

    // The 13 fields common to all cases.
    const QList<int> base { 1010, 1015, 1018, 1011, 1019, 1030, 1024, 1031, 1033, 1027, 1032, 1012,
        1026 };
    QTest::newRow("transactions") << false << false << false << base;
    // VAT does not change the set of columns. It has its own row because the description column
    // becomes narrower.
    QTest::newRow("transactions with VAT") << false << false << true << base;
    QList<int> conArticolo = base;
    // Puts the item column directly before the description. The position is searched for, so it
    // stays right if the base list changes.
    conArticolo.insert(conArticolo.indexOf(1012), 1038);
    QTest::newRow("with quantities") << false << true << false << conArticolo;
    QList<int> budget = conArticolo;
    // Inserting repeatedly at position 1 reverses the loop order, so the numbers are given
    // backwards. The result starts 1010, 1060, 1061, 1063, 1062, 1015.
    for (const int ncd : { 1062, 1063, 1061, 1060 })
        budget.insert(1, ncd);
    // The quantity flag is off, yet the item column 1038 is expected: a budget has it regardless
    // of the flag.
    QTest::newRow("budget") << true << false << true << budget;
}

void ContBaseColumnSetsTest::transactionsBase()
{
    QFETCH(bool, budget);
    QFETCH(bool, quantita);
    QFETCH(bool, iva);
    QFETCH(QList<int>, campi);

    Documento doc;
    doc.motore->datiBaseConta.ConColonneQuantita = quantita;
    doc.motore->datiBaseConta.ConIva = iva;
    QVector<Atteso> attesi = soloCampi(std::begin(kMovimentiBase), std::end(kMovimentiBase), campi);
    // Catches a number in the data rows that has no row in the table. Without this check the
    // column would just be missing from the expected list.
    QCOMPARE(attesi.size(), campi.size());
    for (Atteso& a : attesi) {
        // The description is 600 wide with VAT and 850 without.
        if (a.ncd == 1012)
            a.larghezza = iva ? 600 : 850;
        // The document number is the one column here whose visibility depends on the table: shown
        // for transactions, hidden for a budget.
        if (a.ncd == 1011)
            a.visibile = !budget;
    }
    confronta(doc.motore->CreateCampiMovimenti_Base(budget), attesi);
}

void ContBaseColumnSetsTest::transactionsLockCostCentresDueDates()
{
    Documento doc;
    confronta(doc.motore->CreateCampiMovimenti_Blocco(), tutti(kMovimentiBlocco));
    confronta(doc.motore->CreateCampiMovimenti_CentriCosto(), tutti(kMovimentiCentriCosto));
    confronta(doc.motore->CreateCampiMovimenti_DataScad(), tutti(kMovimentiDataScad));

    // The four lists go into one field list without losing a column.
    ColonnaList campi = doc.motore->CreateCampiMovimenti_Base(false);
    // append reports whether the column was taken, so a rejected column fails at once and not only
    // in the total below.
    for (const ColonnaList& altra :
        { doc.motore->CreateCampiMovimenti_Blocco(), doc.motore->CreateCampiMovimenti_CentriCosto(),
            doc.motore->CreateCampiMovimenti_DataScad() })
        for (int i = 0; i < altra.length(); ++i)
            QVERIFY(campi.append(altra.GetColonnaAtPosition(i)));
    // 13 base columns, 4 for locks, 6 for cost centres and 3 for due dates.
    QCOMPARE(campi.length(), 26);
}

void ContBaseColumnSetsTest::transactionsValueDefinitions_data()
{
    QTest::addColumn<bool>("minuscolo");
    QTest::newRow("upper-case accounts") << false;
    QTest::newRow("lower case allowed") << true;
}

// Looks at the field definitions behind the columns, which confronta compares only by type: the
// upper-case rule and the rounding.
void ContBaseColumnSetsTest::transactionsValueDefinitions()
{
    QFETCH(bool, minuscolo);
    // Three decimals and rounding type 2 differ from the Documento defaults, so the rounding check
    // cannot succeed by coincidence.
    Documento doc(1, 3, 2);
    doc.motore->datiBaseConta.ConContiMinuscolo = minuscolo;

    // The repeat column exists only in the budget list, hence the argument true.
    QVERIFY(
        doc.motore->CreateCampiMovimenti_Base(true).GetColonnaByNcd(1061).GetDefCampo().maiuscolo);
    const ColonnaList cc = doc.motore->CreateCampiMovimenti_CentriCosto();
    for (const int ncd : { 1020, 1021, 1022 }) {
        // TestaValore changes its argument in place, so the text needs a fresh value for each
        // field. With lower case not allowed \"cc-a\" becomes \"CC-A\", and no error is reported
        // in either case.
        QString valore = QStringLiteral("cc-a");
        QCOMPARE(cc.GetColonnaByNcd(ncd).GetDefCampo().TestaValore(valore), ErrCDSet(0));
        QCOMPARE(valore, minuscolo ? QStringLiteral("cc-a") : QStringLiteral("CC-A"));
    }
    // Descriptions are free text and are not converted, even when the codes are.
    for (const int ncd : { 1028, 1029, 1025 })
        QVERIFY(!cc.GetColonnaByNcd(ncd).GetDefCampo().maiuscolo);

    // The lock amount takes the document's rounding as it is when built.
    QCOMPARE(
        doc.motore->CreateCampiMovimenti_Blocco().GetColonnaByNcd(1052).GetDefCampo().arrotonda,
        CArrotonda(3, 2));
    // The list is built again after this change. The new rounding must appear in it, which proves
    // that the engine does not keep the value it was created with.
    doc.cartella->GetDatiBase().SetArrotondaImporto(CArrotonda(2, 3));
    QCOMPARE(
        doc.motore->CreateCampiMovimenti_Blocco().GetColonnaByNcd(1052).GetDefCampo().arrotonda,
        CArrotonda(2, 3));
}

// The last column, cassa, tells the test which of the two meanings of 1400 and 1401 a row expects.
// VAT adds 1205 and 1123; several currencies add 1208, 1210 and 1212.
void ContBaseColumnSetsTest::extraComputed_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("iva");
    QTest::addColumn<bool>("multidivisa");
    QTest::addColumn<QList<int>>("campi");
    QTest::addColumn<bool>("cassa");

    QTest::newRow("double entry") << 1 << false << false
                                  << QList<int> { 1200, 1207, 1209, 1211, 1400, 1402 } << false;
    // For double entry the currency flag also brings 1401 and 1403, the currency counterparts of
    // the debit and credit amounts.
    QTest::newRow("double entry, VAT, currencies")
        << 1 << true << true
        << QList<int> { 1200, 1205, 1123, 1207, 1209, 1211, 1208, 1210, 1212, 1400, 1402, 1401,
               1403 }
        << false;
    QTest::newRow("income and expense, VAT")
        << 2 << true << false << QList<int> { 1200, 1205, 1123, 1207, 1209, 1211, 1400, 1401 }
        << true;
    // Here the currency flag adds nothing above 1400: the account and category amounts are present
    // with or without it.
    QTest::newRow("income and expense, currencies")
        << 2 << false << true << QList<int> { 1200, 1207, 1209, 1211, 1208, 1210, 1212, 1400, 1401 }
        << true;
    // Kind 0 uses MotoreProva. The numbers from 1400 upward are missing because they are added by
    // the double entry and the income and expense engines.
    QTest::newRow("no accounting engine")
        << 0 << true << true << QList<int> { 1200, 1205, 1123, 1207, 1209, 1211, 1208, 1210, 1212 }
        << false;
}

void ContBaseColumnSetsTest::extraComputed()
{
    QFETCH(int, tipo);
    QFETCH(bool, iva);
    QFETCH(bool, multidivisa);
    QFETCH(QList<int>, campi);
    QFETCH(bool, cassa);

    Documento doc(tipo);
    doc.motore->datiBaseConta.ConIva = iva;
    doc.motore->datiBaseConta.ConMultidivisa = multidivisa;

    // 1400 and 1401 mean other things in the two kinds of file.
    QVector<Atteso> attesi;
    // The outer loop runs over the requested numbers, so the expected rows come out in the order
    // of the data row and not in table order.
    for (const int ncd : campi) {
        for (const Atteso& a : kExtraMov) {
            // The conversion to QByteArray makes this a comparison of the text; comparing two
            // const char* directly would compare addresses.
            const bool rigaCassa
                = QByteArray(a.xml) == "AccountAmount" || QByteArray(a.xml) == "CategoryAmount";
            // Below 1400 the number is enough. From 1400 on the row must also belong to the right
            // kind: for 1401 with cassa set, AccountDebitAmountCurrency is passed over and
            // CategoryAmount is taken.
            if (a.ncd == ncd && (ncd < 1400 || rigaCassa == cassa)) {
                attesi.append(a);
                break;
            }
        }
    }
    // Fails if a number found no row of the right kind, before the lists themselves are compared.
    QCOMPARE(attesi.size(), campi.size());
    confronta(doc.motore->CampiExtraMov_CreaColonne(), attesi);
}

// Gives the document and the foreign currency different roundings, so each column shows which of
// the two it uses.
void ContBaseColumnSetsTest::extraComputedRoundings()
{
    Documento doppia(1, 2, 2);
    doppia.motore->datiBaseConta.ConMultidivisa = true;
    doppia.motore->datiBaseConta.ArrotondaDivisa = CArrotonda(4, 3);
    const ColonnaList d = doppia.motore->CampiExtraMov_CreaColonne();
    // An amount in the base currency follows the document's rounding, although the file has
    // several currencies.
    QCOMPARE(d.GetColonnaByNcd(1207).GetDefCampo().arrotonda, CArrotonda(2, 2));
    for (const int ncd : { 1208, 1401, 1403 })
        QCOMPARE(d.GetColonnaByNcd(ncd).GetDefCampo().arrotonda, CArrotonda(4, 3));

    Documento cassa(2, 2, 2);
    cassa.motore->datiBaseConta.ConMultidivisa = true;
    cassa.motore->datiBaseConta.ArrotondaDivisa = CArrotonda(4, 3);
    // The same number 1401 is the category amount here. It takes the document's rounding (2, 2),
    // while in double entry it is a currency amount with (4, 3).
    QCOMPARE(
        cassa.motore->CampiExtraMov_CreaColonne().GetColonnaByNcd(1401).GetDefCampo().arrotonda,
        CArrotonda(2, 2));
}

void ContBaseColumnSetsTest::exchangeRates_data()
{
    QTest::addColumn<bool>("minuscolo");
    QTest::addColumn<bool>("data");
    QTest::newRow("exchange-rate document") << true << true;
    QTest::newRow("double entry") << false << false;
}

// CreateCampiCambi is static and needs only the base data of a folder; the engine of the Documento
// plays no part. The two flags decide whether currency codes may be lower case and whether the
// date is visible.
void ContBaseColumnSetsTest::exchangeRates()
{
    QFETCH(bool, minuscolo);
    QFETCH(bool, data);
    Documento doc;
    const ColonnaList lista
        = ContBase::CreateCampiCambi(doc.cartella->GetDatiBase(), minuscolo, data);
    // The exchange rate list has view number 1, whereas the journal list has 0.
    QCOMPARE(lista.GetNrVista(), 1);
    QCOMPARE(lista.GetNomeVista(), QStringLiteral("Base"));
    QVERIFY(lista.IsDiSistema());
    QCOMPARE(lista.GetNomeVistaXML(), QStringLiteral("Base"));
    // Three leading columns plus the 13 of kCambi.
    QCOMPARE(lista.length(), 16);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(lista.GetColonnaAtPosition(i).GetNrCampoDati(), QList<int>({ 1, 2, 4 }).at(i));

    // Copies the columns from position 3 into a list of their own, because confronta compares by
    // position from 0. Column 3 of the full list is then held against row 0 of kCambi.
    ColonnaList cambi;
    for (int i = 3; i < lista.length(); ++i)
        cambi.append(lista.GetColonnaAtPosition(i));
    QVector<Atteso> attesi = tutti(kCambi);
    // Row 0 is the date, 1019. The column is present in both cases; the flag only shows or hides
    // it.
    attesi[0].visibile = data;
    confronta(cambi, attesi);

    for (const int ncd : { 1018, 1010 }) {
        QString valore = QStringLiteral("chf");
        // Only the changed text matters here. Both currency columns, the reference and the foreign
        // one, must follow the same upper-case rule.
        lista.GetColonnaByNcd(ncd).GetDefCampo().TestaValore(valore);
        QCOMPARE(valore, minuscolo ? QStringLiteral("chf") : QStringLiteral("CHF"));
    }
}

void ContBaseColumnSetsTest::exchangeRateValueDefinitions()
{
    Documento doc(1, 2, 2);
    const ColonnaList lista = ContBase::CreateCampiCambi(doc.cartella->GetDatiBase(), false, false);
    // The multiplier 1013 stands last because it is the exception among these fields: it accepts
    // negative values.
    for (const int ncd : { 1012, 1014, 1015, 1016, 1017, 1022, 1021, 1013 }) {
        const TipoDefCampo def = lista.GetColonnaByNcd(ncd).GetDefCampo();
        QString negativo = QStringLiteral("-1");
        const bool conMinimo = ncd != 1013;
        // A non-empty error set means that -1 was refused. It must be refused exactly when the
        // field has a minimum, so both directions are checked by one comparison.
        QVERIFY2((def.TestaValore(negativo) != ErrCDSet(0)) == conMinimo,
            QByteArray::number(ncd).constData());
        // Decimal points and country are numeric columns but not rates, so they are kept without
        // decimals.
        const bool cambio = ncd != 1022 && ncd != 1021;
        // Not the document's rounding: the rates keep 12 decimals half up.
        QCOMPARE(def.arrotonda, cambio ? CArrotonda(12, 3) : CArrotonda(0, 3));
    }
}

void ContBaseColumnSetsTest::journal_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("iva");
    QTest::newRow("double entry with VAT") << 1 << true;
    QTest::newRow("income and expense") << 2 << false;
}

// The VAT, currency and budget flags are switched together, and the kind changes too, but the
// expected table is the same: the journal has all its columns in both cases.
void ContBaseColumnSetsTest::journal()
{
    QFETCH(int, tipo);
    QFETCH(bool, iva);
    Documento doc(tipo);
    doc.motore->datiBaseConta.ConIva = iva;
    doc.motore->datiBaseConta.ConMultidivisa = iva;
    doc.motore->datiBaseConta.ConTabBudget = iva;
    const ColonnaList lista = doc.motore->CreateCampiJournalCalc();
    QCOMPARE(lista.GetNomeVista(), QStringLiteral("Base"));
    QCOMPARE(lista.GetNrVista(), 0);
    QVERIFY(lista.IsDiSistema());
    confronta(lista, tutti(kGiornale));

    // A set drops duplicates, so 70 entries for 70 columns prove that no XML name is used twice.
    // The comparison above would not reveal a duplicate written into the table itself.
    QSet<QString> xml;
    for (int i = 0; i < lista.length(); ++i)
        xml.insert(lista.GetColonnaAtPosition(i).GetNomeCampoXML());
    QCOMPARE(xml.size(), 70);
}

// Builds the list twice with a change of both roundings in between. The first list must keep its
// values and the second must have the new ones.
void ContBaseColumnSetsTest::journalRoundingsReadAtCall()
{
    Documento doc(1, 2, 2);
    doc.motore->datiBaseConta.ArrotondaDivisa = CArrotonda(4, 3);
    const ColonnaList prima = doc.motore->CreateCampiJournalCalc();
    QCOMPARE(prima.GetColonnaByNcd(2035).GetDefCampo().arrotonda, CArrotonda(4, 3));
    // Of the amounts checked here, only 2035 uses the foreign currency rounding. The debit, credit
    // and balance columns 2036 to 2038 use the document's rounding in spite of their names.
    for (const int ncd : { 2036, 2037, 2038, 2024, 2041, 2025, 2030, 2031, 2034, 2106 })
        QCOMPARE(prima.GetColonnaByNcd(ncd).GetDefCampo().arrotonda, CArrotonda(2, 2));
    const TipoDefCampo cambio = prima.GetColonnaByNcd(2042).GetDefCampo();
    // The conversion rate depends on neither of the two roundings set above; it has its own 12
    // decimals and a minimum of 0.
    QCOMPARE(cambio.arrotonda, CArrotonda(12, 3));
    QCOMPARE(cambio.valMin, QStringLiteral("0"));
    QVERIFY(prima.GetColonnaByNcd(2000).GetDefCampo().valMin.isEmpty());

    doc.motore->datiBaseConta.ArrotondaDivisa = CArrotonda(6, 2);
    doc.cartella->GetDatiBase().SetArrotondaImporto(CArrotonda(3, 3));
    // The list built earlier holds its own copy of the rounding, so a later change of the settings
    // does not reach it. Code that changes a rounding has to build the columns again.
    QCOMPARE(prima.GetColonnaByNcd(2035).GetDefCampo().arrotonda, CArrotonda(4, 3));
    const ColonnaList dopo = doc.motore->CreateCampiJournalCalc();
    QCOMPARE(dopo.GetColonnaByNcd(2035).GetDefCampo().arrotonda, CArrotonda(6, 2));
    QCOMPARE(dopo.GetColonnaByNcd(2024).GetDefCampo().arrotonda, CArrotonda(3, 3));
}

void ContBaseColumnSetsTest::accountAddresses()
{
    Documento doc(1, 2, 2);
    const ColonnaList lista = doc.motore->CreateCampiConti_Address();
    QCOMPARE(lista.GetNomeVista(), QStringLiteral("Base"));
    QVERIFY(lista.IsDiSistema());
    confronta(lista, tutti(kIndirizzi));
    QVERIFY(lista.GetColonnaByNcd(1117).GetDefCampo().maiuscolo);
    // Whole days, but with the rounding type of the document: (0, 2) and not (0, 3) as for the
    // decimal points of the exchange rates.
    QCOMPARE(lista.GetColonnaByNcd(1134).GetDefCampo().arrotonda, CArrotonda(0, 2));
    QCOMPARE(lista.GetColonnaByNcd(1127).GetDefCampo().arrotonda, CArrotonda(2, 2));
}

// The function under test changes visibility in a complete view, so the test puts together four
// columns of its own and the 27 address columns.
void ContBaseColumnSetsTest::accountAddressView()
{
    Documento doc;
    ColonnaList vista;
    // Stand beside the address columns to show that the function also reaches other columns of the
    // view: 1010 and 1125 must end up hidden, 1011 and 1012 visible.
    for (const int ncd : { 1010, 1011, 1012, 1125 }) {
        TipoColonna c(QStringLiteral("C%1").arg(ncd), ncd, TipoDefCampo(TVC_TESTO), 0);
        vista.append(c);
    }
    const ColonnaList indirizzi = doc.motore->CreateCampiConti_Address();
    for (int i = 0; i < indirizzi.length(); ++i)
        vista.append(indirizzi.GetColonnaAtPosition(i));
    // Taken before the call, because the view is modified in place and the order is compared
    // afterwards.
    const ColonnaList prima = vista;
    ContBase::CreateCampiConti_Address_VisualizzaCampi(vista);

    // The columns that must be hidden after the call. With 31 columns in the view, the other 25
    // must be visible, although the address columns were created hidden.
    const QSet<int> nascoste { 1010, 1125, 1106, 1127, 1131, 1122 };
    for (int i = 0; i < vista.length(); ++i) {
        const TipoColonna c = vista.GetColonnaAtPosition(i);
        // Only visibility may change; the columns must keep their places.
        QCOMPARE(c.GetNrCampoDati(), prima.GetColonnaAtPosition(i).GetNrCampoDati());
        QVERIFY2(c.IsVisible() == !nascoste.contains(c.GetNrCampoDati()),
            QByteArray::number(c.GetNrCampoDati()).constData());
    }
}

// ncd is the number the column receives and id selects the standard definition; they are
// independent, as 1035 and 1523 show. The value for decimali is only used for types 1 and 2 and is
// 0 in the other rows.
void ContBaseColumnSetsTest::standardDefinitions_data()
{
    QTest::addColumn<int>("ncd");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("intestazione");
    QTest::addColumn<QString>("descrizione");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("larghezza");
    QTest::addColumn<int>("allineamento");
    QTest::addColumn<bool>("visibile");
    QTest::addColumn<int>("decimali");
    QTest::addColumn<QString>("formato");

    QTest::newRow("quantity") << 1035 << 1523 << "Quantity"
                              << "Qt."
                              << "Quantity" << 2 << 125 << 1 << false << 4 << "0.00";
    QTest::newRow("expected date") << 1034 << 1522 << "DateExpected"
                                   << "Expected"
                                   << "Date expected" << 3 << 200 << 1 << false << 0 << "";
    // Header and description begin with a space that must survive when the text is split into its
    // parts.
    QTest::newRow("group keeps its spaces") << 1010 << 1500 << "Group"
                                            << " Group"
                                            << " Group name" << 0 << 100 << 0 << true << 0 << "";
    // Twelve decimals although the document has two: the definition sets the decimals itself. The
    // value row below has 2, like the document.
    QTest::newRow("exchange") << 1043 << 1512 << "ExchangeBegin"
                              << "Exch. begin"
                              << "Exchange begin" << 1 << 250 << 1 << true << 12 << "";
    QTest::newRow("unit") << 1036 << 1508 << "ReferenceUnit"
                          << "Unit"
                          << "Reference unit" << 0 << 100 << 2 << false << 0 << "";
    QTest::newRow("value") << 1042 << 1511 << "ValueBegin"
                           << "Value.Begin"
                           << "Value begin" << 2 << 250 << 1 << true << 2 << "";
}

// Builds each definition twice: once with a field number supplied by the caller, and once with the
// definition's own number and the optional arguments.
void ContBaseColumnSetsTest::standardDefinitions()
{
    QFETCH(int, ncd);
    QFETCH(int, id);
    QFETCH(QString, xml);
    QFETCH(QString, intestazione);
    QFETCH(QString, descrizione);
    QFETCH(int, tipo);
    QFETCH(int, larghezza);
    QFETCH(int, allineamento);
    QFETCH(bool, visibile);
    QFETCH(int, decimali);
    QFETCH(QString, formato);

    // Rounding type 2 shows that the decimal flags keep the document's type.
    Documento doc(1, 2, 2);
    const TipoColonna c
        = ContColumns::CreateColonna(ncd, ContColumns::TextId(id), doc.cartella->GetDatiBase());
    QVERIFY(c.IsValid());
    QCOMPARE(c.GetNrCampoDati(), ncd);
    QCOMPARE(c.GetNomeCampoXML(), xml);
    QCOMPARE(c.GetIntestazione1(), intestazione);
    QCOMPARE(c.GetDescrizione(), descrizione);
    QCOMPARE(int(c.GetDefCampo().tipo), tipo);
    QCOMPARE(c.GetLargUnit(), larghezza);
    QCOMPARE(c.GetAllineamento(), allineamento);
    QCOMPARE(c.IsVisible(), visibile);
    QVERIFY(c.IsDiSistema() && !c.IsDiSistemaProtetto() && !c.IsUserProtetto());
    // The rounding is compared only for the two numeric types. For the quantity this means
    // CArrotonda(4, 2): four decimals from the definition, type 2 from the document.
    if (tipo == 1 || tipo == 2)
        QCOMPARE(c.GetDefCampo().arrotonda, CArrotonda(decimali, 2));
    QCOMPARE(c.GetFormato(), formato);

    // The definition's own field number, extra flags, width and header pattern.
    const TipoColonna propria = ContColumns::CreateColonna(ContColumns::TextId(id),
        doc.cartella->GetDatiBase(), ColumnDef::UserColumn, 333, QStringLiteral("[%1]"));
    // Without an explicit field number the column takes the id of the definition, for example 1523
    // instead of 1035.
    QCOMPARE(propria.GetNrCampoDati(), id);
    QCOMPARE(propria.GetLargUnit(), 333);
    // The header is inserted into the pattern as it is, so the group column gives \"[ Group]\"
    // with its leading space.
    QCOMPARE(propria.GetIntestazione1(), QStringLiteral("[%1]").arg(intestazione));
    // The UserColumn flag takes away the system flag that the first call left set.
    QVERIFY(!propria.IsDiSistema());
}

// An id outside the catalogue must give an invalid, hidden column. The ids lie on both sides of
// the range 1500 to 1523 used in standardDefinitions, and the cast is needed because they are
// plain numbers.
void ContBaseColumnSetsTest::standardDefinitionOutsideCatalogue()
{
    Documento doc;
    for (const int id : { 1499, 1525 }) {
        const TipoColonna c = ContColumns::CreateColonna(
            1035, ContColumns::TextId(id), doc.cartella->GetDatiBase());
        QVERIFY(!c.IsValid());
        QVERIFY(!c.IsVisible());
    }
}

void ContBaseColumnSetsTest::translatedHeadersKeepXmlNames()
{
    // Must happen before the lists are built, since the texts are read at that moment. cleanup
    // unloads the translation again.
    QVERIFY(LanguageDll::GetInstance()->LoadTranslator(
        m_dir->filePath(QStringLiteral("kiv8000de.qm"))));
    Documento doc(1, 2, 3, QLocale(QLocale::German, QLocale::Germany));

    const TipoColonna data = doc.motore->CreateCampiMovimenti_Base(false).GetColonnaByNcd(1010);
    QCOMPARE(data.GetNomeCampoXML(), QStringLiteral("Date"));
    // The field name is translated together with the header; only the XML name stays \"Date\" and
    // can serve as a key that does not depend on the language.
    QCOMPARE(data.GetNomeCampo(), QStringLiteral("Datum"));
    QCOMPARE(data.GetIntestazione1(), QStringLiteral("Datum"));

    const TipoColonna jdata = doc.motore->CreateCampiJournalCalc().GetColonnaByNcd(2000);
    QCOMPARE(jdata.GetNomeCampoXML(), QStringLiteral("JDate"));
    // Checks the third part of the message, the description, while the other columns check the
    // header.
    QCOMPARE(jdata.GetDescrizione(), QStringLiteral("Journaldatum"));

    const TipoColonna dare = doc.motore->CampiExtraMov_CreaColonne().GetColonnaByNcd(1400);
    QCOMPARE(dare.GetNomeCampoXML(), QStringLiteral("AccountDebitAmount"));
    // The second part of \"BetragSoll;Betr. Soll;Betrag im Soll\" is the header. The XML name
    // above it still comes from the untranslated text.
    QCOMPARE(dare.GetIntestazione1(), QStringLiteral("Betr. Soll"));

    const TipoColonna via = doc.motore->CreateCampiConti_Address().GetColonnaByNcd(1104);
    QCOMPARE(via.GetNomeCampoXML(), QStringLiteral("Street"));
    QCOMPARE(via.GetIntestazione1(), QStringLiteral("Strasse"));

    // Standard definitions are translated through a context of their own, so they are checked
    // separately from the lists of the engine.
    const TipoColonna menge = ContColumns::CreateColonna(
        1035, ContColumns::CD_GENERAL_ITEM_QUANTITY, doc.cartella->GetDatiBase());
    QCOMPARE(menge.GetNomeCampoXML(), QStringLiteral("Quantity"));
    QCOMPARE(menge.GetIntestazione1(), QStringLiteral("Mg."));
}

// The class with Q_OBJECT is declared in a .cpp file, so the generated moc code has to be included
// below; without it the meta-object would be missing at link time.
KIVARA_REGISTER_TEST(ContBaseColumnSetsTest)

#include "tst_contbase_colonne.moc"
