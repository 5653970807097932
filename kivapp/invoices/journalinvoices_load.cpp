// Loading the invoice journal from the customer and supplier journal.
#include "kivapp/invoices/journalinvoices.h"

#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "base/tables/fastgetnrriga.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiporiga.h"
#include "base/values/strucampichiavisort.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/clientifornitori.h"
#include "kivapp/contbase/journal/clientifornitorigiornale.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/contbase/parametri/clienti_parametri.h"
#include "kivapp/contbase/parametri/fornitori_parametri.h"
#include "kivapp/invoices/clientifornitorimsg.h"
#include "kivapp/invoices/invoicecolumns.h"
#include "kivapp/invoices/jsoninvoice.h"
#include "system/cdate.h"

#include <QHash>
#include <QJsonObject>
#include <QPair>
#include <QSet>

using JT = JournalTransactions;
using JI = JSonInvoice;
using IC = InvoiceColumns;

namespace {

// These numbers select columns in the CampoDati calls. A number has meaning only together with the
// table its row comes from: 1011, 1025, 1050 and 1052 are read from accounts rows, 1010 and 1012
// from exchange rate rows, 1031 and 1033 from journal rows.
constexpr int ncdAccount = 1011;
constexpr int ncdDocInvoice = 1031;
constexpr int ncdInvoicePrinted = 1033;
constexpr int ncdExchangeCurrency = 1010;
constexpr int ncdExchangeRounding = 1012;
constexpr int ncdAccountCurrency = 1050;
constexpr int ncdAccountBalance = 1025;
constexpr int ncdAccountBalanceCurrency = 1052;

// The returned name is used twice: as the value of CD_OBJECTTYPE and as the outermost key of the
// row's JSON. GetObjectContent relies on both being equal, because it unwraps the JSON with the
// type it searched for.
QString typeName(JournalInvoices::RowType type)
{
    return JournalInvoices::RowTypeToString(type);
}

// An empty value leaves the key out altogether, so whoever reads the object finds the key missing
// instead of an empty string.
void setIfNotEmpty(QJsonObject& o, const char* key, const QString& value)
{
    if (!value.isEmpty())
        o.insert(QLatin1String(key), value);
}

// The columns of the accounts table behind the keys of a counterparty.
const QPair<const char*, int> counterpartyColumns[] = {
    { JI::LABEL_CURRENCY, 1050 },
    { JI::LABEL_COURTESY, 1100 },
    { JI::LABEL_FIRST_NAME, 1101 },
    { JI::LABEL_LAST_NAME, 1116 },
    { JI::LABEL_BUSINESS_NAME, 1102 },
    { JI::LABEL_ADDRESS1, 1104 },
    { JI::LABEL_ADDRESS2, 1105 },
    { JI::LABEL_ADDRESS3, 1106 },
    { JI::LABEL_POSTAL_CODE, 1107 },
    { JI::LABEL_CITY, 1108 },
    { JI::LABEL_STATE, 1109 },
    { JI::LABEL_COUNTRY, 1110 },
    { JI::LABEL_COUNTRY_CODE, 1117 },
    { JI::LABEL_LANG, 1118 },
    { JI::LABEL_PHONE, 1111 },
    { JI::LABEL_MOBILE, 1113 },
    { JI::LABEL_FAX, 1112 },
    { JI::LABEL_EMAIL, 1114 },
    { JI::LABEL_WEB, 1115 },
    { JI::LABEL_PAYMENT_TERM_DAYS, 1134 },
    { JI::LABEL_CREDIT_LIMIT, 1126 },
    { JI::LABEL_MEMBER_FEE, 1127 },
    { JI::LABEL_BANK_NAME, 1130 },
    { JI::LABEL_IBAN_NUMBER, 1133 },
    { JI::LABEL_BANK_ACCOUNT, 1131 },
    { JI::LABEL_BANK_CLEARING, 1132 },
    { JI::LABEL_VAT_NUMBER, 1040 },
    { JI::LABEL_FISCAL_NUMBER, 1041 },
    { JI::LABEL_BALANCE_BASE_CURRENCY, 1025 },
};

} // namespace

// An empty account or invoice means no restriction on that side; with both empty the whole
// customer journal is loaded.
RigaList JournalInvoices::ContBase_LoadCustomers(const QString& account, const QString& invoice)
{
    return load(false, account, invoice);
}

// Takes the same path as the customers; the flag passed to load decides which settings are used,
// and their id in turn decides which journal rows are kept.
RigaList JournalInvoices::ContBase_LoadSuppliers(const QString& account, const QString& invoice)
{
    return load(true, account, invoice);
}

// Rebuilds the rows from nothing on each call: it reads the document's settings, narrows them to
// the requested account and invoice, loads the currency roundings, adds the rows, reports shared
// invoice numbers and sorts. Without an accounting document or an accounts table it returns right
// after InitValues, so no journal is run.
RigaList JournalInvoices::load(bool suppliers, const QString& account, const QString& invoice)
{
    InitValues();
    ContBase* accounting = document ? dynamic_cast<ContBase*>(document->GetKivAction()) : nullptr;
    if (!accounting || !accounting->tabConti)
        return rows;
    // These members have to be set before any row is built. The invoice JSON takes its number of
    // decimals from rounding, and multiCurrency decides whether the exchange table is read and
    // which balance column a counterparty shows.
    rounding = document->GetDatiBase().GetArrotondaImporto();
    multiCurrency = accounting->datiBaseConta.ConMultidivisa;
    baseCurrency = accounting->datiBaseConta.DivisaBase;
    SetParamAddress();

    // The filters below are written to these local objects, so a request for a single invoice does
    // not alter the settings held by the accounting file.
    Clienti_Parametri customers;
    Fornitori_Parametri supplierSettings;
    if (suppliers)
        supplierSettings = accounting->datiBaseConta.Fornitori;
    else
        customers = accounting->datiBaseConta.Clienti;
    // The casts give both branches the same type, so the reference is bound to the chosen local
    // object itself and not to a temporary. The filters set through it are therefore the ones
    // passed on below.
    ClientiFornitori_Parametri& settings = suppliers
        ? static_cast<ClientiFornitori_Parametri&>(supplierSettings)
        : static_cast<ClientiFornitori_Parametri&>(customers);
    // Filters that came along with the stored settings are reset first. Otherwise a call with
    // empty arguments could still be limited to one account or one document.
    settings.filtraSingoloDocumento = false;
    settings.csSingoloDocumento.clear();
    settings.filtraSingoloConto = false;
    settings.csSingoloConto.clear();
    if (!account.isEmpty()) {
        settings.filtraSingoloConto = true;
        settings.csSingoloConto = account;
    }
    if (!invoice.isEmpty()) {
        settings.filtraSingoloDocumento = true;
        settings.csSingoloDocumento = invoice;
    }

    // The roundings must be there before the rows, since ContBase_AddRows_Invoice looks up the
    // rounding of the invoice's currency while it writes the JSON.
    ContBase_LoadCurrencies(settings);
    ContBase_AddRows(accounting, settings);
    // Running the check before the sort means that the first owner of a number is the one met
    // first in the journal, not the one with the lowest account.
    CheckInvoiceDuplicated();

    // Sorting by counterparty, then invoice, then object type keeps the rows of one invoice next
    // to each other.
    StruCampiChiaviSort order;
    order.nrCampo[0] = IC::CD_REFCOUNTERPARTY;
    order.nrCampo[1] = IC::CD_REFINVOICE;
    order.nrCampo[2] = IC::CD_OBJECTTYPE;
    rows.RigheSort(order);
    // The sort moves rows, so the positions stored while appending no longer hold. With
    // indexedRows at -1, which no row count can equal, GetRow walks through the rows from here on
    // instead of answering from the index.
    rowIndex.clear();
    rowGroups.clear();
    indexedRows = -1;
    return rows;
}

// Fills the map from currency to the rounding step of invoice totals. The base currency takes its
// step from the customer or supplier settings, the others from the exchange table. A currency that
// ends up without an entry yields an empty rounding in the invoice JSON.
void JournalInvoices::ContBase_LoadCurrencies(ClientiFornitori_Parametri& settings)
{
    ContBase* accounting = document ? dynamic_cast<ContBase*>(document->GetKivAction()) : nullptr;
    if (!accounting)
        return;
    currencyRoundings.clear();
    // load has normally set the base currency already; this covers a call made without it.
    if (baseCurrency.isEmpty())
        baseCurrency = accounting->datiBaseConta.DivisaBase;
    if (!baseCurrency.isEmpty())
        currencyRoundings.insert(baseCurrency, settings.csArrotondamentoFatturaDivisaBase);
    if (multiCurrency && accounting->tabCambi) {
        const RigaList* rates = accounting->tabCambi->GetRigheMap(KDTabDati::ListaBase);
        for (const auto& r : rates->listaRighe) {
            const QString currency = r->CampoDatiGetString(ncdExchangeCurrency);
            // An insert replaces the entry for the same key, so a currency listed in several rate
            // rows keeps the rounding of the last one.
            if (!currency.isEmpty())
                currencyRoundings.insert(currency, r->CampoDatiGetString(ncdExchangeRounding));
        }
    }
    // Only an existing CHF entry with an empty rounding gets 0.05. A CHF entry with its own value,
    // such as 0.01, is kept, and no entry is created when the currency is not in use.
    for (auto it = currencyRoundings.begin(); it != currencyRoundings.end(); ++it)
        if (it.value().isEmpty() && it.key() == QLatin1String("CHF"))
            it.value() = QStringLiteral("0.05");
}

// The list is positional: an empty part still takes up its place, so the zip is at index 6 and the
// city at index 7 whatever the other parts hold. Adding or moving a part shifts the meaning of
// those after it.
void JournalInvoices::SetParamAddress()
{
    if (!document)
        return;
    const DatiBaseIndirizzo& a = document->GetDatiBase().indirizzo;
    ownAddress = QStringList { a.courtesy, a.company, a.name, a.familyName, a.street1, a.street2,
        a.zip, a.city, a.region, a.country, a.web, a.email, a.phone, a.mobile, a.fax,
        a.fiscalNumber, a.vatNumber };
}

// Turns the ledger's journal into rows. Invoice, transaction and total rows come first, in journal
// order; line items, counterparties and the calculated values follow once that pass is over. If
// the journal can't be produced, it returns without adding a row.
void JournalInvoices::ContBase_AddRows(ContBase* accounting, ClientiFornitori_Parametri& settings)
{
    if (!accounting || !accounting->tabConti)
        return;
    ClientiFornitori ledger(accounting, settings);
    ledger.journal.referenceDate = referenceDate;
    // The journal has to be run before its pointer is read; the short-circuit keeps this order and
    // stops when the run fails.
    if (!ledger.EseguiGiornale() || !ledger.journal.journal)
        return;
    KDTabDati* table = ledger.journal.journal->CreateDataUnitFromJournal();
    if (!table)
        return;
    RigaList* source = table->GetRigheMap(KDTabDati::ListaBase);

    const QString id = settings.GetId();
    // The id of the settings tells which side is wanted. Journal rows with side 1 belong to
    // customers and those with side 2 to suppliers; with any other id neither test applies and
    // both sides pass.
    const bool customers = id == QLatin1String("PARAMCUSTOMERS");
    const bool suppliers = id == QLatin1String("PARAMSUPPLIERS");
    const QString invoiceFilter
        = settings.filtraSingoloDocumento ? settings.csSingoloDocumento : QString();
    // Loaded ahead of the loop because the invoice rows ask for their greetings and titles while
    // they are being built.
    markups.Load(*source, invoiceFilter);

    // Several journal rows can carry the same invoice document, but it gets one invoice row per
    // account. The key includes the account, so number 10 under accounts 1100 and 1101 gives two
    // rows, which CheckInvoiceDuplicated then reports.
    QSet<QPair<QString, QString>> seen;
    for (const auto& r : source->listaRighe) {
        const int side = r->CampoDatiGetInt(JT::JInvoiceRowCustomerSupplier);
        if ((customers && side != 1) || (suppliers && side != 2))
            continue;
        const QString account = r->CampoDatiGetString(JT::JInvoiceAccountId);
        if (account.isEmpty()
            || (settings.filtraSingoloConto && account != settings.csSingoloConto))
            continue;
        const QString invoice = r->CampoDatiGetString(ncdDocInvoice);
        if (!invoiceFilter.isEmpty() && invoice != invoiceFilter)
            continue;
        if (IsInvoiceDocument(r->CampoDatiGetString(JT::JInvoiceDocType))) {
            const QPair<QString, QString> key(account, invoice);
            if (seen.contains(key))
                continue;
            seen.insert(key);
            ContBase_AddRows_Invoice(*r);
            // Called for each accepted row of either kind; the method itself sees to it that an
            // account and invoice get a single total row. An invoice known only through its
            // transactions thus has a total as well.
            ContBase_AddRows_InvoiceTotal(*r);
        } else {
            ContBase_AddRows_Transaction(accounting, *r);
            ContBase_AddRows_InvoiceTotal(*r);
        }
    }
    ContBase_AddRows_InvoiceLineItems(accounting, settings, table);
    // Must come after the journal rows, because the list of counterparties is gathered from the
    // rows already added.
    ContBase_AddRows_Customers(accounting->tabConti);
    ContBase_AddRows_CalculateInvoices();
    ContBase_AddRows_CalculateTotals();
}

// Adds a row and keeps the look-up index in step with it. GetRow can answer from the index only
// while it covers all the rows, so new rows should be added through this method.
void JournalInvoices::appendRow(const TipoRiga& row)
{
    const int position = rows.count();
    rows.AddRiga(row, true);
    // If the index does not reach exactly up to the new row, it is left as it is. Its count then
    // differs from the number of rows, and GetRow falls back to the walk.
    if (indexedRows != position)
        return;
    indexedRows = position + 1;
    const QString account = row.CampoDatiGetString(IC::CD_REFCOUNTERPARTY);
    const QString invoice = row.CampoDatiGetString(IC::CD_REFINVOICE);
    const QString type = row.CampoDatiGetString(IC::CD_OBJECTTYPE);
    const QString index = row.CampoDatiGetString(IC::CD_OBJECTINDEX);
    // The first row of each key answers, as the walk in order would.
    rowIndex.insert(rowKey(account, invoice, type, QString()),
        rowIndex.value(rowKey(account, invoice, type, QString()), position));
    // Unlike rowIndex, which holds one position per key, the group collects the positions of all
    // rows that share account, invoice and type.
    rowGroups[rowKey(account, invoice, type, QString())].append(position);
    // A row with an object index is entered a second time under its full key, so it can be found
    // with or without the index.
    if (!index.isEmpty())
        rowIndex.insert(rowKey(account, invoice, type, index),
            rowIndex.value(rowKey(account, invoice, type, index), position));
}

// Each part is preceded by its length, so different parts can't run together into the same key.
// Account 12 with invoice 3 starts with 2:121:3, account 1 with invoice 23 with 1:12:23, while
// plain joining would give 123 for both.
QString JournalInvoices::rowKey(
    const QString& account, const QString& invoice, const QString& type, const QString& index)
{
    QString key;
    for (const QString* part : { &account, &invoice, &type, &index })
        key += QString::number(part->size()) + QLatin1Char(':') + *part;
    return key;
}

static void copyInvoiceDates(TipoRiga& target, const TipoRiga& source)
{
    // Each pair holds the target column first and the journal column second. Invoice and total
    // rows share this list, so a date added here reaches both.
    const int fields[][2] = {
        { IC::CD_INVOICEEXPECTEDDATE, JT::JInvoiceExpectedDate },
        { IC::CD_INVOICEDUEDATE, JT::JInvoiceDueDate },
        { IC::CD_INVOICEDUEPERIOD, JT::JInvoiceDuePeriod },
        { IC::CD_INVOICEDAYSPASTDUE, JT::JInvoiceDaysPastDue },
        { IC::CD_INVOICEPAYMENTDATE, JT::JInvoicePaymentDate },
        { IC::CD_INVOICELASTREMINDER, JT::JInvoiceLastReminder },
        { IC::CD_INVOICELASTREMINDERDATE, JT::JInvoiceLastReminderDate },
    };
    for (const auto& f : fields)
        target.CampoDatiSet(f[0], source.CampoDatiGetString(f[1]));
}

// Writes an invoice's data twice: as plain columns for sorting and look-ups, and as JSON with the
// document and payment information. A source row without an account or an invoice number adds
// nothing.
void JournalInvoices::ContBase_AddRows_Invoice(const TipoRiga& source)
{
    const QString account = source.CampoDatiGetString(JT::JAccount);
    const QString invoice = source.CampoDatiGetString(ncdDocInvoice);
    if (account.isEmpty() || invoice.isEmpty())
        return;
    TipoRiga row;
    row.CampoDatiSet(IC::CD_REFCOUNTERPARTY, account);
    row.CampoDatiSet(IC::CD_REFINVOICE, invoice);
    row.CampoDatiSet(IC::CD_OBJECTTYPE, typeName(InvoiceDocument));
    row.CampoDatiSet(IC::CD_DATE, source.CampoDatiGetString(JT::JInvoiceIssueDate));
    row.CampoDatiSet(IC::CD_CURRENCY, source.CampoDatiGetString(JT::JInvoiceCurrency));
    copyInvoiceDates(row, source);
    row.CampoDatiSet(IC::CD_STATUS, source.CampoDatiGetString(JT::JInvoiceStatus));
    row.CampoDatiSet(JT::JTableOrigin, source.CampoDatiGetString(JT::JTableOrigin));
    row.CampoDatiSet(JT::JRowOrigin, source.CampoDatiGetString(JT::JRowOrigin));

    const QString currency = source.CampoDatiGetString(JT::JInvoiceCurrency);
    QJsonObject info;
    info.insert(QLatin1String(JI::LABEL_CURRENCY), currency);
    info.insert(QLatin1String(JI::LABEL_DATE),
        CDate::ToIsoDate(source.CampoDatiGetString(JT::JInvoiceIssueDate)));
    info.insert(QLatin1String(JI::LABEL_DECIMALS_AMOUNTS), rounding.decimals());
    info.insert(QLatin1String(JI::LABEL_DESCRIPTION), QString(""));
    info.insert(QLatin1String(JI::LABEL_DOC_TYPE), source.CampoDatiGetString(JT::JInvoiceDocType));
    info.insert(QLatin1String(JI::LABEL_LOCALE), GetLanguage());
    info.insert(QLatin1String(JI::LABEL_NUMBER), invoice);
    info.insert(QLatin1String(JI::LABEL_ORIGIN_ROW), source.CampoDatiGetString(JT::JRowOrigin));
    info.insert(QLatin1String(JI::LABEL_ORIGIN_TABLE), source.CampoDatiGetString(JT::JTableOrigin));
    info.insert(QLatin1String(JI::LABEL_PRINTED), source.CampoDatiGetString(ncdInvoicePrinted));
    // A currency that is not in the map gives an empty string here, not an error.
    info.insert(QLatin1String(JI::LABEL_ROUNDING_TOTAL), currencyRoundings.value(currency));
    info.insert(QLatin1String(JI::LABEL_TYPE), QLatin1String(JI::TYPE_INVOICE));
    const QStringList greetings
        = markups.GetMarkups(invoice, InvoiceMarkup::MARKUP_GREETINGS, QString(), QString());
    if (!greetings.isEmpty())
        info.insert(QLatin1String(JI::LABEL_GREETINGS), greetings.join(QStringLiteral(", ")));
    const QStringList titles
        = markups.GetMarkups(invoice, InvoiceMarkup::MARKUP_TITLE, QString(), QString());
    if (!titles.isEmpty())
        info.insert(QLatin1String(JI::LABEL_TITLE), titles.join(QStringLiteral(", ")));

    QJsonObject payment;
    // In the JSON the dates are in ISO form, while the columns filled by copyInvoiceDates keep the
    // text of the journal.
    const auto iso
        = [&source](int ncd) { return CDate::ToIsoDate(source.CampoDatiGetString(ncd)); };
    payment.insert(QLatin1String(JI::LABEL_DATE_EXPECTED), iso(JT::JInvoiceExpectedDate));
    payment.insert(QLatin1String(JI::LABEL_DUE_DATE), iso(JT::JInvoiceDueDate));
    payment.insert(
        QLatin1String(JI::LABEL_DUE_DAYS), source.CampoDatiGetString(JT::JInvoiceDaysPastDue));
    payment.insert(QLatin1String(JI::LABEL_PAYMENT_DATE), iso(JT::JInvoicePaymentDate));
    payment.insert(QLatin1String(JI::LABEL_LAST_REMINDER),
        source.CampoDatiGetString(JT::JInvoiceLastReminder));
    payment.insert(QLatin1String(JI::LABEL_LAST_REMINDER_DATE), iso(JT::JInvoiceLastReminderDate));
    payment.insert(
        QLatin1String(JI::LABEL_DUE_PERIOD), source.CampoDatiGetString(JT::JInvoiceDuePeriod));

    QJsonObject document;
    document.insert(QLatin1String(JI::LABEL_DOCUMENT_INFO), info);
    document.insert(QLatin1String(JI::LABEL_PAYMENT_INFO), payment);
    // The content is wrapped in an object whose only key is the row type, which is the layout
    // GetObjectContent takes apart.
    row.CampoDatiSet(IC::CD_JSONDATA,
        ConvertJsonToString(QJsonObject { { typeName(InvoiceDocument), document } }));
    appendRow(row);
}

// Adds the total row of an invoice the first time the invoice is met. Dates, status and origin
// therefore come from its first journal row, and later rows leave them alone. Opening balances get
// no total row.
void JournalInvoices::ContBase_AddRows_InvoiceTotal(const TipoRiga& source)
{
    const QString account = source.CampoDatiGetString(JT::JAccount);
    const QString invoice = source.CampoDatiGetString(ncdDocInvoice);
    if (account.isEmpty()
        || invoice == QLatin1String(ClientiFornitoriGiornale::INVOICE_OPENBALANCE))
        return;
    // This test runs for every accepted journal row. It stays cheap as long as the index kept by
    // appendRow covers all rows; otherwise each call walks through them.
    if (GetRow(account, invoice, typeName(InvoiceTotal), QString()) != -1)
        return;
    TipoRiga row;
    row.CampoDatiSet(IC::CD_REFCOUNTERPARTY, account);
    row.CampoDatiSet(IC::CD_REFINVOICE, invoice);
    row.CampoDatiSet(IC::CD_OBJECTTYPE, typeName(InvoiceTotal));
    row.CampoDatiSet(IC::CD_DATE, source.CampoDatiGetString(JT::JInvoiceIssueDate));
    row.CampoDatiSet(IC::CD_CURRENCY, source.CampoDatiGetString(JT::JInvoiceCurrency));
    copyInvoiceDates(row, source);
    row.CampoDatiSet(IC::CD_STATUS, source.CampoDatiGetString(JT::JInvoiceStatus));
    row.CampoDatiSet(JT::JTableOrigin, source.CampoDatiGetString(JT::JTableOrigin));
    row.CampoDatiSet(JT::JRowOrigin, source.CampoDatiGetString(JT::JRowOrigin));
    appendRow(row);
}

// Adds one row per counterparty found in the rows so far, with address and balance taken from the
// accounts table. These rows have no invoice reference.
void JournalInvoices::ContBase_AddRows_Customers(KDTabDati* accounts)
{
    if (!accounts)
        return;
    ContBase* accounting = document ? dynamic_cast<ContBase*>(document->GetKivAction()) : nullptr;
    const bool multi = multiCurrency || (accounting && accounting->datiBaseConta.ConMultidivisa);
    const RigaList* accountRows = accounts->GetRigheMap(KDTabDati::ListaBase);
    const FastGetNrRiga find(*accountRows, ncdAccount, 0);
    // The list of ids is built once, before the first pass, so the rows appended inside the loop
    // do not affect it.
    for (const QString& id : GetMapCustomers()) {
        int found = -1;
        find.GetNrRiga(ncdAccount, id, found);
        QJsonObject customer;
        TipoRiga row;
        // With a negative position the row is still added, with an empty customer object and that
        // position as its origin, so the counterparty does not vanish from the result.
        if (found >= 0) {
            const TipoRiga* a = accountRows->at(found);
            // Only the number in the JSON loses its leading sign: .1100 becomes 1100. The
            // reference column below keeps the full id, which the look-ups compare with.
            customer.insert(QLatin1String(JI::LABEL_NUMBER), FormatCustomerId(id));
            customer.insert(QLatin1String(JI::LABEL_ORIGIN_ROW), QString::number(found));
            customer.insert(QLatin1String(JI::LABEL_ORIGIN_TABLE), accounts->GetNameXML());
            for (const auto& c : counterpartyColumns) {
                setIfNotEmpty(customer, c.first, a->CampoDatiGetString(c.second));
            }
            setIfNotEmpty(
                customer, JI::LABEL_DATE_BIRTH, CDate::ToIsoDate(a->CampoDatiGetString(1124)));
            // With multiple currencies the balance comes from column 1052, otherwise from 1025.
            // The base currency balance in the column table is always 1025, so without multiple
            // currencies both keys show the same amount.
            setIfNotEmpty(customer, JI::LABEL_BALANCE,
                a->CampoDatiGetString(multi ? ncdAccountBalanceCurrency : ncdAccountBalance));
            row.CampoDatiSet(IC::CD_BALANCECURRENCY,
                a->CampoDatiGetString(multi ? ncdAccountBalanceCurrency : ncdAccountBalance));
            row.CampoDatiSet(IC::CD_CURRENCY, a->CampoDatiGetString(ncdAccountCurrency));
        }
        row.CampoDatiSet(IC::CD_REFCOUNTERPARTY, id);
        row.CampoDatiSet(IC::CD_OBJECTTYPE, typeName(Counterparty));
        const QJsonObject content { { QLatin1String(JI::LABEL_CUSTOMER_INFO), customer } };
        row.CampoDatiSet(IC::CD_JSONDATA,
            ConvertJsonToString(QJsonObject { { typeName(Counterparty), content } }));
        row.CampoDatiSet(JT::JTableOrigin, accounts->GetNameXML());
        row.CampoDatiSet(JT::JRowOrigin, QString::number(found));
        appendRow(row);
    }
}

// Reports invoice numbers used by more than one counterparty. For number 10 under 1100, 1101 and
// 1102 the owner stays 1100, giving two messages: 1100 with 1101, and 1100 with 1102. The rows
// themselves are not changed.
void JournalInvoices::CheckInvoiceDuplicated()
{
    QHash<QString, QString> owners;
    const QString invoiceType = typeName(InvoiceDocument);
    for (const auto& r : rows.listaRighe) {
        if (r->CampoDatiGetString(IC::CD_OBJECTTYPE) != invoiceType)
            continue;
        const QString invoice = r->CampoDatiGetString(IC::CD_REFINVOICE);
        const QString counterparty = r->CampoDatiGetString(IC::CD_REFCOUNTERPARTY);
        const auto it = owners.constFind(invoice);
        if (it != owners.constEnd() && it.value() != counterparty) {
            ClientiFornitoriMsg text(
                ClientiFornitoriMsg::ERRORE_FATTURA_APPARTIENE_DIVERSI_CLIENTI, -1);
            text.addArg(invoice).addArg(it.value()).addArg(counterparty);
            addMessage(text);
        } else {
            owners.insert(invoice, counterparty);
        }
    }
}
