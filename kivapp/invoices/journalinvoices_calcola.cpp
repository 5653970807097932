// Computing every invoice of the journal and summing invoices and
// counterparties.
#include "kivapp/invoices/journalinvoices.h"

#include "base/tables/stileriga.h"
#include "base/tables/tiporiga.h"
#include "kivapp/invoices/clientifornitorimsg.h"
#include "kivapp/invoices/invoicecolumns.h"
#include "kivapp/invoices/jsoninvoice.h"
#include "system/cstringnumero.h"

#include <QHash>
#include <QJsonArray>

using JI = JSonInvoice;
using IC = InvoiceColumns;

namespace {

// The balance keeps its sign while debit and credit hold it without one: "-25.00" gives balance
// -25.00 and credit 25.00. Zero counts as debit.
void setAmount(TipoRiga& row, const QString& amount)
{
    row.CampoDatiSet(IC::CD_BALANCECURRENCY, amount);
    if (CStringNumero::ImportoGetSign(amount) >= 0)
        row.CampoDatiSet(IC::CD_DEBITCURRENCY, amount);
    else
        row.CampoDatiSet(IC::CD_CREDITCURRENCY, CStringNumero::ImportoInvertiSegno(amount));
}

QString textOf(const QJsonObject& o, const char* key)
{
    return JI::ReadText(o, key);
}

// Debit, credit and balance summed as the journal rounds amounts.
struct Sums
{
    QString debit, credit, balance;
    // Flags instead of a test for an empty sum, because an empty first value still counts as the
    // first: the value after it goes through the rounded addition.
    bool hasDebit = false, hasCredit = false, hasBalance = false;

    static void add(QString& sum, bool& has, const QString& value, const CArrotonda& rounding)
    {
        // The first value is kept as read; later ones are added and rounded.
        sum = has ? CStringNumero::ImportoAddiziona(sum, value, rounding) : value;
        has = true;
    }
    // The three columns are summed independently; the balance is not derived from debit minus
    // credit.
    void add(const TipoRiga& row, const CArrotonda& rounding)
    {
        add(debit, hasDebit, row.CampoDatiGetString(IC::CD_DEBITCURRENCY), rounding);
        add(credit, hasCredit, row.CampoDatiGetString(IC::CD_CREDITCURRENCY), rounding);
        add(balance, hasBalance, row.CampoDatiGetString(IC::CD_BALANCECURRENCY), rounding);
    }
};

} // namespace

// Completes each invoice row from the other rows and the markups, computes it with JSonInvoice and
// writes the results back to the invoice and its lines. Counterparty, line-item and transaction
// rows must therefore exist already. It has to run before ContBase_AddRows_CalculateTotals, which
// sums the line amounts set here. Rows are changed in place and none is added, so positions from
// GetRow stay valid during the loop.
void JournalInvoices::ContBase_AddRows_CalculateInvoices()
{
    const QString invoiceType = RowTypeToString(InvoiceDocument);
    const QString lineType = RowTypeToString(InvoiceLineItem);
    for (size_t i = 0; i < rows.listaRighe.size(); ++i) {
        TipoRiga& row = *rows.listaRighe[i];
        if (row.CampoDatiGetString(IC::CD_OBJECTTYPE) != invoiceType)
            continue;
        const QString data = row.CampoDatiGetString(IC::CD_JSONDATA);
        if (data.isEmpty())
            continue;
        const QString account = row.CampoDatiGetString(IC::CD_REFCOUNTERPARTY);
        const QString number = row.CampoDatiGetString(IC::CD_REFINVOICE);
        QJsonObject content = ConvertStringToJson(data);
        QJsonObject invoice = content.value(invoiceType).toObject();
        // Each insert replaces a section of the same name in the stored invoice; keys not named
        // here are kept.
        invoice.insert(QLatin1String(JI::LABEL_BILLING_INFO), GetInfoBilling(account, number));
        invoice.insert(QLatin1String(JI::LABEL_CUSTOMER_INFO), GetInfoCustomer(account, number));
        invoice.insert(QLatin1String(JI::LABEL_ITEMS), GetInvoiceLineItems(account, number));
        invoice.insert(
            QLatin1String(JI::LABEL_TRANSACTIONS), GetInvoiceTransactions(account, number));
        invoice.insert(QLatin1String(JI::LABEL_NOTE), GetInfoNote(number));
        invoice.insert(QLatin1String(JI::LABEL_PARAM), GetInfoParam(number));
        invoice.insert(QLatin1String(JI::LABEL_SHIPPING_INFO), GetInfoShipping(account, number));
        invoice.insert(QLatin1String(JI::LABEL_SUPPLIER_INFO), GetInfoSupplier());

        JSonInvoice computed;
        computed.Parse(ConvertJsonToString(invoice));
        computed.Calcola();
        const QString text = computed.toJsonString(QJsonDocument::Compact);
        // The result is read back through ConvertStringToJson so that its numbers are held as
        // texts, the form the rest of the journal works with.
        content.insert(invoiceType, ConvertStringToJson(text));
        row.CampoDatiSet(IC::CD_JSONDATA, ConvertJsonToString(content));

        invoice = content.value(invoiceType).toObject();
        // Amounts go back to the rows of real items that have a total; notes and total lines keep
        // empty amount columns and so add nothing to the sums.
        for (const QJsonValue& v : invoice.value(QLatin1String(JI::LABEL_ITEMS)).toArray()) {
            const QJsonObject item = v.toObject();
            const QString total = textOf(item, JI::LABEL_TOTAL_AMOUNT_VAT_INCLUSIVE);
            if (total.isEmpty()
                || textOf(item, JI::LABEL_ITEM_TYPE) != QLatin1String(JI::ITEM_TYPE_ITEM))
                continue;
            // The index written when the line was created leads back to its row: the item with
            // index "2" belongs to the third line of this account and invoice.
            const int position = GetRow(account, number, lineType, textOf(item, JI::LABEL_INDEX));
            if (position < 0)
                continue;
            TipoRiga& line = *rows.listaRighe[size_t(position)];
            // The computed item replaces the line's whole JSON, again under the row type's name,
            // since rowObjects ignores content without that key.
            line.CampoDatiSet(
                IC::CD_JSONDATA, ConvertJsonToString(QJsonObject { { lineType, item } }));
            setAmount(line, total);
        }
        const QJsonObject billing = invoice.value(QLatin1String(JI::LABEL_BILLING_INFO)).toObject();
        const QString total = textOf(billing, JI::LABEL_TOTAL_AMOUNT_VAT_INCLUSIVE);
        const QString rounding = textOf(billing, JI::LABEL_TOTAL_ROUNDING_DIFFERENCE);
        if (!total.isEmpty()) {
            const int position = GetRow(account, number, invoiceType, QString());
            if (position >= 0)
                setAmount(*rows.listaRighe[size_t(position)], total);
        }
        // The presence of the text decides, not its value, so JSonInvoice determines whether there
        // is a difference to report.
        if (!rounding.isEmpty()) {
            ClientiFornitoriMsg message(ClientiFornitoriMsg::wrnFatturaConArrotondamenti, -1);
            message.addArg(number).addArg(rounding);
            addMessage(message);
        }
    }
}

// Works in two passes, first summing and then writing, so a total or counterparty row may stand
// before or after the rows it sums. Lines of 100.00 and 50.00 with a transaction of -120.00 give
// debit 150.00, credit 120.00 and balance 30.00.
void JournalInvoices::ContBase_AddRows_CalculateTotals()
{
    const QString lineType = RowTypeToString(InvoiceLineItem);
    const QString transactionType = RowTypeToString(Transaction);
    const QString totalType = RowTypeToString(InvoiceTotal);
    const QString counterpartyType = RowTypeToString(Counterparty);
    QHash<QPair<QString, QString>, Sums> byInvoice;
    QHash<QString, Sums> byCounterparty;
    for (const auto& r : rows.listaRighe) {
        const QString type = r->CampoDatiGetString(IC::CD_OBJECTTYPE);
        // Invoice rows are left out because their amount is the total of the same lines; adding
        // them would count an invoice twice.
        if (type != lineType && type != transactionType)
            continue;
        const QString account = r->CampoDatiGetString(IC::CD_REFCOUNTERPARTY);
        // The key holds account and number, so two counterparties using the same invoice number
        // keep separate sums. Transactions without a number gather under the empty one and still
        // count for the counterparty.
        byInvoice[qMakePair(account, r->CampoDatiGetString(IC::CD_REFINVOICE))].add(*r, rounding);
        byCounterparty[account].add(*r, rounding);
    }
    for (const auto& r : rows.listaRighe) {
        const QString type = r->CampoDatiGetString(IC::CD_OBJECTTYPE);
        const QString account = r->CampoDatiGetString(IC::CD_REFCOUNTERPARTY);
        if (type == totalType) {
            const auto it
                = byInvoice.constFind(qMakePair(account, r->CampoDatiGetString(IC::CD_REFINVOICE)));
            if (it != byInvoice.constEnd()) {
                r->CampoDatiSet(IC::CD_DEBITCURRENCY, it->debit);
                r->CampoDatiSet(IC::CD_CREDITCURRENCY, it->credit);
                r->CampoDatiSet(IC::CD_BALANCECURRENCY, it->balance);
            }
            // Set outside the test, so a total row without any line or transaction gets the style
            // too.
            r->stileNr = StileRiga::StileNrCreate(120, true, false);
        } else if (type == counterpartyType) {
            const auto it = byCounterparty.constFind(account);
            if (it != byCounterparty.constEnd()) {
                r->CampoDatiSet(IC::CD_DEBITCURRENCY, it->debit);
                r->CampoDatiSet(IC::CD_CREDITCURRENCY, it->credit);
                // The balance the row had before must be read here, ahead of the overwrite below,
                // to be compared with the computed one.
                const QString balance = r->CampoDatiGetString(IC::CD_BALANCECURRENCY);
                // The comparison is between texts, so "100" and "100.00" count as different and
                // produce the message.
                if (balance != it->balance) {
                    ClientiFornitoriMsg message(
                        ClientiFornitoriMsg::ERRORE_FATTURA_SALDI_CALCOLATI_DIVERSI, -1);
                    message.addArg(account)
                        .addArg(it->balance)
                        .addArg(balance)
                        .addArg(CStringNumero::ImportoSottrae(balance, it->balance, rounding));
                    addMessage(message);
                }
                r->CampoDatiSet(IC::CD_BALANCECURRENCY, it->balance);
            }
            r->stileNr = StileRiga::StileNrCreate(140, true, false);
        }
    }
}
