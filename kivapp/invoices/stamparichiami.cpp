/*
 * Prepares payment reminders: it proposes reminder rows, records the selected ones as transactions
 * and builds the JSON of the letters. CreaRigaListRichiami fills the list in the parameter record,
 * from overdue invoices or from reminders already recorded on a given date. That list is the
 * shared state: recording copies its selected rows, and the JSON methods read the selected
 * invoices from it. LoadJournalInvoices must run before the JSON methods, since it supplies the
 * invoice rows and the base-currency sums. While the JSON is built, `contiJson` receives one key
 * per letter, in the order of the returned array.
 */
#include "kivapp/invoices/stamparichiami.h"

#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/datibaseconta.h"
#include "kivapp/contbase/journal/clientifornitori.h"
#include "kivapp/contbase/journal/clientifornitorigiornale.h"
#include "kivapp/contbase/journal/journalbaseselection.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/contbase/parametri/clienti_parametri.h"
#include "kivapp/contbase/texts/contatext.h"
#include "kivapp/invoices/clientifornitorimsg.h"
#include "kivapp/invoices/invoicecolumns.h"
#include "kivapp/invoices/richiami.h"
#include "kivapp/invoices/stampeclienti_parametri.h"
#include "system/cdate.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"
#include "system/langmodule.h"
#include "system/textdef.h"

#include <QDate>
#include <QJsonObject>
#include <QMap>
#include <QSet>

namespace {

using IC = InvoiceColumns;
using JT = JournalTransactions;

// The highest reminder number. Once it is reached, further reminders for the same invoice keep the
// number 3.
constexpr int maxRichiamo = 3;
constexpr int ncdMoltiplicatore = 1013;
// The ledger fields a reminder row carries for the wizard; a transaction
// never does.
constexpr int campiGiornale[] = { JT::JAccount, JT::JAccountDescription, JT::JBalance,
    JT::JInvoiceIssueDate, JT::JInvoiceDaysPastDue, JT::JInvoiceDueDate, JT::JInvoiceLastReminder,
    JT::JInvoiceLastReminderDate };

QString tipo(JournalInvoices::RowType type)
{
    return JournalInvoices::RowTypeToString(type);
}

QDate giorno(const QString& data)
{
    return CDate::ToQDate(data);
}

// The undo entry of the recorded reminders names its own action.
class ReminderUndoText : public TextDef
{
public:
    ReminderUndoText()
        : TextDef("StampaRichiami", -1)
    {
        // The macro just marks the text for translation; the string stored here is the English
        // one.
        setRow("UNDO_CREAREGRICHIAMI",
            QT_TRANSLATE_NOOP("StampaRichiami", "Payment reminder transactions"));
    }
};

} // namespace

// contBase may be null. The journal then gets no document, and the methods that need contBase
// check it and return early.
StampaRichiami::StampaRichiami(ContBase* contBase, StampaRichiami_Parametri& parametri)
    : contBase(contBase)
    , parametri(parametri)
    , journal(contBase ? contBase->GetCartella() : nullptr)
{
}

// The journal's reference date counts only if it can be read as a date; otherwise today is used.
// Reminder deadlines and the date of the letters by customer both depend on it.
QString StampaRichiami::DataRiferimento() const
{
    const QString riferimento = journal.referenceDate;
    if (!riferimento.isEmpty() && giorno(riferimento).isValid())
        return riferimento;
    return CDate::DataOggi();
}

QString StampaRichiami::ParolaRichiamo() const
{
    // The macro returns the word unchanged, and the translation happens in the call to translate.
    // The context name must be the same in both places, or the translated word is not found.
    static const char* const parola = QT_TRANSLATE_NOOP("StampaRichiami", "reminder");
    KivCartella* cartella = contBase ? contBase->GetCartella() : nullptr;
    const LangModule* lingua = cartella ? cartella->LangCurrent() : nullptr;
    // Without a document or a current language the English word is used.
    return lingua ? lingua->translate("StampaRichiami", parola, nullptr)
                  : QString::fromLatin1(parola);
}

// --- reminder rows ---------------------------------------------------------

bool StampaRichiami::CreaRigaListRichiami()
{
    // The list is emptied before anything can fail, so rows of an earlier run do not survive a
    // failed call.
    parametri.rigaListRichiami.clear();
    if (!contBase)
        return false;
    // This is a copy, so the filters set below do not change the settings stored with the
    // accounting.
    ClientiFornitori_Parametri impostazioni = contBase->datiBaseConta.Clienti;
    impostazioni.filtraSingoloConto = parametri.filtraSingoloCliente;
    impostazioni.csSingoloConto = parametri.csSingoloCliente;
    impostazioni.filtraSingoloDocumento = false;
    impostazioni.csSingoloDocumento.clear();
    ClientiFornitori registro(contBase, impostazioni);
    // Both ledgers must use the same reference date, or the days past due here would not agree
    // with those in the journal.
    registro.journal.referenceDate = journal.referenceDate;
    KDTabDati* aperte = registro.GetTabOpenInvoices(true, true);
    // Having nothing to list is a success with an empty list. False is returned just for a missing
    // contBase.
    if (!aperte || !contBase->IsDoppia())
        return true;
    const RigaList* righeAperte = aperte->GetRigheMap(KDTabDati::ListaBase);

    if (parametri.creaNuoviMovRichiami) {
        for (const auto& riga : righeAperte->listaRighe) {
            // Rows of other total levels are skipped here, and the search for recorded reminders
            // below uses the same level.
            if (ClientiFornitori::GetLivelloTotale(*riga) == 2)
                CreaRigaListRichiami_AggiungiRighe(*riga);
        }
        return true;
    }

    const QString codice = Richiami::CodiceRichiamo();
    RigaList registrati = registro.journal.GetTransactions(impostazioni, false);
    for (const auto& riga : registrati.listaRighe) {
        // The row's own date has priority, and the journal date fills in when it is empty.
        QString data = riga->CampoDatiGetString(Date);
        if (data.isEmpty())
            data = riga->CampoDatiGetString(JT::JDate);
        const QString fattura = riga->CampoDatiGetString(DocInvoice);
        const QString conto = riga->CampoDatiGetString(JT::JAccount);
        // The type is compared by its beginning, because the reminder number follows the code:
        // numbers 1, 2 and 3 all match. The date must be equal as text, and a row without an
        // invoice cannot be assigned to a letter.
        if (data != parametri.csDataMovRichiamiEsistenti
            || !riga->CampoDatiGetString(DocType).startsWith(codice) || fattura.isEmpty())
            continue;
        if (parametri.filtraSingoloCliente && conto != parametri.csSingoloCliente)
            continue;
        // The balance, due date and last reminder fields are taken from the open row with the same
        // account and invoice. The first match is enough. If there is none, the reminder is still
        // listed, with the values it already has.
        for (const auto& aperta : righeAperte->listaRighe) {
            if (ClientiFornitori::GetLivelloTotale(*aperta) != 2
                || aperta->CampoDatiGetString(DocInvoice) != fattura
                || aperta->CampoDatiGetString(JT::JAccount) != conto)
                continue;
            for (const int campo : { JT::JBalance, JT::JInvoiceIssueDate, JT::JInvoiceDaysPastDue,
                     JT::JInvoiceDueDate, JT::JInvoiceLastReminder, JT::JInvoiceLastReminderDate })
                riga->CampoDatiSet(campo, aperta->CampoDatiGetString(campo));
            break;
        }
        CreaRigaListRichiami_AggiungiRighe(*riga);
    }
    return true;
}

void StampaRichiami::CreaRigaListRichiami_AggiungiRighe(const TipoRiga& riga)
{
    if (contBase && contBase->IsDoppia())
        CreaRigaListRichiami_AggiungiRighe_Doppia(riga);
    else
        CreaRigaListRichiami_AggiungiRighe_Semplice(riga);
}

// Adds nothing: when IsDoppia is false no reminder rows are proposed.
void StampaRichiami::CreaRigaListRichiami_AggiungiRighe_Semplice(const TipoRiga&) { }

// Builds one row of the list from an open invoice or a recorded reminder. Account and invoice are
// both required, because the JSON methods later use the pair to find the invoice in the journal.
void StampaRichiami::CreaRigaListRichiami_AggiungiRighe_Doppia(const TipoRiga& riga)
{
    const QString conto = riga.CampoDatiGetString(JT::JAccount);
    const QString fattura = riga.CampoDatiGetString(DocInvoice);
    if (conto.isEmpty() || fattura.isEmpty())
        return;
    TipoRiga nuova;
    if (parametri.creaNuoviMovRichiami) {
        const int numero = CreaRigaListRichiami_GetNuovoNumeroRichiamo(riga);
        // A result below 1 means that no reminder is due, so the invoice does not appear in the
        // list.
        if (numero < 1)
            return;
        // A date given by the user takes precedence over the computed one.
        const QString data = parametri.csDataNuoviMovRichiami.isEmpty()
            ? GetDataNuovoRichiamo()
            : parametri.csDataNuoviMovRichiami;
        nuova.CampoDatiSet(Date, data);
        // Reminder number 2 gives the reminder code followed by ".2" as type and "2. reminder" as
        // description, the word in the document's language. CreaRigaListRichiami finds the row
        // again by the start of this type.
        nuova.CampoDatiSet(
            DocType, Richiami::CodiceRichiamo() + QLatin1Char('.') + QString::number(numero));
        nuova.CampoDatiSet(
            Description, QString::number(numero) + QStringLiteral(". ") + ParolaRichiamo());
    } else {
        const QString registrato = riga.CampoDatiGetString(DocType);
        // A recorded reminder keeps its type and thereby its number; it is not counted up again.
        if (!registrato.startsWith(Richiami::CodiceRichiamo()))
            return;
        nuova.CampoDatiSet(Date, parametri.csDataMovRichiamiEsistenti);
        nuova.CampoDatiSet(DocType, registrato);
    }
    nuova.CampoDatiSet(DocInvoice, fattura);

    if (contBase->datiBaseConta.ConMultidivisa) {
        const QString valuta = riga.CampoDatiGetString(JT::JAccountCurrency);
        nuova.CampoDatiSet(ExchangeCurrency, valuta);
        TipoRiga cambio;
        // The multiplier is filled in just when an exchange rate row is found for the currency.
        // Otherwise the field stays unset and the row is added all the same.
        if (contBase->Cambio_Storico_TrovaRiga(valuta, QString(), cambio))
            nuova.CampoDatiSet(ExchangeMultiplier, cambio.CampoDatiGetString(ncdMoltiplicatore));
    }

    // The first character decides the field: ".P1" goes to Cc1 as "P1", a comma leads to Cc2 and a
    // semicolon to Cc3, while "1100" is kept whole as the debit account. Reading position 0 relies
    // on the check for an empty account above.
    const QChar primo = conto.at(0);
    if (primo == QLatin1Char('.'))
        nuova.CampoDatiSet(Cc1, conto.mid(1));
    else if (primo == QLatin1Char(','))
        nuova.CampoDatiSet(Cc2, conto.mid(1));
    else if (primo == QLatin1Char(';'))
        nuova.CampoDatiSet(Cc3, conto.mid(1));
    else
        nuova.CampoDatiSet(AccountDebit, conto);

    // Rows start out selected. Recording and the letters accept just the value "1", so clearing
    // the field takes a row out of both.
    nuova.CampoDatiSet(Selezionato, QStringLiteral("1"));
    // The account is copied here with its prefix, unlike in the cost centre fields above. The
    // journal is searched with this full form.
    for (const int campo : campiGiornale)
        nuova.CampoDatiSet(campo, riga.CampoDatiGetString(campo));
    parametri.rigaListRichiami.AddRiga(nuova, true);
}

// Returns the number of the reminder that is due, from 1 to 3, or -1 if none is. The invoice must
// have a positive balance, be past due and have used up the waiting time of its current stage.
int StampaRichiami::CreaRigaListRichiami_GetNuovoNumeroRichiamo(const TipoRiga& riga) const
{
    if (!contBase)
        return -1;
    if (riga.CampoDatiGetString(JT::JInvoiceStatus)
        == QLatin1String(ClientiFornitoriGiornale::INVOICE_OPENBALANCE))
        return -1;
    // The balance is tested in the account's currency. Settled invoices and credits in the
    // customer's favour get no reminder.
    if (!(CStringNumero::ConvToDecimal(riga.CampoDatiGetString(JT::JBalanceAccountCurrency))
            > CDecimal()))
        return -1;
    if (CStringNumero::ConvToi(riga.CampoDatiGetString(JT::JInvoiceDaysPastDue)) <= 0)
        return -1;
    const ClientiFornitori_Parametri& termini = contBase->datiBaseConta.Clienti;
    const int ultimo = CStringNumero::ConvToi(riga.CampoDatiGetString(JT::JInvoiceLastReminder));
    QString partenza;
    int giorni = 0;
    // The first waiting time runs from the due date, later ones from the date of the last
    // reminder. After reminder 1 the second term applies, after 2 or more the third.
    if (ultimo <= 0) {
        partenza = riga.CampoDatiGetString(JT::JInvoiceDueDate);
        giorni = termini.csPrimoTermineRichiamoInGiorni;
    } else {
        partenza = riga.CampoDatiGetString(JT::JInvoiceLastReminderDate);
        giorni = ultimo == 1 ? termini.csSecondoTermineRichiamoInGiorni
                             : termini.csTerzoTermineRichiamoInGiorni;
    }
    // Without a starting date no deadline can be worked out, so no reminder is proposed.
    if (partenza.isEmpty())
        return -1;
    const QDate dovuto = giorno(partenza).addDays(giorni);
    const QDate riferimento = giorno(DataRiferimento());
    // The deadline itself does not count yet. With a due date of 1 March and a term of 10 days the
    // deadline is 11 March, and a reminder is proposed from 12 March on.
    if (!dovuto.isValid() || !riferimento.isValid() || dovuto.daysTo(riferimento) <= 0)
        return -1;
    // No earlier reminder gives 1, a last reminder 2 gives 3, and a last reminder 3 gives 3 again.
    return qMin(ultimo + 1, maxRichiamo);
}

QString StampaRichiami::GetDataNuovoRichiamo() const
{
    return Richiami::DataNuovoRichiamo(contBase);
}

QString StampaRichiami::GetDataUltimoRichiamo() const
{
    if (!contBase || !contBase->tabMov)
        return QString();
    const QString codice = Richiami::CodiceRichiamo();
    QString ultima;
    for (const auto& riga : contBase->tabMov->GetRigheMap(KDTabDati::ListaBase)->listaRighe) {
        if (!riga->CampoDatiGetString(DocType).startsWith(codice))
            continue;
        const QString data = riga->CampoDatiGetString(Date);
        // Dates are compared as text, which relies on a format whose text order is the order in
        // time. An empty date does not replace one already found.
        if (ultima.isEmpty() || data > ultima)
            ultima = data;
    }
    return ultima;
}

// Works just for newly proposed reminders. In the other mode the list holds reminders that are
// already recorded, and storing them again would duplicate them.
bool StampaRichiami::AggiungiRegistrazioniRichiami(
    const std::function<bool(const TipoRiga&)>& filtro)
{
    if (!parametri.creaNuoviMovRichiami || !contBase)
        return false;
    if (contBase->IsDoppia())
        return AggiungiRegistrazioniRichiami_Doppia(filtro);
    return AggiungiRegistrazioniRichiami_Semplice();
}

bool StampaRichiami::AggiungiRegistrazioniRichiami_Semplice()
{
    return false;
}

bool StampaRichiami::AggiungiRegistrazioniRichiami_Doppia(
    const std::function<bool(const TipoRiga&)>& filtro)
{
    if (parametri.rigaListRichiami.count() == 0 || !contBase || !contBase->IsDoppia())
        return false;
    RigaList scelte;
    for (const auto& riga : parametri.rigaListRichiami.listaRighe) {
        if (riga->CampoDatiGetString(Selezionato) != QLatin1String("1"))
            continue;
        // An empty function means no further filter. A given one can just narrow the selection, as
        // it is not asked about unselected rows.
        if (filtro && !filtro(*riga))
            continue;
        // The fields are cleared on a copy because the row in the list still needs its account and
        // its selection when the letters are built.
        TipoRiga copia(*riga);
        copia.CampoDatiVuota(Selezionato);
        for (const int campo : campiGiornale)
            copia.CampoDatiVuota(campo);
        scelte.AddRiga(copia, true);
    }
    return Richiami::RegistraRighe(contBase, scelte, ReminderUndoText());
}

// --- JSON --------------------------------------------------------------------

KDTabDati* StampaRichiami::LoadJournalInvoices()
{
    // Messages and base-currency sums belong to one load. Without the reset the sums of the
    // previous load would be added to the new ones.
    messaggi.clear();
    saldiBase.clear();
    journal.ContBase_LoadCustomers(
        parametri.filtraSingoloCliente ? parametri.csSingoloCliente : QString(), QString());
    // The base-currency sums are read just when the journal is multi-currency, so the second
    // ledger run is spared otherwise.
    if (contBase && journal.multiCurrency) {
        ClientiFornitori_Parametri impostazioni = contBase->datiBaseConta.Clienti;
        // The ledger is not limited to the single customer, so saldiBase can also hold invoices
        // that no letter uses.
        impostazioni.filtraSingoloConto = false;
        impostazioni.filtraSingoloDocumento = false;
        ClientiFornitori registro(contBase, impostazioni);
        registro.journal.referenceDate = journal.referenceDate;
        if (registro.EseguiGiornale()) {
            // Debit and credit summed over the same rows as the balance, so
            // that an invoice's base figures always make its balance.
            const CArrotonda& arrotonda = journal.rounding;
            const RigaList righe = registro.journal.GetTransactions(impostazioni, false);
            for (const auto& riga : righe.listaRighe) {
                const QString conto = riga->CampoDatiGetString(JT::JAccount);
                const QString fattura = riga->CampoDatiGetString(DocInvoice);
                // Without an account or an invoice there is no key under which the amounts could
                // be found again.
                if (conto.isEmpty() || fattura.isEmpty())
                    continue;
                // The first row of an invoice creates its entry with empty amounts, and later rows
                // add to it. Since the account is part of the key, two customers with the same
                // invoice number stay separate.
                ImportiBase& importi
                    = saldiBase[JournalBaseSelection::GetInvoiceKey(conto, fattura)];
                importi.dare = CStringNumero::ImportoAddiziona(
                    importi.dare, riga->CampoDatiGetString(JT::JDebitAmount), arrotonda);
                importi.avere = CStringNumero::ImportoAddiziona(
                    importi.avere, riga->CampoDatiGetString(JT::JCreditAmount), arrotonda);
            }
            // The balance is formed once all rows are in: debits of 500.00 and credits of 200.00
            // give 300.00.
            for (ImportiBase& importi : saldiBase)
                importi.saldo
                    = CStringNumero::ImportoSottrae(importi.dare, importi.avere, arrotonda);
        }
    }
    return journal.GetTabDati();
}

// Grouping other than PerCliente leads to one letter per selected row. ChiaveRiga makes the same
// distinction, and the two must stay in step.
QJsonArray StampaRichiami::GetRichiamiJson()
{
    if (parametri.raggruppamentoRichiami == StampaRichiami_Parametri::PerCliente)
        return GetRichiamiJson_ByCustomer();
    return GetRichiamiJson_ByInvoice();
}

// Returns the invoices for one customer's letter: those selected in the list, plus paid or open
// ones if the parameters ask for them.
QStringList StampaRichiami::GetRichiamiJson_Invoices(const QString& account) const
{
    if (account.isEmpty())
        return QStringList();
    QSet<QString> scelte;
    for (const auto& riga : parametri.rigaListRichiami.listaRighe) {
        const QString fattura = riga->CampoDatiGetString(DocInvoice);
        if (riga->CampoDatiGetString(JT::JAccount) == account && !fattura.isEmpty()
            && riga->CampoDatiGetString(Selezionato) == QLatin1String("1"))
            scelte.insert(fattura);
    }
    const QString totale = tipo(JournalInvoices::InvoiceTotal);
    // The map sorts by date and then by invoice number, both as text, so on the same date "10"
    // comes before "9". An invoice that occurs twice with the same date is kept once.
    QMap<QString, QString> ordinate;
    for (const auto& riga : journal.rows.listaRighe) {
        if (riga->CampoDatiGetString(IC::CD_REFCOUNTERPARTY) != account
            || riga->CampoDatiGetString(IC::CD_OBJECTTYPE) != totale)
            continue;
        const QString fattura = riga->CampoDatiGetString(IC::CD_REFINVOICE);
        // The status is read from the row that GetRow finds, because the letter is later built
        // from that same lookup.
        const TipoRiga* totaleFattura
            = journal.rows.at(journal.GetRow(account, fattura, totale, {}));
        if (!totaleFattura)
            continue;
        const QString stato = totaleFattura->CampoDatiGetString(IC::CD_STATUS);
        // A selected invoice is included whatever its status. The other two conditions add
        // unselected ones, where an empty status counts as open.
        if (scelte.contains(fattura)
            || (parametri.includiFatturePagate
                && stato == QLatin1String(ClientiFornitoriGiornale::INVOICE_PAID_NUMBER))
            || (parametri.includiFattureAperte && stato.isEmpty()))
            ordinate.insert(riga->CampoDatiGetString(IC::CD_DATE) + fattura, fattura);
    }
    return ordinate.values();
}

// Builds the part common to both kinds of letter. The date is inserted as given, and the caller
// still has to add the items.
QJsonObject StampaRichiami::documento(const QString& conto, const QString& data)
{
    QJsonObject info;
    info.insert(QStringLiteral("date"), data);
    info.insert(QStringLiteral("decimals_amounts"), journal.rounding.decimals());
    info.insert(QStringLiteral("description"), QString());
    info.insert(QStringLiteral("locale"), journal.GetLanguage());
    info.insert(QStringLiteral("number"), QString());
    info.insert(QStringLiteral("type"), QStringLiteral("reminder"));
    QJsonObject richiamo;
    richiamo.insert(QStringLiteral("document_info"), info);
    richiamo.insert(QStringLiteral("billing_info"), journal.GetInfoBilling(conto, QString()));
    richiamo.insert(QStringLiteral("customer_info"), journal.GetInfoCustomer(conto, QString()));
    richiamo.insert(QStringLiteral("shipping_info"), journal.GetInfoShipping(conto, QString()));
    richiamo.insert(QStringLiteral("supplier_info"), journal.GetInfoSupplier());
    return richiamo;
}

// The base-currency keys of every item are empty. The item's amounts in
// base currency (its own when in base currency, otherwise the debit, credit
// and open balance the customers' ledger keeps in base currency) are added
// to `base`, for a total of items in different currencies.
QJsonObject StampaRichiami::voce(
    const TipoRiga& riga, const QString& numero, const QString& tipoVoce, SommeBase& base) const
{
    const QString valuta = riga.CampoDatiGetString(IC::CD_CURRENCY);
    const QString dare = riga.CampoDatiGetString(IC::CD_DEBITCURRENCY);
    const QString avere = riga.CampoDatiGetString(IC::CD_CREDITCURRENCY);
    const QString saldo = riga.CampoDatiGetString(IC::CD_BALANCECURRENCY);
    QJsonObject o;
    o.insert(QStringLiteral("item_type"), tipoVoce);
    o.insert(QStringLiteral("number"), numero);
    o.insert(QStringLiteral("date"), riga.CampoDatiGetString(IC::CD_DATE));
    o.insert(QStringLiteral("currency"), valuta);
    o.insert(QStringLiteral("debit"), dare);
    o.insert(QStringLiteral("credit"), avere);
    o.insert(QStringLiteral("balance"), saldo);
    for (const char* chiave :
        { "base_currency", "debit_base_currency", "credit_base_currency", "balance_base_currency" })
        o.insert(QLatin1String(chiave), QString());
    if (journal.multiCurrency) {
        const CArrotonda& arrotonda = journal.rounding;
        // An item without a currency is taken to be in base currency, so its own amounts can be
        // added directly.
        if (valuta.isEmpty() || valuta == journal.baseCurrency) {
            // The base currency is inserted, not the item's own text. An empty currency and the
            // explicit base currency thus count as one, and such a mix does not look like two
            // currencies to totale.
            base.valute.insert(journal.baseCurrency);
            base.dare = CStringNumero::ImportoAddiziona(base.dare, dare, arrotonda);
            base.avere = CStringNumero::ImportoAddiziona(base.avere, avere, arrotonda);
            base.saldo = CStringNumero::ImportoAddiziona(base.saldo, saldo, arrotonda);
        } else {
            base.valute.insert(valuta);
            const QString conto = riga.CampoDatiGetString(IC::CD_REFCOUNTERPARTY);
            const QString fattura = riga.CampoDatiGetString(IC::CD_REFINVOICE);
            // An invoice missing from the sums yields empty amounts and is not added to the map.
            // For example, a base-currency item of 100.00 and a foreign one kept in the ledger at
            // 90.00 bring the base balance to 190.00.
            const ImportiBase importi
                = saldiBase.value(JournalBaseSelection::GetInvoiceKey(conto, fattura));
            base.dare = CStringNumero::ImportoAddiziona(base.dare, importi.dare, arrotonda);
            base.avere = CStringNumero::ImportoAddiziona(base.avere, importi.avere, arrotonda);
            base.saldo = CStringNumero::ImportoAddiziona(base.saldo, importi.saldo, arrotonda);
        }
    }
    QString stato = riga.CampoDatiGetString(IC::CD_STATUS);
    const QString ultimo = riga.CampoDatiGetString(IC::CD_INVOICELASTREMINDER);
    // The row's own status has priority. Only without one does the last reminder show, for example
    // as "2. reminder".
    if (stato.isEmpty() && !ultimo.isEmpty())
        stato = ultimo + QStringLiteral(". ") + ParolaRichiamo();
    o.insert(QStringLiteral("status"), stato);
    return o;
}

// The keys are the same as those voce writes, so a reader of the items can treat the total line
// like the others. A key added in one method belongs in the other too.
QJsonObject StampaRichiami::voceTotale(
    const QString& dare, const QString& avere, const QString& saldo, const QString& valuta)
{
    QJsonObject o;
    o.insert(QStringLiteral("item_type"), QStringLiteral("total"));
    o.insert(QStringLiteral("number"), QString());
    o.insert(QStringLiteral("date"), QString());
    o.insert(QStringLiteral("currency"), valuta);
    o.insert(QStringLiteral("debit"), dare);
    o.insert(QStringLiteral("credit"), avere);
    o.insert(QStringLiteral("balance"), saldo);
    for (const char* chiave :
        { "base_currency", "debit_base_currency", "credit_base_currency", "balance_base_currency" })
        o.insert(QLatin1String(chiave), QString());
    o.insert(QStringLiteral("status"), QString());
    return o;
}

// The sum of the items, without currency. Amounts of different currencies
// are never added together: the total of items in more than one currency
// is their sum in base currency.
QJsonObject StampaRichiami::totale(const QJsonArray& voci, const SommeBase& base) const
{
    // One single foreign currency is not converted: two items in that currency are summed in it,
    // and the total's currency stays empty. With a second currency the base sums are used and the
    // base currency is named.
    if (journal.multiCurrency && base.valute.size() > 1)
        return voceTotale(base.dare, base.avere, base.saldo, journal.baseCurrency);
    const CArrotonda& arrotonda = journal.rounding;
    QString dare, avere, saldo;
    // The amounts are read back from the finished items. They must be stored as strings there,
    // because toString gives an empty text for a JSON number.
    const auto somma = [&](QString& a, const QJsonObject& v, const char* chiave) {
        a = CStringNumero::ImportoAddiziona(
            a, v.value(QLatin1String(chiave)).toString(), arrotonda);
    };
    for (const QJsonValue& valore : voci) {
        const QJsonObject v = valore.toObject();
        somma(dare, v, "debit");
        somma(avere, v, "credit");
        somma(saldo, v, "balance");
    }
    return voceTotale(dare, avere, saldo, QString());
}

// One letter per customer, dated with the reference date and listing all invoices chosen for that
// customer. Both the invoice choice and the row lookups depend on the journal of the last load.
QJsonArray StampaRichiami::GetRichiamiJson_ByCustomer()
{
    QJsonArray risultato;
    if (!contBase)
        return risultato;
    const QStringList clienti = journal.GetMapCustomers();
    const QSet<QString> aperture = journal.GetMapOpenings();
    const QString apertura = QLatin1String(ClientiFornitoriGiornale::INVOICE_OPENBALANCE);
    const QString totaleFattura = tipo(JournalInvoices::InvoiceTotal);
    const QString oggi = DataRiferimento();
    // The keys are reset together with the result, since position n in one belongs to position n
    // in the other.
    contiJson.clear();
    for (const QString& cliente : clienti) {
        const bool conApertura = parametri.includiAperture && aperture.contains(cliente);
        const QStringList fatture = GetRichiamiJson_Invoices(cliente);
        // An opening alone does not lead to a letter: at least one invoice is needed.
        if (fatture.isEmpty())
            continue;
        QJsonObject richiamo = documento(cliente, oggi);
        QJsonArray voci;
        SommeBase base;
        if (conApertura) {
            const TipoRiga* r = journal.rows.at(
                journal.GetRow(cliente, apertura, tipo(JournalInvoices::Transaction), QString()));
            // The opening item goes in before the invoices and is added to the base sums as well,
            // so the total includes it.
            if (r)
                voci.append(voce(*r, QString(), QStringLiteral("opening"), base));
        }
        for (const QString& fattura : fatture) {
            const TipoRiga* r
                = journal.rows.at(journal.GetRow(cliente, fattura, totaleFattura, QString()));
            if (r)
                voci.append(voce(*r, fattura, r->CampoDatiGetString(IC::CD_OBJECTTYPE), base));
        }
        // The total is worked out before it is appended, so it does not count itself.
        voci.append(totale(voci, base));
        richiamo.insert(QStringLiteral("items"), voci);
        risultato.append(richiamo);
        contiJson.append(cliente);
    }
    // The warning is for a run without any letter. A single customer who is skipped leaves no
    // message.
    if (risultato.isEmpty()) {
        messaggi.append(
            TipoMessaggio(ClientiFornitoriMsg(ClientiFornitoriMsg::wrnNessunRichiamoCreato, -1),
                QString(), journal.document, nullptr, -1, 0));
    }
    return risultato;
}

// One letter per selected row, each with that row's own date. The order is that of the list, not
// sorted by date as in the letters by customer.
QJsonArray StampaRichiami::GetRichiamiJson_ByInvoice()
{
    QJsonArray risultato;
    if (!contBase)
        return risultato;
    const QString totaleFattura = tipo(JournalInvoices::InvoiceTotal);
    contiJson.clear();
    for (const auto& riga : parametri.rigaListRichiami.listaRighe) {
        const QString conto = riga->CampoDatiGetString(JT::JAccount);
        const QString fattura = riga->CampoDatiGetString(DocInvoice);
        if (conto.isEmpty() || fattura.isEmpty()
            || riga->CampoDatiGetString(Selezionato) != QLatin1String("1"))
            continue;
        const QString data = riga->CampoDatiGetString(Date);
        // A date that is not 8 characters long is not converted and leaves the letter's date
        // empty.
        QJsonObject richiamo
            = documento(conto, data.size() == 8 ? CDate::ToIsoDate(data) : QString());
        QJsonArray voci;
        SommeBase base;
        const TipoRiga* r
            = journal.rows.at(journal.GetRow(conto, fattura, totaleFattura, QString()));
        // If the journal has no total row for the invoice, the letter is still created, with
        // nothing but a total line of empty amounts.
        if (r)
            voci.append(voce(*r, fattura, r->CampoDatiGetString(IC::CD_OBJECTTYPE), base));
        voci.append(totale(voci, base));
        richiamo.insert(QStringLiteral("items"), voci);
        risultato.append(richiamo);
        // The key is built by ChiaveRiga, so a row of the list can later be matched to its letter
        // through the same method.
        contiJson.append(ChiaveRiga(*riga));
    }
    return risultato;
}

// Gives the key under which a row's letter stands in contiJson. By customer, all rows of an
// account share one key; by invoice, the invoice number is part of it. The control character in
// between keeps account "1" with invoice "23" apart from account "12" with invoice "3".
QString StampaRichiami::ChiaveRiga(const TipoRiga& riga) const
{
    const QString conto = riga.CampoDatiGetString(JT::JAccount);
    if (parametri.raggruppamentoRichiami == StampaRichiami_Parametri::PerCliente)
        return conto;
    return conto + QChar(0x1f) + riga.CampoDatiGetString(DocInvoice);
}

// Warnings count too, so a run by customer that produced no letter also returns true.
bool StampaRichiami::Errori() const
{
    return !messaggi.isEmpty() || journal.Errori();
}

QList<TipoMessaggio> StampaRichiami::GetErrori() const
{
    // This class's own messages come first, followed by those of the journal.
    return messaggi + journal.GetErrori();
}
