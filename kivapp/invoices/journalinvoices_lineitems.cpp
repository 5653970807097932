// Transaction and line-item rows of the invoice journal: amounts, signs,
// currencies and VAT of the postings.
#include "kivapp/invoices/journalinvoices.h"

#include "base/tables/fastgetnrriga.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/contbase/parametri/clientifornitori_parametri.h"
#include "kivapp/contbase/rowparse/tipomovcalciva.h"
#include "kivapp/invoices/clientifornitorimsg.h"
#include "kivapp/invoices/invoicecolumns.h"
#include "kivapp/invoices/invoicemarkup.h"
#include "kivapp/invoices/jsoninvoice.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"

#include <QHash>
#include <QJsonObject>

using JT = JournalTransactions;
using JI = JSonInvoice;
using IC = InvoiceColumns;

namespace {
// Column ids for reading cells by number: ncdAccount and ncdAccountCurrency are used on the rows
// of the accounts table, the others on the rows of the source journal.
constexpr int ncdAccount = 1011;
constexpr int ncdDocType = 1030;
constexpr int ncdDocInvoice = 1031;
constexpr int ncdQuantity = 1035;
constexpr int ncdUnit = 1036;
constexpr int ncdUnitPrice = 1037;
constexpr int ncdItemsId = 1038;
constexpr int ncdVatCode = 1111;
constexpr int ncdCategory = 1350;
constexpr int ncdAccountCurrency = 1050;
constexpr int ncdTransactionCurrency = 1370;
constexpr int ncdTransactionCurrencyAmount = 1371;

QString positive(const QString& amount)
{
    return CStringNumero::ImportoSetSegnoPositivo(amount);
}

// The transaction currency columns of the computed journal may be left
// empty: the posting's currency and amount then come from the transaction
// row itself (its currency columns, signed as the journal line), or from
// the base currency in a file of one currency.
void transactionAmount(const TipoRiga& source, QString& amount, QString& currency)
{
    amount = source.CampoDatiGetString(JT::JAmountTransactionCurrency);
    currency = source.CampoDatiGetString(JT::JTransactionCurrency);
    // One filled column is enough to accept the computed pair as it is; the fallback needs both to
    // be empty.
    if (!amount.isEmpty() || !currency.isEmpty())
        return;
    const QString base = source.CampoDatiGetString(JT::JAmount);
    currency = source.CampoDatiGetString(ncdTransactionCurrency);
    // The currency stays empty here, and postingAmount puts the base currency in its place.
    if (currency.isEmpty()) {
        amount = base;
        return;
    }
    // The row's own sign is dropped and the one of the journal amount applied: a currency amount
    // of 55.00 on a journal amount of -50.00 becomes -55.00.
    amount = CStringNumero::ImportoSetSegnoPositivo(
        source.CampoDatiGetString(ncdTransactionCurrencyAmount));
    if (CStringNumero::ImportoGetSign(base) < 0)
        amount = CStringNumero::ImportoInvertiSegno(amount);
}

QString transactionAmount(const TipoRiga& source)
{
    QString amount;
    QString currency;
    transactionAmount(source, amount, currency);
    return amount;
}

} // namespace

// Works in a fixed order: choose amount and currency, turn the sign for the kind of row, replace
// the amount by the VAT figures, then check the currency of the VAT account. Returning early
// leaves the amount as it stands at that point, with vatInclusive true.
JournalInvoices::Amount JournalInvoices::postingAmount(
    ContBase* accounting, const TipoRiga& source, bool lineItem) const
{
    Amount result;
    transactionAmount(source, result.amount, result.currency);
    if (result.currency.isEmpty())
        result.currency = baseCurrency;
    const QString invoiceCurrency = source.CampoDatiGetString(JT::JInvoiceCurrency);
    // A posting in another currency on an invoice in base currency is taken at its base amount:
    // 55.00 USD booked as 50.00 CHF counts as 50.00 CHF on a CHF invoice.
    if (multiCurrency && !baseCurrency.isEmpty() && invoiceCurrency == baseCurrency
        && invoiceCurrency != result.currency) {
        result.amount = source.CampoDatiGetString(JT::JAmount);
        result.currency = invoiceCurrency;
    }

    const int accountType = source.CampoDatiGetInt(JT::JAccountType);
    if (lineItem) {
        // The line is seen from the invoice, opposite to the posting on a normal account, so
        // -100.00 in the journal becomes a line of 100.00. With IsSemplice() this applies when the
        // row's category is the invoice account itself.
        if (accountType == JT::ACCOUNTTYPE_NORMAL) {
            const QString category = source.CampoDatiGetString(ncdCategory);
            if (accounting->IsDoppia()
                || (accounting->IsSemplice() && !category.isEmpty()
                    && category == source.CampoDatiGetString(JT::JInvoiceAccountId)))
                result.amount = CStringNumero::ImportoInvertiSegno(result.amount);
        }
    } else if (source.CampoDatiGetInt(JT::JInvoiceRowCustomerSupplier) <= 0
        && accountType == JT::ACCOUNTTYPE_NORMAL && accounting->IsDoppia()) {
        // For transactions the sign turns just on normal-account rows without a customer or
        // supplier side; a row with a side already has the sign of the counterparty.
        result.amount = CStringNumero::ImportoInvertiSegno(result.amount);
    }

    // Taken after the sign was turned and before VAT, because the VAT figures below are made
    // positive and need this sign put back.
    const int sign = CStringNumero::ImportoGetSign(result.amount);
    const QString vatCode = source.CampoDatiGetString(ncdVatCode);
    if (vatCode.isEmpty())
        return result;
    TipoMovCalcIva vat(accounting);
    bool read = false;
    // A code in brackets is looked up without them, "[X]" as "X", in a copy of the row so that the
    // source stays unchanged. VAT is then computed from the amount chosen above, not from the
    // row's own VAT columns.
    if (vatCode.startsWith(QLatin1Char('[')) && vatCode.endsWith(QLatin1Char(']'))
        && vatCode.size() >= 2) {
        TipoRiga copy(source);
        copy.CampoDatiSet(ncdVatCode, vatCode.mid(1, vatCode.size() - 2));
        read = vat.LeggiValoriDaTabCodIva(copy);
        if (read) {
            vat.CalcolaImportiIva(copy, result.amount);
            result.amount = vat.csImponibile;
        }
    } else {
        // Without brackets the VAT values are those the posting row already carries.
        read = vat.LeggiValoriDaRigaMov(source);
    }
    if (!read)
        return result;
    // Values read without a rate still name the line's VAT code.
    result.vatCode = vat.csCodIva;
    result.vatRate = positive(vat.csPercIva);
    if (vat.csPercIva.isEmpty())
        return result;
    // A nonzero importoBaseIs selects the amount without VAT for a line and the sum for a
    // transaction: 100.00 with 8.00 VAT gives a line of 100.00 marked as exclusive and a
    // transaction of 108.00. With zero, the full registered amount is used and vatInclusive stays
    // true.
    if (vat.importoBaseIs != 0) {
        result.amount = lineItem ? positive(vat.csImponibile)
                                 : CStringNumero::ImportoAddiziona(positive(vat.csImponibile),
                                     positive(vat.csImportoIva), rounding);
        result.vatInclusive = false;
    } else {
        result.amount = positive(vat.csImportoRegContoCompleto);
    }
    // Puts the sign back on the positive VAT figure, so a credit of 108.00 ends as -108.00.
    if (sign < 0)
        result.amount = CStringNumero::ImportoInvertiSegno(result.amount);

    // The VAT account may be kept in a currency other than the posting's. The first account with
    // that number decides, and the search stops there.
    if (multiCurrency && accounting->tabConti && !vat.csContoIva.isEmpty()) {
        const RigaList* accounts = accounting->tabConti->GetRigheMap(KDTabDati::ListaBase);
        for (const auto& a : accounts->listaRighe) {
            if (a->CampoDatiGetString(ncdAccount) != vat.csContoIva)
                continue;
            const QString currency = a->CampoDatiGetString(ncdAccountCurrency);
            if (!currency.isEmpty() && currency != result.currency) {
                result.currency = currency;
                // A transaction has no amount in the new currency, so it is emptied. A line keeps
                // its amount, and ContBase_AddRows_InvoiceLineItems compares the currency with the
                // invoice's and reports a difference.
                if (!lineItem)
                    result.amount.clear();
            }
            break;
        }
    }
    return result;
}

// Adds one posting as a transaction row, with the signed amount in its cells and in its JSON. The
// account is required, the invoice number is not: a row without one still counts in the totals of
// its counterparty.
void JournalInvoices::ContBase_AddRows_Transaction(ContBase* accounting, const TipoRiga& source)
{
    const QString account = source.CampoDatiGetString(JT::JInvoiceAccountId);
    if (account.isEmpty() || !accounting)
        return;
    TipoRiga row;
    row.CampoDatiSet(IC::CD_REFINVOICE, source.CampoDatiGetString(ncdDocInvoice));
    row.CampoDatiSet(IC::CD_REFCOUNTERPARTY, account);
    row.CampoDatiSet(IC::CD_OBJECTTYPE, RowTypeToString(Transaction));
    row.CampoDatiSet(JT::JTableOrigin, source.CampoDatiGetString(JT::JTableOrigin));
    row.CampoDatiSet(JT::JRowOrigin, source.CampoDatiGetString(JT::JRowOrigin));
    row.CampoDatiSet(IC::CD_STATUS, source.CampoDatiGetString(JT::JInvoiceStatus));
    row.CampoDatiSet(IC::CD_DATE, source.CampoDatiGetString(JT::JDate));
    row.CampoDatiSet(IC::CD_DESCRIPTION, source.CampoDatiGetString(JT::JDescription));

    const Amount a = postingAmount(accounting, source, false);
    row.CampoDatiSet(IC::CD_CURRENCY, a.currency);
    row.CampoDatiSet(IC::CD_BALANCECURRENCY, a.amount);
    // Debit and credit hold the amount without its sign, next to the signed balance, because
    // ContBase_AddRows_CalculateTotals sums the three columns separately. -120.00 becomes credit
    // 120.00.
    if (CStringNumero::ImportoGetSign(a.amount) < 0)
        row.CampoDatiSet(IC::CD_CREDITCURRENCY, CStringNumero::ImportoInvertiSegno(a.amount));
    else
        row.CampoDatiSet(IC::CD_DEBITCURRENCY, a.amount);

    QJsonObject transaction;
    transaction.insert(QLatin1String(JI::LABEL_DATE), source.CampoDatiGetString(JT::JDate));
    transaction.insert(
        QLatin1String(JI::LABEL_DESCRIPTION), source.CampoDatiGetString(JT::JDescription));
    transaction.insert(QLatin1String(JI::LABEL_BALANCE), a.amount);
    // No base amount is computed here; the key is written with an empty text.
    transaction.insert(QLatin1String(JI::LABEL_BALANCE_BASE_CURRENCY), QString(""));
    transaction.insert(QLatin1String(JI::LABEL_CURRENCY), a.currency);
    transaction.insert(
        QLatin1String(JI::LABEL_ORIGIN_ROW), source.CampoDatiGetString(JT::JRowOrigin));
    transaction.insert(
        QLatin1String(JI::LABEL_ORIGIN_TABLE), source.CampoDatiGetString(JT::JTableOrigin));
    row.CampoDatiSet(IC::CD_JSONDATA,
        ConvertJsonToString(QJsonObject { { RowTypeToString(Transaction), transaction } }));
    // Going through appendRow keeps the index used by GetRow and rowObjects in step with the rows.
    appendRow(row);
}

// Turns the postings of invoice documents into line-item rows in table order. The checks come
// first, so that a posting left out takes no index; then amount, unit price and item type are
// derived, and the line is stored as JSON with its amount columns still empty.
// ContBase_AddRows_CalculateInvoices fills those later.
void JournalInvoices::ContBase_AddRows_InvoiceLineItems(
    ContBase* accounting, ClientiFornitori_Parametri& settings, KDTabDati* table)
{
    if (!table || !accounting)
        return;
    const QString id = settings.GetId();
    const bool customers = id == QLatin1String("PARAMCUSTOMERS");
    const bool suppliers = id == QLatin1String("PARAMSUPPLIERS");
    QHash<QPair<QString, QString>, int> lastIndex;
    const RigaList* source = table->GetRigheMap(KDTabDati::ListaBase);
    for (const auto& r : source->listaRighe) {
        const int accountType = r->CampoDatiGetInt(JT::JAccountType);
        const QString amount = transactionAmount(*r);
        // A posting with an amount on the side being loaded, 1 for customers or 2 for suppliers,
        // is the counterparty's own entry and not a line of the invoice. Rows of type
        // ACCOUNTTYPE_CC3 and rows without an amount go on to the next checks.
        if (accountType != JT::ACCOUNTTYPE_CC3 && !amount.isEmpty()) {
            const int side = r->CampoDatiGetInt(JT::JInvoiceRowCustomerSupplier);
            if ((customers && side == 1) || (suppliers && side == 2))
                continue;
        }
        const QString account = r->CampoDatiGetString(JT::JInvoiceAccountId);
        if (account.isEmpty()
            || (settings.filtraSingoloConto && account != settings.csSingoloConto))
            continue;
        const QString invoice = r->CampoDatiGetString(ncdDocInvoice);
        // The document filter needs a number to work with; switched on with an empty number, it
        // lets every invoice through.
        if (settings.filtraSingoloDocumento && !settings.csSingoloDocumento.isEmpty()
            && invoice != settings.csSingoloDocumento)
            continue;
        if (!IsInvoiceDocument(r->CampoDatiGetString(JT::JInvoiceDocType)))
            continue;
        // Without an invoice number there is nothing to attach a line to, so the posting is kept
        // as a transaction and its amount stays in the counterparty's total.
        if (invoice.isEmpty()) {
            ContBase_AddRows_Transaction(accounting, *r);
            continue;
        }

        // A markup row is no line and uses no index.
        const QStringList parts = r->CampoDatiGetString(ncdDocType).split(QLatin1Char(':'));
        QString itemType;
        const QString quantityText = positive(r->CampoDatiGetString(ncdQuantity));
        // A document type with a colon is a markup if its first part is an invoice code. Just the
        // MARKUP_TOTAL kind goes on as a row, and that one does take an index; its third part, if
        // present, is appended to the item type.
        if (parts.size() > 1 && IsInvoiceDocument(parts.at(0))) {
            if (parts.at(1) != QLatin1String(InvoiceMarkup::MARKUP_TOTAL))
                continue;
            itemType = QLatin1String(JI::ITEM_TYPE_TOTAL)
                + (parts.size() >= 3 ? parts.at(2) : QString());
        }

        const QPair<QString, QString> key(account, invoice);
        const auto it = lastIndex.constFind(key);
        // Lines are numbered from 0 within each account and invoice, so the same invoice number
        // under another account starts again at 0.
        const int index = it == lastIndex.constEnd() ? 0 : it.value() + 1;

        Amount a = postingAmount(accounting, *r, true);
        QString quantity = quantityText;
        // An amount without a quantity counts as one piece, which makes the unit price equal to
        // the amount.
        if (quantity.isEmpty() && !a.amount.isEmpty())
            quantity = QStringLiteral("1");
        QString unitPrice = r->CampoDatiGetString(ncdUnitPrice);
        const CDecimal q = CStringNumero::ConvToDecimal(quantity);
        // The price is derived again from the amount, since VAT or currency may have changed it:
        // 100.00 for 4 pieces gives 25.00. The quantity is positive, so a negative line has a
        // negative price. With a zero quantity the price of the row is kept, as there is nothing
        // to divide by.
        if (!q.IsZero() && q.IsFinite()) {
            CDecimal price = CStringNumero::ConvToDecimal(a.amount);
            price /= q;
            unitPrice = price.GetAsQString(rounding);
        }
        // A row on a description account, or one with neither quantity nor amount, is a note; a
        // total type set above is not overwritten.
        if (itemType.isEmpty())
            itemType
                = QLatin1String(accountType == JT::ACCOUNTTYPE_DESCRIPTION || quantity.isEmpty()
                        ? JI::ITEM_TYPE_NOTE
                        : JI::ITEM_TYPE_ITEM);

        const QString invoiceCurrency = r->CampoDatiGetString(JT::JInvoiceCurrency);
        // An invoice has one currency, so a line in another is reported and loses its amount and
        // price but stays in place with its text and index. Rows without a quantity have no
        // figures to compare and pass without a message.
        if (multiCurrency && invoiceCurrency != a.currency && !quantity.isEmpty()) {
            ClientiFornitoriMsg text(ClientiFornitoriMsg::ERRORE_FATTURA_DIVERSE_MONETE, -1);
            text.addArg(invoice).addArg(invoiceCurrency).addArg(a.currency);
            addMessage(text);
            a.amount.clear();
            unitPrice.clear();
        }

        QJsonObject price;
        // The key tells whether the price includes VAT; the line's total further down uses the
        // same flag, so price and total are on the same basis.
        price.insert(QLatin1String(a.vatInclusive ? JI::LABEL_AMOUNT_VAT_INCLUSIVE
                                                  : JI::LABEL_AMOUNT_VAT_EXCLUSIVE),
            unitPrice);
        price.insert(QLatin1String(JI::LABEL_CURRENCY), a.currency);
        price.insert(QLatin1String(JI::LABEL_VAT_CODE), a.vatCode);
        price.insert(QLatin1String(JI::LABEL_VAT_RATE), a.vatRate);
        QJsonObject line;
        line.insert(QLatin1String(JI::LABEL_ACCOUNT_ASSIGNMENT), account);
        line.insert(QLatin1String(JI::LABEL_DESCRIPTION), r->CampoDatiGetString(JT::JDescription));
        line.insert(QLatin1String(JI::LABEL_DETAILS), QString(""));
        line.insert(QLatin1String(JI::LABEL_ITEM_TYPE), itemType);
        line.insert(QLatin1String(JI::LABEL_MESURE_UNIT), r->CampoDatiGetString(ncdUnit));
        line.insert(QLatin1String(JI::LABEL_NUMBER), positive(r->CampoDatiGetString(ncdItemsId)));
        line.insert(QLatin1String(JI::LABEL_ORIGIN_ROW), r->CampoDatiGetString(JT::JRowOrigin));
        line.insert(QLatin1String(JI::LABEL_ORIGIN_TABLE), r->CampoDatiGetString(JT::JTableOrigin));
        line.insert(QLatin1String(JI::LABEL_QUANTITY), quantity);
        // The same index text goes into the JSON and into CD_OBJECTINDEX; the computed item finds
        // its row again through this match, so the two must not differ.
        line.insert(QLatin1String(JI::LABEL_INDEX), QString::number(index));
        line.insert(QLatin1String(a.vatInclusive ? JI::LABEL_TOTAL_AMOUNT_VAT_INCLUSIVE
                                                 : JI::LABEL_TOTAL_AMOUNT_VAT_EXCLUSIVE),
            a.amount);
        line.insert(QLatin1String(JI::LABEL_UNIT_PRICE), price);

        TipoRiga row;
        row.CampoDatiSet(IC::CD_REFCOUNTERPARTY, account);
        row.CampoDatiSet(IC::CD_REFINVOICE, invoice);
        row.CampoDatiSet(IC::CD_OBJECTTYPE, RowTypeToString(InvoiceLineItem));
        row.CampoDatiSet(IC::CD_OBJECTINDEX, QString::number(index));
        row.CampoDatiSet(IC::CD_JSONDATA,
            ConvertJsonToString(QJsonObject { { RowTypeToString(InvoiceLineItem), line } }));
        row.CampoDatiSet(IC::CD_DATE, r->CampoDatiGetString(JT::JInvoiceIssueDate));
        row.CampoDatiSet(IC::CD_DESCRIPTION, r->CampoDatiGetString(JT::JDescription));
        row.CampoDatiSet(IC::CD_CURRENCY, a.currency);
        row.CampoDatiSet(JT::JTableOrigin, r->CampoDatiGetString(JT::JTableOrigin));
        row.CampoDatiSet(JT::JRowOrigin, r->CampoDatiGetString(JT::JRowOrigin));
        appendRow(row);
        // Stored after the row has been added, so the next line of this invoice continues from an
        // index that is really in use.
        lastIndex.insert(key, index);
    }
}
