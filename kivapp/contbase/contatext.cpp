/*
 * Supplies the wording of accounting tables, columns, views and commands, one text for each object
 * built. The constructor hands the count to the base class, and the switch then passes setRow the
 * id's own name and its English wording. Wording with semicolons starts with a name without
 * spaces, followed by a heading and sometimes a longer description; wording without semicolons is
 * a plain sentence or caption. The order of the cases has no effect on the result, so related
 * texts may stand far apart.
 */
#include "kivapp/contbase/contatext.h"

// An id without a case passes through the switch with no setRow call and no message, so a new id
// needs its own case here. The count is handed on as it comes and plays no part in choosing the
// text.
ContaText::ContaText(TextId id, int count)
    : TextDef("ContaText", count)
{
    // Each case must end with its break: without it control would run into the next case and call
    // setRow a second time, with the wording of another id.
    switch (id) {
    // Texts for views, here and for the history and amounts views further down, have two equal
    // parts, name and heading, and no longer description.
    case CONTI_VISTA_INDIRIZZI:
        setRow("CONTI_VISTA_INDIRIZZI", "Address;Address");
        break;
    // The first part is not unique among the ids. Date is also the name of an exchange rate
    // column, and Description occurs in several tables, so a name identifies a column only
    // together with its table.
    case CD_MOV_DATA:
        setRow("CD_MOV_DATA", "Date;Date");
        break;
    // The document columns do not follow one naming pattern: the names start with Doc except for
    // ExternalReference. The name therefore can't be worked out from the id and has to be looked
    // up here.
    case CD_MOV_DOC:
        setRow("CD_MOV_DOC", "Doc;Doc;Document number");
        break;
    case CD_MOV_DOC_PROT:
        setRow("CD_MOV_DOC_PROT", "DocProtocol;Doc.Prot.;Protocol number");
        break;
    case CD_MOV_DOC_ORI:
        setRow("CD_MOV_DOC_ORI", "DocOriginal;Doc.Original;Original document number");
        break;
    case CD_MOV_DOC_EXTERNAL_REF:
        setRow("CD_MOV_DOC_EXTERNAL_REF", "ExternalReference;ExtRef;External reference");
        break;
    case CD_MOV_DOC_LINK:
        setRow("CD_MOV_DOC_LINK", "DocLink;Link;Link to external file");
        break;
    case CD_MOV_DES:
        setRow("CD_MOV_DES", "Description;Description");
        break;
    case CD_MOV_NOTES:
        setRow("CD_MOV_NOTES", "Notes;Notes;Annotations");
        break;
    case CD_MOV_DOC_TYPE:
        setRow("CD_MOV_DOC_TYPE", "DocType;Type;Document type");
        break;
    case CD_MOV_DOC_INVOICE:
        setRow("CD_MOV_DOC_INVOICE", "DocInvoice;Invoice;Invoice number");
        break;
    // First part of the budget columns; the totals and formulas stand near the end of the switch.
    // A change that concerns the budget table has to look at both places.
    case CD_MOV_BUDGET_DATEEND:
        setRow("CD_MOV_BUDGET_DATEEND", "DateEnd;End");
        break;
    case CD_MOV_BUDGET_REPEAT:
        setRow("CD_MOV_BUDGET_REPEAT", "Repeat;Repeat;Repeat");
        break;
    case CD_MOV_BUDGET_VARIANT:
        setRow("CD_MOV_BUDGET_VARIANT", "Variant;Variant;Variant");
        break;
    // The heading New Year says little by itself, so the third part carries the meaning: the
    // column tells how a transaction is handled when a new year is created.
    case CD_MOV_BUDGET_FORNEWYEAR:
        setRow("CD_MOV_BUDGET_FORNEWYEAR",
            "ForNewYear;New Year;How to handle transaction for new year creation");
        break;
    // This VAT column stands apart from the other VAT columns of the transactions, which follow
    // the Transactions table name further down.
    case CD_MOV_IVA_CONTO_GEMELLO_IVA:
        setRow("CD_MOV_IVA_CONTO_GEMELLO_IVA",
            "VatTwinAccount;VAT Twin account;VAT/Sales tax twin account");
        break;
    case CD_MOV_BLOCCO_NUM:
        setRow("CD_MOV_BLOCCO_NUM", "LockNumber;LockNum;Lock number");
        break;
    case CD_MOV_BLOCCO_IMP:
        setRow("CD_MOV_BLOCCO_IMP", "LockAmount;LockAmt;Lock amount");
        break;
    // The ids of this column and the next speak of a hash, but their wording does not: readers see
    // a lock progressive and a lock line. Search by id, not by heading, when tracing them.
    case CD_MOV_BLOCCO_HASHPROGR:
        setRow("CD_MOV_BLOCCO_HASHPROGR", "LockProgressive;LockProgr;Lock progressive");
        break;
    case CD_MOV_BLOCCO_HASHRIGA:
        setRow("CD_MOV_BLOCCO_HASHRIGA", "LockLine;LockLine");
        break;
    // These dates stand beside the plain Date of the transaction. Their names put the kind after
    // the word Date, as in DateDocument and DatePayment, which keeps the five names distinct
    // within one table.
    case CD_MOV_DATA_DOC:
        setRow("CD_MOV_DATA_DOC", "DateDocument;Doc Date;Document date");
        break;
    case CD_MOV_DATA_SCAD:
        setRow("CD_MOV_DATA_SCAD", "DateExpiration;Date Exp.;Expiration date");
        break;
    case CD_MOV_DATA_PAG:
        setRow("CD_MOV_DATA_PAG", "DatePayment;Date Pay.;Payment date");
        break;
    case CD_MOV_DATA_VALUTA:
        setRow("CD_MOV_DATA_VALUTA", "DateValue;Date value");
        break;
    // For a cost center the number is repeated in the id, the name, the heading and the
    // description. A case copied for another center has to change it in all of these, for example
    // Cc2, CC2 and Cost center 2.
    case CD_MOV_CC1:
        setRow("CD_MOV_CC1", "Cc1;CC1;Cost center 1");
        break;
    case CD_MOV_CC1_DES:
        setRow("CD_MOV_CC1_DES", "Cc1Des;CC1 Description;Description of cost center 1");
        break;
    case CD_MOV_CC2:
        setRow("CD_MOV_CC2", "Cc2;CC2;Cost center 2");
        break;
    case CD_MOV_CC2_DES:
        setRow("CD_MOV_CC2_DES", "Cc2Des;CC2 Description;Description of cost center 2");
        break;
    case CD_MOV_CC3:
        setRow("CD_MOV_CC3", "Cc3;CC3;Cost center 3");
        break;
    case CD_MOV_CC3_DES:
        setRow("CD_MOV_CC3_DES", "Cc3Des;CC3 Description;Description of cost center 3");
        break;
    case CD_MOV_EXTRA_GRUPPO_MOV:
        setRow("CD_MOV_EXTRA_GRUPPO_MOV",
            "ProbableIndexGroup;Index Group;Index of probable group begin");
        break;
    // Amounts registered on the VAT account and on the cost centers. A cost center has a second
    // column whose name adds Currency, so Cc1Amount pairs with Cc1AmountCurrency; the VAT account
    // has no such partner here.
    case CD_MOV_EXTRA_IMPORTO_CONTOIVA:
        setRow("CD_MOV_EXTRA_IMPORTO_CONTOIVA",
            "VatAccountAmount;Amt. Vat Account;Amount registered on VatAccount");
        break;
    case CD_MOV_EXTRA_IMPORTO_CC1:
        setRow("CD_MOV_EXTRA_IMPORTO_CC1", "Cc1Amount;Amt. CC1;Amount registered on CC1");
        break;
    case CD_MOV_EXTRA_IMPORTO_CC1_DIVISA:
        setRow("CD_MOV_EXTRA_IMPORTO_CC1_DIVISA",
            "Cc1AmountCurrency;Amt. Cur. CC1;Amount in currency registered on CC1");
        break;
    case CD_MOV_EXTRA_IMPORTO_CC2:
        setRow("CD_MOV_EXTRA_IMPORTO_CC2", "Cc2Amount;Amt. CC2;Amount registered on CC2");
        break;
    case CD_MOV_EXTRA_IMPORTO_CC2_DIVISA:
        setRow("CD_MOV_EXTRA_IMPORTO_CC2_DIVISA",
            "Cc2AmountCurrency;Amt. Cur. CC2;Amount in currency registered on CC2");
        break;
    case CD_MOV_EXTRA_IMPORTO_CC3:
        setRow("CD_MOV_EXTRA_IMPORTO_CC3", "Cc3Amount;Amt. CC3;Amount registered on CC3");
        break;
    case CD_MOV_EXTRA_IMPORTO_CC3_DIVISA:
        setRow("CD_MOV_EXTRA_IMPORTO_CC3_DIVISA",
            "Cc3AmountCurrency;Amt. Cur. CC3;Amount in currency registered on CC3");
        break;
    // From here to the VAT journal columns the names start with J. The prefix separates a journal
    // column from the transaction column of the same meaning: JDate from Date, JDescription from
    // Description, JCC1 from Cc1.
    case CD_MOV_JOURNALCALC_DATA:
        setRow("CD_MOV_JOURNALCALC_DATA", "JDate;JDate;Journal Date");
        break;
    case CD_MOV_JOURNALCALC_DESCRIPTION:
        setRow("CD_MOV_JOURNALCALC_DESCRIPTION", "JDescription;JDescription;Journal Description");
        break;
    // This column and the next belong together: a row number alone does not identify the original
    // row, because it counts within the table named here.
    case CD_MOV_JOURNALCALC_TABLE_ORIGINE:
        setRow("CD_MOV_JOURNALCALC_TABLE_ORIGINE",
            "JTableOrigin;JTableOrigin;Table of the original row");
        break;
    case CD_MOV_JOURNALCALC_NRRIGAORIGINE:
        setRow("CD_MOV_JOURNALCALC_NRRIGAORIGINE",
            "JRowOrigin;JRowOrigin;Row number of the original row");
        break;
    case CD_MOV_JOURNALCALC_REPEATNUMBER:
        setRow("CD_MOV_JOURNALCALC_REPEATNUMBER", "JRepeatNumber;Repeat Number;Repeat number");
        break;
    case CD_MOV_JOURNALCALC_ID_GRUPPO:
        setRow("CD_MOV_JOURNALCALC_ID_GRUPPO", "JGroup;JGroup;Journal Group name");
        break;
    // JGr is the group of the journal entry. The group of the account has its own column,
    // JAccountGr, so the two must not be exchanged.
    case CD_MOV_JOURNALCALC_RAGR_GR0:
        setRow("CD_MOV_JOURNALCALC_RAGR_GR0", "JGr;JGr;Journal belongs to group");
        break;
    case CD_MOV_JOURNALCALC_ACCOUNTTYPE:
        setRow("CD_MOV_JOURNALCALC_ACCOUNTTYPE", "JAccountType;JAccountType;Journal Account Type");
        break;
    case CD_MOV_JOURNALCALC_OPERATIONTYPE:
        setRow("CD_MOV_JOURNALCALC_OPERATIONTYPE",
            "JOperationType;JOperationType;Journal Operation Type");
        break;
    // The description lists the values the column takes, 1 for transactions and 2 for budget. It
    // is plain text that nothing here ties to those values, so a change of the codes has to be
    // repeated in this sentence.
    case CD_MOV_JOURNALCALC_ORIGINTYPE:
        setRow("CD_MOV_JOURNALCALC_ORIGINTYPE",
            "JOriginType;JOriginType;Journal OriginType 1=Transactions or 2=Budget");
        break;
    case CD_MOV_JOURNALCALC_ORIGINFILE:
        setRow("CD_MOV_JOURNALCALC_ORIGINFILE", "JOriginFile;JOriginFile;Journal Origin File");
        break;
    case CD_MOV_JOURNALCALC_CC1:
        setRow("CD_MOV_JOURNALCALC_CC1", "JCC1;JCC1;Journal Cost center 1");
        break;
    case CD_MOV_JOURNALCALC_CC2:
        setRow("CD_MOV_JOURNALCALC_CC2", "JCC2;JCC2;Journal Cost center 2");
        break;
    case CD_MOV_JOURNALCALC_CC3:
        setRow("CD_MOV_JOURNALCALC_CC3", "JCC3;JCC3;Journal Cost center 3");
        break;
    // The account columns repeat the name as the heading, without spaces, and leave readable
    // wording to the third part. For JAccount that part is what tells the reader that the column
    // holds the account ID.
    case CD_MOV_JOURNALCALC_ACCOUNT_ID:
        setRow("CD_MOV_JOURNALCALC_ACCOUNT_ID", "JAccount;JAccount;Journal Account ID");
        break;
    case CD_MOV_JOURNALCALC_ACCOUNT_COMPLETE:
        setRow("CD_MOV_JOURNALCALC_ACCOUNT_COMPLETE",
            "JAccountComplete;JAccountComplete;Journal Account complete");
        break;
    case CD_MOV_JOURNALCALC_ACCOUNT_CURRENCY:
        setRow("CD_MOV_JOURNALCALC_ACCOUNT_CURRENCY",
            "JAccountCurrency;JAccountCurrency;Journal Account Currency");
        break;
    case CD_MOV_JOURNALCALC_ACCOUNT_DES:
        setRow("CD_MOV_JOURNALCALC_ACCOUNT_DES",
            "JAccountDescription;JAccountDescription;Journal Account Description");
        break;
    case CD_MOV_JOURNALCALC_ACCOUNT_CLASS:
        setRow("CD_MOV_JOURNALCALC_ACCOUNT_CLASS",
            "JAccountClass;JAccountClass;Journal Account Class");
        break;
    case CD_MOV_JOURNALCALC_ACCOUNT_GR:
        setRow("CD_MOV_JOURNALCALC_ACCOUNT_GR", "JAccountGr;JAccountGr;Journal Account Gr");
        break;
    case CD_MOV_JOURNALCALC_ACCOUNT_GR_PATH:
        setRow("CD_MOV_JOURNALCALC_ACCOUNT_GR_PATH",
            "JAccountGrPath;JAccountGrPath;Journal Account Gr");
        break;
    case CD_MOV_JOURNALCALC_ACCOUNT_GR_DES:
        setRow("CD_MOV_JOURNALCALC_ACCOUNT_GR_DES",
            "JAccountGrDescription;JAccountGrDescription;Journal Account Gr Description");
        break;
    case CD_MOV_JOURNALCALC_ACCOUNT_SECTION:
        setRow("CD_MOV_JOURNALCALC_ACCOUNT_SECTION",
            "JAccountSection;JAccountSection;Journal Account Section");
        break;
    // Three amount columns differ by their currency: JAmount names none, JAmountAccountCurrency is
    // in the currency of the account, and JAmountTransactionCurrency in that of the transaction.
    // The suffix is the part to check when choosing among them.
    case CD_MOV_JOURNALCALC_AMOUNT:
        setRow("CD_MOV_JOURNALCALC_AMOUNT", "JAmount;JAmount;Journal Amount");
        break;
    case CD_MOV_JOURNALCALC_AMOUNT_CURRENCY:
        setRow("CD_MOV_JOURNALCALC_AMOUNT_CURRENCY",
            "JAmountAccountCurrency;JAmountAccountCurrency;Journal Amount Account Currency");
        break;
    // The doubled word in the id is intended to be read in two steps: the first belongs to the
    // transaction currency family, the last says that this member is the currency itself, where
    // the next one is the amount.
    case CD_MOV_JOURNALCALC_TRANSACTION_CURRENCY_CURRENCY:
        setRow("CD_MOV_JOURNALCALC_TRANSACTION_CURRENCY_CURRENCY",
            "JTransactionCurrency;JTransactionCurrency;Journal Transaction Currency");
        break;
    case CD_MOV_JOURNALCALC_TRANSACTION_CURRENCY_AMOUNT:
        // The two literals are joined into one string with nothing put between them. The space
        // before the closing quote of the first is what keeps Transaction and Currency apart in
        // the description.
        setRow("CD_MOV_JOURNALCALC_TRANSACTION_CURRENCY_AMOUNT",
            "JAmountTransactionCurrency;JAmountTransactionCurrency;Journal Amount Transaction "
            "Currency");
        break;
    case CD_MOV_JOURNALCALC_TRANSACTIONCURRENCY_CONVERSION_RATE:
        // Here too the break falls inside the description, and the space after Journal belongs to
        // the text. The name and heading are complete on the first line.
        setRow("CD_MOV_JOURNALCALC_TRANSACTIONCURRENCY_CONVERSION_RATE",
            "JTransactionCurrencyConversionRate;JTransactionCurrencyConversionRate;Journal "
            "transaction's currency conversion rate");
        break;
    case CD_MOV_JOURNALCALC_AMOUNT_SECTION:
        setRow("CD_MOV_JOURNALCALC_AMOUNT_SECTION",
            "JAmountSection;JAmountSection;Journal Amount for Section");
        break;
    // The ten segments differ by their number alone, which occurs in the id, the name, the heading
    // and the description. Code that sorts these names as text gets JSegment10 before JSegment2,
    // since the characters are compared one by one.
    case CD_MOV_JOURNALCALC_SEGMENT1:
        setRow("CD_MOV_JOURNALCALC_SEGMENT1", "JSegment1;JSegment1;Journal Segment1");
        break;
    case CD_MOV_JOURNALCALC_SEGMENT2:
        setRow("CD_MOV_JOURNALCALC_SEGMENT2", "JSegment2;JSegment2;Journal Segment2");
        break;
    case CD_MOV_JOURNALCALC_SEGMENT3:
        setRow("CD_MOV_JOURNALCALC_SEGMENT3", "JSegment3;JSegment3;Journal Segment3");
        break;
    case CD_MOV_JOURNALCALC_SEGMENT4:
        setRow("CD_MOV_JOURNALCALC_SEGMENT4", "JSegment4;JSegment4;Journal Segment4");
        break;
    case CD_MOV_JOURNALCALC_SEGMENT5:
        setRow("CD_MOV_JOURNALCALC_SEGMENT5", "JSegment5;JSegment5;Journal Segment5");
        break;
    case CD_MOV_JOURNALCALC_SEGMENT6:
        setRow("CD_MOV_JOURNALCALC_SEGMENT6", "JSegment6;JSegment6;Journal Segment6");
        break;
    case CD_MOV_JOURNALCALC_SEGMENT7:
        setRow("CD_MOV_JOURNALCALC_SEGMENT7", "JSegment7;JSegment7;Journal Segment7");
        break;
    case CD_MOV_JOURNALCALC_SEGMENT8:
        setRow("CD_MOV_JOURNALCALC_SEGMENT8", "JSegment8;JSegment8;Journal Segment8");
        break;
    case CD_MOV_JOURNALCALC_SEGMENT9:
        setRow("CD_MOV_JOURNALCALC_SEGMENT9", "JSegment9;JSegment9;Journal Segment9");
        break;
    case CD_MOV_JOURNALCALC_SEGMENT10:
        setRow("CD_MOV_JOURNALCALC_SEGMENT10", "JSegment10;JSegment10;Journal Segment10");
        break;
    // Debit, credit and balance form a set of three, followed by the same three in account
    // currency. The second set adds AccountCurrency to the name, so JBalance becomes
    // JBalanceAccountCurrency, while its descriptions say just Currency.
    case CD_MOV_JOURNALCALC_AMOUNT_DEBIT:
        setRow("CD_MOV_JOURNALCALC_AMOUNT_DEBIT", "JDebitAmount;JDebitAmount;Journal Debit Amount");
        break;
    case CD_MOV_JOURNALCALC_AMOUNT_CREDIT:
        setRow("CD_MOV_JOURNALCALC_AMOUNT_CREDIT",
            "JCreditAmount;JCreditAmount;Journal Credit Amount");
        break;
    case CD_MOV_JOURNALCALC_BALANCE:
        setRow("CD_MOV_JOURNALCALC_BALANCE", "JBalance;JBalance;Journal Balance");
        break;
    case CD_MOV_JOURNALCALC_AMOUNT_DEBIT_CURRENCY:
        setRow("CD_MOV_JOURNALCALC_AMOUNT_DEBIT_CURRENCY",
            "JDebitAmountAccountCurrency;JDebitAmountAccountCurrency;Journal Debit Currency");
        break;
    case CD_MOV_JOURNALCALC_AMOUNT_CREDIT_CURRENCY:
        setRow("CD_MOV_JOURNALCALC_AMOUNT_CREDIT_CURRENCY",
            "JCreditAmountAccountCurrency;JCreditAmountAccountCurrency;Journal Credit Currency");
        break;
    case CD_MOV_JOURNALCALC_BALANCE_CURRENCY:
        setRow("CD_MOV_JOURNALCALC_BALANCE_CURRENCY",
            "JBalanceAccountCurrency;JBalanceAccountCurrency;Journal Balance Currency");
        break;
    // The invoice columns keep JInvoice in the name but drop the J from the heading, and later
    // ones drop Invoice as well. Due Date on screen is thus JInvoiceDueDate, a different column
    // from DateExpiration of the transactions.
    case CD_MOV_JOURNALCALC_INVOICE_DOCTYPE:
        setRow("CD_MOV_JOURNALCALC_INVOICE_DOCTYPE",
            "JInvoiceDocType;Invoice DocType;Invoice Document Type");
        break;
    case CD_MOV_JOURNALCALC_INVOICE_ACCOUNTID:
        setRow("CD_MOV_JOURNALCALC_INVOICE_ACCOUNTID",
            "JInvoiceAccountId;Invoice AccountId;Invoice Account Id");
        break;
    case CD_MOV_JOURNALCALC_INVOICE_CURRENCY:
        setRow("CD_MOV_JOURNALCALC_INVOICE_CURRENCY",
            "JInvoiceCurrency;Invoice Currency;Invoice Currency");
        break;
    case CD_MOV_JOURNALCALC_INVOICE_STATUS:
        setRow("CD_MOV_JOURNALCALC_INVOICE_STATUS", "JInvoiceStatus;Status;Invoice Status");
        break;
    case CD_MOV_JOURNALCALC_INVOICE_DUEDATE:
        setRow("CD_MOV_JOURNALCALC_INVOICE_DUEDATE", "JInvoiceDueDate;Due Date;Invoice Due Date");
        break;
    // Name and heading use different words: the name tells that the value counts days past the due
    // date, while the reader sees Aging. A search for the heading does not lead to the name.
    case CD_MOV_JOURNALCALC_INVOICE_DAYSPASTDUE:
        setRow("CD_MOV_JOURNALCALC_INVOICE_DAYSPASTDUE", "JInvoiceDaysPastDue;Aging;Invoice Aging");
        break;
    // The last reminder and its date are two columns. The names differ by the ending Date alone,
    // so take care not to shorten the second one.
    case CD_MOV_JOURNALCALC_INVOICE_LASTREMINDER:
        setRow("CD_MOV_JOURNALCALC_INVOICE_LASTREMINDER",
            "JInvoiceLastReminder;Last Reminder;Invoice Last Reminder");
        break;
    case CD_MOV_JOURNALCALC_INVOICE_LASTREMINDERDATE:
        setRow("CD_MOV_JOURNALCALC_INVOICE_LASTREMINDERDATE",
            "JInvoiceLastReminderDate;Last Reminder Date;Invoice Last Reminder Date");
        break;
    // Issue, expected, payment and due date are separate columns. The headings leave out the word
    // Invoice, so the full meaning depends on the name or the third part.
    case CD_MOV_JOURNALCALC_INVOICE_ISSUEDATE:
        setRow("CD_MOV_JOURNALCALC_INVOICE_ISSUEDATE",
            "JInvoiceIssueDate;Issue Date;Invoice Issue Date");
        break;
    case CD_MOV_JOURNALCALC_INVOICE_EXPECTEDDATE:
        setRow("CD_MOV_JOURNALCALC_INVOICE_EXPECTEDDATE",
            "JInvoiceExpectedDate;Expected Date;Invoice Expected Date");
        break;
    case CD_MOV_JOURNALCALC_INVOICE_PAYMENTDATE:
        setRow("CD_MOV_JOURNALCALC_INVOICE_PAYMENTDATE",
            "JInvoicePaymentDate;Paym. Date;Invoice Payment Date");
        break;
    case CD_MOV_JOURNALCALC_INVOICE_DUEPERIOD:
        setRow("CD_MOV_JOURNALCALC_INVOICE_DUEPERIOD",
            "JInvoiceDuePeriod;Due Period;Invoice Due Period");
        break;
    case CD_MOV_JOURNALCALC_INVOICE_ROWCUSTOMERSUPPLIER:
        setRow("CD_MOV_JOURNALCALC_INVOICE_ROWCUSTOMERSUPPLIER",
            "JInvoiceRowCustomerSupplier;CustomerSupplier;Customer or Supplier row");
        break;
    // The contra account is described by four columns: the account, its description, its type and
    // a group number. The description of the last one says that the group is a number, which the
    // heading Contra Group does not show.
    case CD_MOV_JOURNALCALC_CONTRAACCOUNT:
        setRow("CD_MOV_JOURNALCALC_CONTRAACCOUNT", "JContraAccount;Contra Account;Contra Account");
        break;
    case CD_MOV_JOURNALCALC_CONTRAACCOUNT_DES:
        setRow("CD_MOV_JOURNALCALC_CONTRAACCOUNT_DES",
            "JCContraAccountDes;Contra Account Des;Contra Account Des");
        break;
    case CD_MOV_JOURNALCALC_CONTRAACCOUNT_TYPE:
        setRow("CD_MOV_JOURNALCALC_CONTRAACCOUNT_TYPE",
            "JContraAccountType;Contra Type;Contra Account Type");
        break;
    case CD_MOV_JOURNALCALC_CONTRAACCOUNT_GROUP:
        setRow("CD_MOV_JOURNALCALC_CONTRAACCOUNT_GROUP",
            "JContraAccountGroup;Contra Group;Contra group number");
        break;
    // The VAT columns of the journal start with JVat instead of plain J. That keeps JVatTaxable
    // apart from VatTaxable, the transaction column.
    case CD_MOV_JOURNALVAT_ISVATOPERATION:
        setRow("CD_MOV_JOURNALVAT_ISVATOPERATION",
            "JVatIsVatOperation;Is Vat Operation;Is Vat Operation");
        break;
    // The code without its sign and the code with a minus are separate columns, so the name has to
    // state which form is meant; VatCode alone would leave it open.
    case CD_MOV_JOURNALVAT_VATCODE_WITHOUTSIGN:
        setRow("CD_MOV_JOURNALVAT_VATCODE_WITHOUTSIGN",
            "JVatCodeWithoutSign;Vat Code Without Sign;Vat Code Without Sign");
        break;
    case CD_MOV_JOURNALVAT_VATCODE_DESCRIPTION:
        setRow("CD_MOV_JOURNALVAT_VATCODE_DESCRIPTION",
            "JVatCodeDescription;Vat Code Description;Vat Code Description");
        break;
    case CD_MOV_JOURNALVAT_VATCODE_WITHMINUS:
        setRow("CD_MOV_JOURNALVAT_VATCODE_WITHMINUS",
            "JVatCodeWithMinus;Vat Code With Minus;Vat Code With Minus");
        break;
    case CD_MOV_JOURNALVAT_VAT_NEGATIVE:
        setRow("CD_MOV_JOURNALVAT_VAT_NEGATIVE",
            "JVatNegative;Vat Negative;Vat with sign posted negative");
        break;
    // Neither the name nor the heading says anything about the sign. The third part alone tells
    // that the taxable amount is posted with a negative sign, as for the VAT column before it.
    case CD_MOV_JOURNALVAT_AMOUNT_TAXABLE:
        setRow("CD_MOV_JOURNALVAT_AMOUNT_TAXABLE",
            "JVatTaxable;Vat Taxable;Vat Taxable with sign posted negative");
        break;
    // Ids ending in NOMETAB carry the wording of a table, and those starting with CD carry the
    // wording of its columns. For the exchange rates the table text stands directly before its
    // columns, which makes the block easy to extend.
    case CAMBI_NOMETAB:
        setRow("CAMBI_NOMETAB", "ExchangeRates;Exchange rates");
        break;
    case CD_CAMBI_ID_SIGLA_DIVISA:
        setRow("CD_CAMBI_ID_SIGLA_DIVISA", "Currency;Currency");
        break;
    // The heading is Text although the name is Description, unlike the description columns of
    // accounts, transactions and VAT codes, where both parts are the same.
    case CD_CAMBI_DES:
        setRow("CD_CAMBI_DES", "Description;Text");
        break;
    case CD_CAMBI_ARROT:
        setRow("CD_CAMBI_ARROT", "Rounding;Rounding");
        break;
    case CD_CAMBI_MOLT:
        setRow("CD_CAMBI_MOLT", "Multiplier;Mult.;Multiplier");
        break;
    case CD_CAMBI_FISSO:
        setRow("CD_CAMBI_FISSO", "IsFixed;Fixed;Is fixed");
        break;
    // The current rate is named Rate, and the opening, minimum and maximum rates extend that name.
    // A search for names that begin with Rate therefore finds four columns, not one.
    case CD_CAMBI_CAMBIO:
        setRow("CD_CAMBI_CAMBIO", "Rate;Exchange rate");
        break;
    case CD_CAMBI_DECIMALI:
        setRow("CD_CAMBI_DECIMALI", "DecimalPoints;Decimal points");
        break;
    case CD_CAMBI_APER:
        setRow("CD_CAMBI_APER", "RateOpening;Rate Opening;Opening exchange rate");
        break;
    case CD_CAMBI_MIN:
        setRow("CD_CAMBI_MIN", "RateMin;Min");
        break;
    case CD_CAMBI_MAX:
        setRow("CD_CAMBI_MAX", "RateMax;Max");
        break;
    // An exchange rate row speaks of two currencies. Currency is the one being described and
    // CurrencyReference the one it refers to, so the longer name must stay distinct.
    case CD_CAMBI_DIVISARIF:
        setRow("CD_CAMBI_DIVISARIF", "CurrencyReference;Ref.Currency;Reference Currency");
        break;
    case CD_CAMBI_DATA:
        setRow("CD_CAMBI_DATA", "Date;Date");
        break;
    case CD_CAMBI_NAZIONE:
        setRow("CD_CAMBI_NAZIONE", "Country;Country");
        break;
    // Command texts have no semicolon and so no separate name or heading. Since semicolons divide
    // the parts elsewhere, use commas when rewording such a sentence.
    case TXT_ADD_INDIRIZZIINTABCONTI:
        setRow("TXT_ADD_INDIRIZZIINTABCONTI", "Add Address columns in Accounts table");
        break;
    case TXT_ADD_BUDGETTABLE:
        setRow("TXT_ADD_BUDGETTABLE", "Add Budget table");
        break;
    case TXT_RMOVE_BUDGETTABLE:
        setRow("TXT_RMOVE_BUDGETTABLE", "Remove Budget table");
        break;
    // The sentence mentions a column by its long description, VAT Amount Type, while the heading
    // of that column is just Amount Type. Rewording the column means checking this command as
    // well.
    case TXT_ADD_IVAIMPORTOBASEIS_MODIFICABILE:
        setRow("TXT_ADD_IVAIMPORTOBASEIS_MODIFICABILE",
            "Make editable the VAT Amount Type column in the Transactions table");
        break;
    // Its counterpart, the command that adds the Items table, stands much further down, whereas
    // the two budget commands are next to one another.
    case TXT_REMOVE_ITEMSTABLE:
        setRow("TXT_REMOVE_ITEMSTABLE", "Remove Items table");
        break;
    case TXT_ADD_COLONNEDATEV:
        setRow("TXT_ADD_COLONNEDATEV", "Add Datev columns in Accounts table");
        break;
    case CONTI_NOMETAB:
        setRow("CONTI_NOMETAB", "Accounts;Accounts");
        break;
    case CAT_NOMETAB:
        setRow("CAT_NOMETAB", "Categories;Categories");
        break;
    case BUDGET_NOMETAB:
        setRow("BUDGET_NOMETAB", "Budget;Budget");
        break;
    // In the chart a row defines a group through Group and adds into another through Gr. The two
    // names are close but have opposite roles: a row with Group 10 and Gr 1 defines 10 and adds
    // its sum into 1.
    case CD_CONTI_ID_GRUPPO:
        setRow("CD_CONTI_ID_GRUPPO", "Group;Group;Group name");
        break;
    case CD_CONTI_ID_CONTO:
        setRow("CD_CONTI_ID_CONTO", "Account;Account;Account number");
        break;
    case CD_CONTI_DES:
        setRow("CD_CONTI_DES", "Description;Description");
        break;
    // BClass holds the base class that the double-entry check reads, where classes 1 to 4 take
    // part in the sums.
    case CD_CONTI_RAGR_CLASSE:
        setRow("CD_CONTI_RAGR_CLASSE", "BClass;BClass;Base class");
        break;
    case CD_CONTI_RAGR_GR0:
        setRow("CD_CONTI_RAGR_GR0", "Gr;Gr;Belongs to group");
        break;
    case CD_CONTI_IMP_APER:
        setRow("CD_CONTI_IMP_APER", "Opening;Opening;Opening balance");
        break;
    case CD_CONTI_IMP_SALDO:
        setRow("CD_CONTI_IMP_SALDO", "Balance;Balance;Balance");
        break;
    // VatCode is the name of a column in three tables: accounts, transactions and VAT codes. The
    // headings are nearly equal too, so the table has to be known before the name says which
    // column is meant.
    case CD_CONTI_CODIVA:
        setRow("CD_CONTI_CODIVA", "VatCode;VAT code;VAT/Sales tax code");
        break;
    case CD_CONTI_SIGLA_DIVISA:
        setRow("CD_CONTI_SIGLA_DIVISA", "Currency;Currency");
        break;
    case MOV_NOMETAB:
        setRow("MOV_NOMETAB", "Transactions;Transactions");
        break;
    case CD_MOV_IVA_COD:
        setRow("CD_MOV_IVA_COD", "VatCode;VAT Code;VAT/Sales tax code");
        break;
    // The transactions call this column VatAmountType, while the VAT codes call theirs AmountType.
    // The descriptions are identical, so they do not help to tell the two apart.
    case CD_MOV_IVA_IMPORTOBASEIS:
        setRow("CD_MOV_IVA_IMPORTOBASEIS", "VatAmountType;Amount Type;Vat Amount Type");
        break;
    case CD_MOV_IVA_EXTRAINFO:
        setRow("CD_MOV_IVA_EXTRAINFO", "VatExtraInfo;Extra info;VAT Extra Info");
        break;
    case CD_MOV_IVA_PERC:
        setRow("CD_MOV_IVA_PERC", "VatRate;%VAT;VAT/Sales tax percentage");
        break;
    // VatRate and VatRateEffective are both percentages, and their short headings %VAT and %Eff.
    // are easily confused. The description is what marks the second as the effective rate.
    case CD_MOV_IVA_PERC_EFF:
        setRow("CD_MOV_IVA_PERC_EFF", "VatRateEffective;%Eff.;Effective VAT/Sales tax rate");
        break;
    case CD_MOV_IVA_IMPONIB:
        setRow("CD_MOV_IVA_IMPONIB", "VatTaxable;Taxable;Sales tax/VAT taxable amount");
        break;
    case CD_MOV_IVA_IMPORTO:
        setRow("CD_MOV_IVA_IMPORTO", "VatAmount;Amt.VAT;VAT/Sales tax amount");
        break;
    case CD_MOV_IVA_CONTO:
        setRow("CD_MOV_IVA_CONTO", "VatAccount;VAT A/C;VAT/Sales tax account");
        break;
    case CD_MOV_IVA_CONTO_DES:
        setRow(
            "CD_MOV_IVA_CONTO_DES", "VatAccountDes;VAT A/C Des.;VAT/Sales tax account description");
        break;
    // This is the non-deductible share as a percentage; the next column is the amount. Percent in
    // the name makes the difference, and the VAT codes table repeats this wording exactly for its
    // own column.
    case CD_MOV_IVA_PERCNONDED:
        setRow("CD_MOV_IVA_PERCNONDED", "VatPercentNonDeductible;%NonDed.;Percent non deductible");
        break;
    case CD_MOV_IVA_IMPORTO_NONDED:
        setRow("CD_MOV_IVA_IMPORTO_NONDED", "VatNonDeductible;NonDed;Amount non deductible");
        break;
    case CD_MOV_IVA_IMP_CONTAB:
        setRow("CD_MOV_IVA_IMP_CONTAB", "VatPosted;VAT Acc;VAT/Sales tax accountable");
        break;
    case CD_MOV_IVA_PARTITA_FISCALE:
        setRow("CD_MOV_IVA_PARTITA_FISCALE", "VatNumber;VAT Number;VAT/Sales tax number");
        break;
    case IVACOD_NOMETAB:
        setRow("IVACOD_NOMETAB", "VatCodes;VAT codes;VAT/Sales tax codes");
        break;
    case CD_IVACOD_ID_CODICE:
        setRow("CD_IVACOD_ID_CODICE", "VatCode;VAT Code;VAT/Sales tax code");
        break;
    case CD_IVACOD_ID_GRUPPO:
        setRow("CD_IVACOD_ID_GRUPPO", "Group;Group;Group name");
        break;
    case CD_IVACOD_DES:
        setRow("CD_IVACOD_DES", "Description;Description");
        break;
    case CD_IVACOD_DISABLE:
        setRow("CD_IVACOD_DISABLE", "Disable;Disable;Disable vat code");
        break;
    case CD_IVACOD_DOVUTA:
        setRow("CD_IVACOD_DOVUTA", "IsDue;Due VAT; Due VAT/Sales tax");
        break;
    case CD_IVACOD_IMPORTOBASEIS:
        setRow("CD_IVACOD_IMPORTOBASEIS", "AmountType;Amount type;Vat Amount Type");
        break;
    case CD_IVACOD_CONTO_IVA:
        setRow("CD_IVACOD_CONTO_IVA", "VatAccount;VAT account;VAT/Sales tax account");
        break;
    case CD_IVACOD_PERC_IVA:
        setRow("CD_IVACOD_PERC_IVA", "VatRate;%VAT;% VAT/Sales tax");
        break;
    // The plain rate and the rate on gross are different figures for the same tax. A tax of 10 on
    // a net amount of 100 is 10 percent of the net, but about 9.09 percent of the gross 110.
    case CD_IVACOD_PERC_ALLORDO:
        setRow("CD_IVACOD_PERC_ALLORDO",
            "VatRateOnGross;VAT% on Gross; VAT/Sales tax percentage on gross amount");
        break;
    // The VAT codes have three group columns. Gr has a description and works as the name does in
    // the accounts table, while Gr1 and Gr2 carry a name and heading alone.
    case CD_IVACOD_RAGR_GR0:
        setRow("CD_IVACOD_RAGR_GR0", "Gr;Gr;Belongs to group");
        break;
    case CD_IVACOD_RAGR_GR1:
        setRow("CD_IVACOD_RAGR_GR1", "Gr1;Gr1");
        break;
    case CD_IVACOD_RAGR_GR2:
        setRow("CD_IVACOD_RAGR_GR2", "Gr2;Gr2");
        break;
    case CD_IVACOD_ROUNDMINAMOUNT:
        setRow("CD_IVACOD_ROUNDMINAMOUNT", "RoundMin;Round Min;Minimal amount rounding");
        break;
    case CD_IVACOD_NOWARNING:
        setRow("CD_IVACOD_NOWARNING", "NoWarning;Don't warn");
        break;
    case CD_IVACOD_PERCNONDED:
        setRow("CD_IVACOD_PERCNONDED", "VatPercentNonDeductible;%NonDed.;Percent non deductible");
        break;
    case CAMBI_NOMEVISTA_STORICO:
        setRow("CAMBI_NOMEVISTA_STORICO", "History;History");
        break;
    // This command and the next are opposites: one allows both cases in account numbers and codes,
    // the other upper case alone. Their sentences are kept parallel so that the difference stands
    // out.
    case TXT_ADD_CONTIMINUSCOLO:
        setRow("TXT_ADD_CONTIMINUSCOLO", "Allow upper and lower case in account numbers and codes");
        break;
    case TXT_ADD_CONTIMAIUSCOLO:
        setRow("TXT_ADD_CONTIMAIUSCOLO", "Allow only upper case in account numbers and codes");
        break;
    case TXT_ADD_COLUMNQUANTITY:
        setRow("TXT_ADD_COLUMNQUANTITY", "Add Quantity column in Transactions table");
        break;
    case TXT_ADD_ITEMSTABLE:
        setRow("TXT_ADD_ITEMSTABLE", "Add Items table");
        break;
    // The budget columns continue here. The total without a currency in its name has a partner
    // with Currency added, and the formulas below come in two forms as well, for the base currency
    // and for the transaction's currency.
    case CD_MOV_BUDGET_AMOUNT_TOTAL:
        setRow("CD_MOV_BUDGET_AMOUNT_TOTAL", "AmountTotal;Total;Total Amount");
        break;
    case CD_MOV_BUDGET_AMOUNT_TOTAL_CURRENCY:
        setRow("CD_MOV_BUDGET_AMOUNT_TOTAL_CURRENCY",
            "AmountTotalCurrency;Currency Total;Total Currency Amount");
        break;
    case CD_MOV_BUDGET_FORMULA:
        setRow("CD_MOV_BUDGET_FORMULA",
            "FormulaAmountBaseCurrency;Formula;Formula amount base currency");
        break;
    case CD_MOV_BUDGET_FORMULA_CURRENCY:
        setRow("CD_MOV_BUDGET_FORMULA_CURRENCY",
            "FormulaAmountCurrency;Formula Currency;Formula amount transaction's currency");
        break;
    // Period tables take the name of their subject and add Periods, as in AccountsPeriods and
    // CategoriesPeriods. The VAT one follows the report, VatReportPeriods, and not the VatCodes
    // table that its id suggests.
    case CONTIPERIODO_NOMETAB:
        setRow("CONTIPERIODO_NOMETAB", "AccountsPeriods;Accounts periods");
        break;
    case CATEGORIEPERIODO_NOMETAB:
        setRow("CATEGORIEPERIODO_NOMETAB", "CategoriesPeriods;Categories periods");
        break;
    case IVACODPERIODO_NOMETAB:
        setRow("IVACODPERIODO_NOMETAB",
            "VatReportPeriods;VAT report periods;VAT/Sales tax report periods");
        break;
    case RIASSUNTO_IVA_NOMETAB:
        setRow("RIASSUNTO_IVA_NOMETAB", "VatReport;VAT report;VAT/Sales tax report");
        break;
    // A caption without semicolons: there is no separate name here that could serve to identify a
    // table.
    case CAPTION_GIORNALE:
        setRow("CAPTION_GIORNALE", "Journal");
        break;
    case ITEMS_NOMETAB:
        setRow("ITEMS_NOMETAB", "Items;Items;Items");
        break;
    // Explains the three amount types in one sentence built from two literals; the space after the
    // last comma in the first keeps the text from running together. Null counts as 0, so an empty
    // type means that tax is included. The three texts that follow describe the same values one by
    // one and have to agree with it.
    case TXT_IVACOD_SPIEGA_IMPORTOBASEIS:
        setRow("TXT_IVACOD_SPIEGA_IMPORTOBASEIS",
            "Transaction amount is 0 (or null)=with VAT/Sales tax,  1=without VAT/Sales tax, "
            "2=VAT/Sales tax amount");
        break;
    // With a rate of 10 percent, an amount of 110 of type 0 contains a tax of 10, an amount of 100
    // of type 1 has the same 10 added, and an amount of 10 of type 2 is the tax itself.
    case TXT_IVACOD_IMPORTOBASEIS_0:
        setRow("TXT_IVACOD_IMPORTOBASEIS_0", "Transaction amount includes VAT/Sales tax");
        break;
    case TXT_IVACOD_IMPORTOBASEIS_1:
        setRow("TXT_IVACOD_IMPORTOBASEIS_1", "Transaction amount is net of VAT/Sales tax");
        break;
    case TXT_IVACOD_IMPORTOBASEIS_2:
        setRow(
            "TXT_IVACOD_IMPORTOBASEIS_2", "Transaction amount is VAT/Sales tax amount (VAT 100%)");
        break;
    // Shows 0 and null as one choice, in line with the explanation above, where both mean an
    // amount that includes the tax.
    case TXT_ZERO_OR_NULL:
        setRow("TXT_ZERO_OR_NULL", "0 or null");
        break;
    case ITEMS_VISTAIMPORTI:
        setRow("ITEMS_VISTAIMPORTI", "Amounts;Amounts");
        break;
    }
}
