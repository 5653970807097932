/*
 * Turns the customers' invoice journal into a JSON array of account statements, each with header
 * and address blocks, an optional opening, the selected invoices and a total. LoadJournalInvoices
 * has to run first, because it fills the journal rows the other methods read and drops the
 * messages of the previous run. GetEstrattiJson then selects the invoices customer by customer,
 * adds up their amounts with the journal's rounding and compares the result with the balance on
 * the customer's own journal row. A difference becomes a warning in `messaggi`, which is reported
 * together with the journal's messages.
 */
#include "kivapp/invoices/stampaestratti.h"

#include "kivapp/contbase/journal/clientifornitorigiornale.h"
#include "kivapp/invoices/clientifornitorimsg.h"
#include "kivapp/invoices/invoicecolumns.h"
#include "kivapp/invoices/stampeclienti_parametri.h"
#include "system/cdate.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"

namespace {

using IC = InvoiceColumns;

QString tipo(JournalInvoices::RowType type)
{
    return JournalInvoices::RowTypeToString(type);
}

} // namespace

// Just a reference to the parameters is kept, so a filter changed after construction applies from
// the next call on.
StampaEstratti::StampaEstratti(KivCartella* document, StampaEstratti_Parametri& parameters)
    : parametri(parameters)
    , journal(document)
{
}

KDTabDati* StampaEstratti::LoadJournalInvoices()
{
    messaggi.clear();
    // The customer counts only while its flag is set. A value left in csSingoloCliente with the
    // flag off is replaced by an empty string.
    journal.ContBase_LoadCustomers(
        parametri.filtraSingoloCliente ? parametri.csSingoloCliente : QString(), QString());
    return journal.GetTabDati();
}

// Returns the invoice numbers in journal order, taken from the customer's total rows. With
// includiSoloFattureAperte off, paid invoices are included too.
QStringList StampaEstratti::GetEstrattiJson_Invoices(const QString& customer) const
{
    QStringList result;
    if (customer.isEmpty())
        return result;
    const QString totale = tipo(JournalInvoices::InvoiceTotal);
    // Whether a limit was entered is kept apart from its value, since toInt gives 0 for an empty
    // text as well.
    const bool giorniDati = !parametri.csGiorniFattureScadute.isEmpty();
    const int giorni = parametri.csGiorniFattureScadute.toInt();
    for (const auto& r : journal.rows.listaRighe) {
        if (r->CampoDatiGetString(IC::CD_REFCOUNTERPARTY) != customer
            || r->CampoDatiGetString(IC::CD_OBJECTTYPE) != totale)
            continue;
        if (parametri.includiSoloFattureAperte) {
            if (r->CampoDatiGetString(IC::CD_STATUS)
                == QLatin1String(ClientiFornitoriGiornale::INVOICE_PAID_NUMBER))
                continue;
            // The overdue filter is nested in the open filter: set without
            // includiSoloFattureAperte, it removes no invoice here.
            if (parametri.includiSoloFattureScadute) {
                const int scaduti = r->CampoDatiGetString(IC::CD_INVOICEDAYSPASTDUE).toInt();
                // With a limit of 30, an invoice 29 days late is left out and one 30 days late
                // stays. Without a limit one day is enough. An empty day count reads as 0 and is
                // left out.
                if (scaduti <= 0 || (giorniDati && scaduti < giorni))
                    continue;
            }
        }
        result.append(r->CampoDatiGetString(IC::CD_REFINVOICE));
    }
    return result;
}

// Number and type come from the caller because an opening has no invoice number of its own. With
// `invoice` false the due date and reminder keys are absent from the object, not just empty.
QJsonObject StampaEstratti::item(
    const TipoRiga& row, const QString& number, const QString& type, bool invoice) const
{
    QJsonObject o;
    o.insert(QStringLiteral("number"), number);
    o.insert(QStringLiteral("item_type"), type);
    o.insert(QStringLiteral("date"), row.CampoDatiGetString(IC::CD_DATE));
    o.insert(QStringLiteral("currency"), row.CampoDatiGetString(IC::CD_CURRENCY));
    o.insert(QStringLiteral("debit"), row.CampoDatiGetString(IC::CD_DEBITCURRENCY));
    o.insert(QStringLiteral("credit"), row.CampoDatiGetString(IC::CD_CREDITCURRENCY));
    o.insert(QStringLiteral("balance"), row.CampoDatiGetString(IC::CD_BALANCECURRENCY));
    o.insert(QStringLiteral("status"), row.CampoDatiGetString(IC::CD_STATUS));
    if (invoice) {
        o.insert(QStringLiteral("due_days"), row.CampoDatiGetString(IC::CD_INVOICEDAYSPASTDUE));
        o.insert(QStringLiteral("due_date"), row.CampoDatiGetString(IC::CD_INVOICEDUEDATE));
        o.insert(QStringLiteral("due_period"), row.CampoDatiGetString(IC::CD_INVOICEDUEPERIOD));
        o.insert(
            QStringLiteral("last_reminder"), row.CampoDatiGetString(IC::CD_INVOICELASTREMINDER));
        o.insert(QStringLiteral("last_reminder_date"),
            row.CampoDatiGetString(IC::CD_INVOICELASTREMINDERDATE));
        o.insert(QStringLiteral("payment_date"), row.CampoDatiGetString(IC::CD_INVOICEPAYMENTDATE));
        o.insert(
            QStringLiteral("expected_date"), row.CampoDatiGetString(IC::CD_INVOICEEXPECTEDDATE));
    }
    return o;
}

// Warnings are appended here and cleared by a load, so a second call without a load in between
// repeats them.
QJsonArray StampaEstratti::GetEstrattiJson()
{
    QJsonArray result;
    const QStringList clienti = journal.GetMapCustomers();
    const QSet<QString> aperture = journal.GetMapOpenings();
    const QString apertura = QLatin1String(ClientiFornitoriGiornale::INVOICE_OPENBALANCE);
    const QString transazione = tipo(JournalInvoices::Transaction);
    const CArrotonda& arrotonda = journal.rounding;

    for (const QString& cliente : clienti) {
        // Having an opening and printing it are kept apart, because the balance check further down
        // also needs the opening that was not printed.
        const bool haApertura = aperture.contains(cliente);
        const bool conApertura = parametri.includiAperture && haApertura;
        const QStringList fatture = GetEstrattiJson_Invoices(cliente);
        if (fatture.isEmpty() && !conApertura)
            continue;

        QJsonObject estratto;
        QJsonObject info;
        // A date that is not exactly 8 characters long is not converted, and the statement gets an
        // empty date.
        info.insert(QStringLiteral("date"),
            parametri.csDataEstratto.size() == 8 ? CDate::ToIsoDate(parametri.csDataEstratto)
                                                 : QString());
        info.insert(QStringLiteral("decimals_amounts"), arrotonda.decimals());
        info.insert(QStringLiteral("description"), QString());
        info.insert(QStringLiteral("locale"), journal.GetLanguage());
        info.insert(QStringLiteral("number"), QString());
        info.insert(QStringLiteral("type"), QStringLiteral("statement"));
        estratto.insert(QStringLiteral("document_info"), info);
        estratto.insert(QStringLiteral("billing_info"), journal.GetInfoBilling(cliente, QString()));
        estratto.insert(
            QStringLiteral("customer_info"), journal.GetInfoCustomer(cliente, QString()));
        estratto.insert(
            QStringLiteral("shipping_info"), journal.GetInfoShipping(cliente, QString()));
        estratto.insert(QStringLiteral("supplier_info"), journal.GetInfoSupplier());

        QString dare;
        QString avere;
        QString saldo;
        // Called just for rows whose item has been appended, so the total line agrees with the
        // items above it.
        const auto somma = [&](const TipoRiga& r) {
            dare = CStringNumero::ImportoAddiziona(
                dare, r.CampoDatiGetString(IC::CD_DEBITCURRENCY), arrotonda);
            avere = CStringNumero::ImportoAddiziona(
                avere, r.CampoDatiGetString(IC::CD_CREDITCURRENCY), arrotonda);
            saldo = CStringNumero::ImportoAddiziona(
                saldo, r.CampoDatiGetString(IC::CD_BALANCECURRENCY), arrotonda);
        };
        const auto riga = [this](int index) -> const TipoRiga* { return journal.rows.at(index); };

        QJsonArray items;
        // The opening is stored as a transaction row with the open balance marker in place of an
        // invoice number. It is searched for even when it is not printed, for the balance check.
        const int rigaApertura = journal.GetRow(cliente, apertura, transazione, QString());
        if (conApertura && riga(rigaApertura)) {
            items.append(item(*riga(rigaApertura), QString(), QStringLiteral("opening"), false));
            somma(*riga(rigaApertura));
        }
        const QString totale = tipo(JournalInvoices::InvoiceTotal);
        for (const QString& fattura : fatture) {
            const TipoRiga* r = riga(journal.GetRow(cliente, fattura, totale, QString()));
            // A number without a total row adds neither an item nor an amount.
            if (!r)
                continue;
            items.append(item(*r, fattura, r->CampoDatiGetString(IC::CD_OBJECTTYPE), true));
            somma(*r);
        }
        // The total carries the same keys as an opening item, with those that have no meaning for
        // a sum left empty.
        QJsonObject totali;
        totali.insert(QStringLiteral("balance"), saldo);
        totali.insert(QStringLiteral("credit"), avere);
        totali.insert(QStringLiteral("debit"), dare);
        totali.insert(QStringLiteral("currency"), QString());
        totali.insert(QStringLiteral("date"), QString());
        totali.insert(QStringLiteral("number"), QString());
        totali.insert(QStringLiteral("status"), QString());
        totali.insert(QStringLiteral("item_type"), QStringLiteral("total"));
        items.append(totali);
        estratto.insert(QStringLiteral("items"), items);

        // A statement limited to overdue invoices may hold just part of the account, so its sum
        // could not be expected to match the account's balance.
        if (!parametri.includiSoloFattureScadute) {
            QString atteso = saldo;
            // A settled opening keeps its rows under the marker, cancelled:
            // only a live one is part of the account's balance.
            if (haApertura && !conApertura && riga(rigaApertura)) {
                // For example, invoices of 300.00 and an unprinted opening of 50.00 give an
                // expected balance of 350.00, while the printed total stays at 300.00.
                atteso = CStringNumero::ImportoAddiziona(atteso,
                    riga(rigaApertura)->CampoDatiGetString(IC::CD_BALANCECURRENCY), arrotonda);
            }
            const TipoRiga* conto = riga(
                journal.GetRow(cliente, QString(), tipo(JournalInvoices::Counterparty), QString()));
            const QString saldoConto
                = conto ? conto->CampoDatiGetString(IC::CD_BALANCECURRENCY) : QString();
            // The amounts are compared as text, so both sides must be written with the same
            // decimals. If the customer has no account row, an empty text is used and a non-empty
            // sum raises the warning.
            if (atteso != saldoConto) {
                messaggi.append(
                    TipoMessaggio(ClientiFornitoriMsg(
                                      ClientiFornitoriMsg::wrnSaldoEstrattoDiversoSaldoCliente, -1)
                                      .addArg(atteso)
                                      .addArg(saldoConto),
                        QString(), journal.document, nullptr, -1, 0));
            }
        }

        // The balance filters come after the check, so a statement that is dropped here can still
        // have left a warning.
        const CDecimal saldoDecimale(saldo);
        const CDecimal minimo(parametri.csImportoMinimoSaldo);
        // A minimum of zero switches this filter off. With a minimum of 20, a balance of 19.95 is
        // dropped and 20.00 stays; negative balances are dropped too.
        if (parametri.escludiSaldiInferiori && !minimo.IsZero() && saldoDecimale < minimo)
            continue;
        if (parametri.escludiSaldiZero && saldoDecimale.IsZero())
            continue;
        result.append(estratto);
    }
    return result;
}

bool StampaEstratti::Errori() const
{
    // Warnings count as well: one statement whose balance differs is enough to return true.
    return !messaggi.isEmpty() || journal.Errori();
}

QList<TipoMessaggio> StampaEstratti::GetErrori() const
{
    return messaggi + journal.GetErrori();
}
