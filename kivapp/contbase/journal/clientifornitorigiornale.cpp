/*
 * Builds the journal of one side, customers or suppliers, and marks in it which invoices are open,
 * paid, cancelled or overdue. A run fetches the accounting's transactions into the member journal,
 * and then a fixed chain of steps writes side, status, settlements and dates into its rows and
 * appends reversal and carry-forward rows. The steps hand their results on mainly through row
 * fields, above all the side mark and the invoice status, so their order matters. GetTransactions
 * and the selection object then work on the finished rows.
 */
#include "kivapp/contbase/journal/clientifornitorigiornale.h"

#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/values/strucampichiavisort.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/journalbaseselection.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/contbase/parametri/clientifornitori_parametri.h"
#include "kivapp/contbase/texts/clientifornitoritext.h"
#include "kivapp/contbase/texts/contamsg.h"
#include "kivapp/contbase/texts/contatext.h"
#include "system/carrotonda.h"
#include "system/cdate.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"
#include "system/langmodule.h"

#include <algorithm>

#include <QDate>
#include <QList>
#include <QStringList>

#include <set>
#include <utility>
#include <vector>

namespace {

using JT = JournalTransactions;
using CFG = ClientiFornitoriGiornale;

QString field(const TipoRiga& riga, int ncd)
{
    return riga.CampoDatiGetString(ncd);
}

int operationType(const TipoRiga& riga)
{
    return field(riga, JT::JOperationType).toInt();
}

// Gives 0 for a row that SetCustomerSupplierRow has not marked, which matches neither side 1 nor
// side 2.
int sideOf(const TipoRiga& riga)
{
    return field(riga, JT::JInvoiceRowCustomerSupplier).toInt();
}

QString key(const QString& conto, const QString& fattura)
{
    return JournalBaseSelection::GetInvoiceKey(conto, fattura);
}

// An amount that adds up to nothing, whether written "" or "0.00".
bool isZero(const QString& importo)
{
    return importo.isEmpty() || CDecimal(importo).IsZero();
}

CArrotonda amountRounding(const ContBase* motore)
{
    if (motore && motore->GetCartella())
        return motore->GetCartella()->GetDatiBase().GetArrotondaImporto();
    return CArrotonda();
}

QString add(const QString& a, const QString& b, const CArrotonda& arrotonda)
{
    return CStringNumero::ImportoAddiziona(a, b, arrotonda);
}

// A catalogue text in the document's language; empty without a document.
QString documentText(const ContBase* motore, ClientiFornitoriText::TextId id)
{
    if (!motore || !motore->GetCartella())
        return QString();
    return ClientiFornitoriText(id, -1).translate(motore->GetCartella()->LangCurrent());
}

// The code of a document type entry: the part before its first ";".
QString docTypeCode(ContaText::TextId id)
{
    return QString(ContaText(id, -1)).section(QLatin1Char(';'), 0, 0);
}

bool docTypeMatches(const QString& tipo, const QString& codice)
{
    // The colon keeps longer codes apart: with the code "10", both "10" and "10:a" match, but
    // "101" does not.
    return tipo == codice || tipo.startsWith(codice + QLatin1Char(':'));
}

// The ageing band of invoices not yet due: an ordering prefix and the
// translated "Current".
QString currentBand(const ContBase* motore)
{
    QString corrente = QStringLiteral("Current");
    if (motore && motore->GetCartella() && motore->GetCartella()->LangCurrent())
        corrente = motore->GetCartella()->LangCurrent()->translate(
            "ClientiFornitoriGiornale", "Current", nullptr);
    // "4_" sorts behind the prefixes "0_" to "3_" that CompleteRows_AddDays gives to the overdue
    // bands. The tables cut the prefix off as two characters, so it has to keep that length.
    return QStringLiteral("4_") + corrente;
}

// Copies field by field, so a field added to JournalTransactions reaches the customer and supplier
// journal only when it is listed here. The interrupted mark goes along and keeps an incomplete
// journal recognisable.
void copyJournal(const JournalTransactions& da, JournalTransactions& a)
{
    a.lines = da.lines;
    a.columns = da.columns;
    a.budgetLines = da.budgetLines;
    a.accountRows = da.accountRows;
    a.categoryRows = da.categoryRows;
    a.accountIds = da.accountIds;
    a.accountInfo = da.accountInfo;
    a.groupInfo = da.groupInfo;
    a.categoryGroupInfo = da.categoryGroupInfo;
    a.yearInfo = da.yearInfo;
    a.maxSegmentLevel = da.maxSegmentLevel;
    a.param = da.param;
    a.SetInterrupted(da.IsInterrupted());
}

} // namespace

ClientiFornitoriGiornale::ClientiFornitoriGiornale(ContBase* engine)
    : contBase(engine)
{
}

int ClientiFornitoriGiornale::Side(const ClientiFornitori_Parametri& settings)
{
    // Any other settings record counts as customers.
    return settings.GetId() == QLatin1String("PARAMSUPPLIERS") ? 2 : 1;
}

int ClientiFornitoriGiornale::IsCustomerSupplierRow(const TipoRiga& row, bool& opening)
{
    // The opening flag is set whatever the side, so a row that belongs to no side can still report
    // an opening together with the result 0.
    opening = operationType(row) == JT::OPERATIONTYPE_OPENING;
    return sideOf(row);
}

bool ClientiFornitoriGiornale::Esegui(const ClientiFornitori_Parametri& settings, bool recalc)
{
    // The first call fetches a journal even without recalc, since there is nothing to complete
    // yet.
    if (recalc || !journal)
        Esegui_RunJournalCalc(settings);
    return EseguiNuovo_Completa(settings);
}

// The order is binding. The side mark comes first, because the later steps look for it. Opening
// rows get their status before SettlementToOpening searches for it, and settling by number goes
// ahead so that only invoices still unsettled are set against the opening. CompleteRows follows,
// so that the reversal and carry-forward rows appended before it receive dates and accounts too,
// and the balance check sums the rows as they finally stand.
bool ClientiFornitoriGiornale::EseguiNuovo_Completa(const ClientiFornitori_Parametri& settings)
{
    if (!journal)
        return true;
    int riga = -1;
    // The settings may name a single account in place of a group. This is found out anew in each
    // call, since both sides can be completed on the same object.
    groupIsAccount = !settings.csGruppo.isEmpty()
        && journal->accountRows.GetNrRiga(1011, settings.csGruppo, riga) && riga >= 0;
    SetCustomerSupplierRow(settings);
    FixOpeningBalances(settings);
    SettlementByInvoiceNumber(settings);
    SettlementToOpening(settings);
    UpdateLastReminderColumns(settings);
    CompleteRows(settings);
    CheckCustomerBalances(settings);
    return true;
}

bool ClientiFornitoriGiornale::EseguiNuovo()
{
    if (!contBase)
        return false;
    // Both sides share one journal, so its range has to cover the wider need. Previous years are
    // included if either side asks for them, and the larger number of years counts: 3 when
    // customers want 1 and suppliers 3. A side without a group has no say.
    const ClientiFornitori_Parametri& clienti = contBase->datiBaseConta.Clienti;
    const ClientiFornitori_Parametri& fornitori = contBase->datiBaseConta.Fornitori;
    JournalTransactionsParam parametri;
    if (!clienti.csGruppo.isEmpty())
        parametri = clienti.journalParam;
    if (!fornitori.csGruppo.isEmpty()) {
        parametri.includiAnnoPrecedente
            = parametri.includiAnnoPrecedente || fornitori.journalParam.includiAnnoPrecedente;
        parametri.maxNrAnniPrecedenti
            = std::max(parametri.maxNrAnniPrecedenti, fornitori.journalParam.maxNrAnniPrecedenti);
    }
    runJournalCalc(parametri);
    if (!clienti.csGruppo.isEmpty())
        EseguiNuovo_Completa(clienti);
    // One group for both sides would mark its rows twice.
    if (!fornitori.csGruppo.isEmpty() && fornitori.csGruppo != clienti.csGruppo)
        EseguiNuovo_Completa(fornitori);
    return true;
}

// Adds up each marked account in its own currency and in base currency and compares the sums with
// columns 1052 and 1025 of its row in the accounts. Settling against an opening does not disturb
// this: the opening and the invoices are reversed, and the carry-forward brings back exactly what
// is left of both.
void ClientiFornitoriGiornale::CheckCustomerBalances(const ClientiFornitori_Parametri& settings)
{
    if (!journal || !contBase)
        return;
    const QString lato = QString::number(Side(settings));
    const CArrotonda arrotonda = amountRounding(contBase);
    std::map<QString, std::pair<QString, QString>> totali;
    for (const auto& riga : journal->lines.listaRighe) {
        if (field(*riga, JT::JInvoiceRowCustomerSupplier) != lato)
            continue;
        auto& totale = totali[field(*riga, JT::JAccount)];
        totale.first = add(totale.first, field(*riga, JT::JAmountAccountCurrency), arrotonda);
        totale.second = add(totale.second, field(*riga, JT::JAmount), arrotonda);
    }
    for (const auto& totale : totali) {
        int r = -1;
        if (!journal->accountRows.GetNrRiga(1011, totale.first, r) || r < 0)
            continue;
        const TipoRiga& conto = *journal->accountRows.at(r);
        const bool diversaDivisa
            = contBase->currencyFlag() && totale.second.first != conto.CampoDatiGetString(1052);
        const bool diversaBase = totale.second.second != conto.CampoDatiGetString(1025);
        // The first round stands for the account currency, the second for the base currency. Each
        // difference gives a warning of its own on the account's row and asks for a complete
        // recalculation.
        for (const bool diversa : { diversaDivisa, diversaBase }) {
            if (!diversa)
                continue;
            contBase->datiBaseConta.DeveRicalcolareTutto = true;
            if (ToolMgr::msgMgr)
                ToolMgr::msgMgr->AggiungiAvviso(ContaMsg(ContaMsg::SALCOSCHEDADIVERSO, -1)
                                                    .addArg(ContBase::recheckShortcut(true)),
                    totale.first, contBase->tabConti, r, 0);
        }
    }
}

void ClientiFornitoriGiornale::Esegui_RunJournalCalc(const ClientiFornitori_Parametri& settings)
{
    runJournalCalc(settings.journalParam);
}

void ClientiFornitoriGiornale::runJournalCalc(const JournalTransactionsParam& journalParam)
{
    if (!contBase)
        return;
    JournalTransactionsParam parametri = journalParam;
    // Overrides what the settings say about these switches, because the steps that follow work on
    // transaction and opening rows and on account data such as the group path.
    parametri.addTransactions = true;
    parametri.addOpeningAmounts = true;
    parametri.addAccountInfo = true;
    parametri.addSeparateLineForCostCenters = true;
    parametri.addTransactionCurrency = false;
    // Created before the engine is asked, so that the member exists in either case and can carry
    // the interrupted mark when no journal comes back.
    journal = QSharedPointer<JournalTransactions>::create(contBase);
    const QSharedPointer<JournalTransactions> condiviso
        = contBase->GetJournalTransactions(parametri, false);
    // A journal that is busy or was cancelled stays marked so, and the
    // callers do not take its emptiness for data.
    if (condiviso)
        copyJournal(*condiviso, *journal);
    else
        journal->SetInterrupted(true);
}

RigaList ClientiFornitoriGiornale::GetTransactions(
    const ClientiFornitori_Parametri& settings, bool filter)
{
    RigaList risultato;
    if (!journal)
        return risultato;
    const int lato = Side(settings);
    // A filter applies only when the caller wants it, the settings switch it on and a value is
    // entered. Without the last test an empty value would leave only rows that have no account or
    // no invoice number.
    const bool soloConto
        = filter && settings.filtraSingoloConto && !settings.csSingoloConto.isEmpty();
    const bool soloFattura
        = filter && settings.filtraSingoloDocumento && !settings.csSingoloDocumento.isEmpty();
    for (const auto& riga : journal->lines.listaRighe) {
        if (sideOf(*riga) != lato)
            continue;
        if (soloConto && field(*riga, JT::JAccount) != settings.csSingoloConto)
            continue;
        if (soloFattura && field(*riga, 1031) != settings.csSingoloDocumento)
            continue;
        const int tipo = operationType(*riga);
        // The rows this class appends have the type OPERATIONTYPE_CUSTOMERSUPPLIER and must be let
        // through. Without the reversals, the rows they cancel would still count in the totals.
        if (field(*riga, JT::JOriginType).toInt() != JT::ORIGINTYPE_CURRENT
            || (tipo != JT::OPERATIONTYPE_OPENING && tipo != JT::OPERATIONTYPE_TRANSACTION
                && tipo != OPERATIONTYPE_CUSTOMERSUPPLIER))
            continue;
        risultato.AddRiga(*riga, true);
    }
    return risultato;
}

JournalBaseSelection ClientiFornitoriGiornale::CreateJournalBaseSelection() const
{
    return JournalBaseSelection(journal);
}

void ClientiFornitoriGiornale::SetCustomerSupplierRow(const ClientiFornitori_Parametri& settings)
{
    // Without a group no row gets a side mark, and the settlement steps then find no rows of that
    // side.
    if (!journal || settings.csGruppo.isEmpty())
        return;
    const QString lato = QString::number(Side(settings));
    for (const auto& riga : journal->lines.listaRighe) {
        const int tipo = operationType(*riga);
        if (field(*riga, JT::JOriginType).toInt() != JT::ORIGINTYPE_CURRENT
            || (tipo != JT::OPERATIONTYPE_OPENING && tipo != JT::OPERATIONTYPE_TRANSACTION
                && tipo != OPERATIONTYPE_CUSTOMERSUPPLIER))
            continue;
        // The group is compared as a whole element of the path "A/B/C/":
        // group 10 does not take in the accounts of group 110.
        bool delGruppo = false;
        if (groupIsAccount)
            delGruppo = field(*riga, JT::JAccount) == settings.csGruppo;
        else
            delGruppo = field(*riga, JT::JAccountGrPath)
                            .split(QLatin1Char('/'), Qt::SkipEmptyParts)
                            .contains(settings.csGruppo);
        if (delGruppo)
            riga->CampoDatiSet(JT::JInvoiceRowCustomerSupplier, lato);
    }
}

void ClientiFornitoriGiornale::FixOpeningBalances(const ClientiFornitori_Parametri& settings)
{
    if (!journal)
        return;
    // The previous-year files that can be opened, up to the journal's
    // maximum; the engine reports a named file that cannot.
    int anni = 0;
    QList<KivCartella*> aperte;
    // Walks back one file at a time and counts the years that could be opened. A gap ends the
    // walk, because older years are reached only through the newer ones. With a maximum of 3 and
    // two files at hand, anni ends at 2 and the oldest origin is "P2".
    for (ContBase* motore = contBase; motore && anni < journal->param.maxNrAnniPrecedenti; ++anni) {
        if (motore->datiBaseConta.NomeFileAnnoPrecedente.isEmpty())
            break;
        motore = motore->GetContBaseAnnoPrec(true, false);
        if (!motore)
            break;
        aperte.prepend(motore->GetCartella());
    }
    // Released only after the walk, since each engine is needed to reach the one before it.
    // Because of prepend the oldest file stands first, so the one opened last is released first.
    for (KivCartella* cartella : qAsConst(aperte)) {
        if (ToolMgr::cartMgr)
            ToolMgr::cartMgr->RilasciaKivCartella(cartella, false);
    }
    const bool conAnniPrecedenti = anni > 0 && journal->param.includiAnnoPrecedente;
    const QString piuVecchio = QStringLiteral("P") + QString::number(anni);
    const QString lato = QString::number(Side(settings));
    const QString apertura = documentText(contBase, ClientiFornitoriText::TXT_OPENINGAMOUNT);
    const QString storno
        = documentText(contBase, ClientiFornitoriText::TXT_OPENINGAMOUNTCANCELLATION);

    std::vector<TipoRiga> annullate;
    for (const auto& riga : journal->lines.listaRighe) {
        if (operationType(*riga) != JT::OPERATIONTYPE_OPENING
            || field(*riga, JT::JInvoiceRowCustomerSupplier) != lato)
            continue;
        riga->CampoDatiSet(1031, QLatin1String(INVOICE_OPENBALANCE));
        riga->CampoDatiSet(1012, apertura);
        const QString origine = field(*riga, JT::JOriginFile);
        if (conAnniPrecedenti) {
            // Only the opening of the oldest year still counts, because the transactions of the
            // following years are in the journal and lead to the later openings by themselves.
            // With P2, P1 and C, the openings of P1 and C are cancelled.
            if (origine == piuVecchio) {
                riga->CampoDatiSet(JT::JInvoiceStatus, QLatin1String(INVOICE_OPENBALANCE));
            } else {
                // Collected here and reversed after the loop, since adding rows to the list while
                // it is being walked could invalidate the iteration.
                annullate.push_back(*riga);
                riga->CampoDatiSet(JT::JInvoiceStatus, QLatin1String(INVOICE_CANCELEDROW));
            }
        } else if (origine == QLatin1String("C")) {
            riga->CampoDatiSet(JT::JInvoiceStatus, QLatin1String(INVOICE_OPENBALANCE));
        }
    }
    for (const TipoRiga& riga : annullate)
        journal->lines.AddRiga(
            CreateReversalTransaction(riga, storno, QLatin1String(INVOICE_CANCELEDROW)), true);
}

// The copied row supplies the account and the side, while date, type, status and amounts are
// replaced. The invoice number is emptied, because the rest belongs to the account and to no
// single invoice. A positive amount goes to debit. Otherwise the sign is turned for the credit
// column, so -40 becomes credit 40 while the amount itself stays -40.
TipoRiga ClientiFornitoriGiornale::CreateCarryForwardTransaction(const TipoRiga& row,
    const QString& amountAccountCurrency, const QString& amount, const QString& date) const
{
    TipoRiga nuova = row;
    nuova.CampoDatiSet(1010, date);
    nuova.CampoDatiSet(1012, documentText(contBase, ClientiFornitoriText::TXT_CARRYFORWARD));
    nuova.CampoDatiSet(JT::JOperationType, QString::number(OPERATIONTYPE_CUSTOMERSUPPLIER));
    nuova.CampoDatiSet(JT::JInvoiceStatus, QLatin1String(INVOICE_CARRYFORWARD));
    nuova.CampoDatiSet(JT::JAmount, amount);
    nuova.CampoDatiSet(JT::JAmountAccountCurrency, amountAccountCurrency);
    nuova.CampoDatiVuota(1031);
    if (CStringNumero::ImportoGetSign(amount) > 0) {
        nuova.CampoDatiSet(JT::JDebitAmount, amount);
        nuova.CampoDatiSet(JT::JDebitAmountAccountCurrency, amountAccountCurrency);
        nuova.CampoDatiVuota(JT::JCreditAmount);
        nuova.CampoDatiVuota(JT::JCreditAmountAccountCurrency);
    } else {
        nuova.CampoDatiVuota(JT::JDebitAmount);
        nuova.CampoDatiVuota(JT::JDebitAmountAccountCurrency);
        nuova.CampoDatiSet(JT::JCreditAmount, CStringNumero::ImportoInvertiSegno(amount));
        nuova.CampoDatiSet(JT::JCreditAmountAccountCurrency,
            CStringNumero::ImportoInvertiSegno(amountAccountCurrency));
    }
    return nuova;
}

// Mirrors a row so that the two add up to zero in base, account and transaction currency. An
// amount of 100 gives credit 100 and amount -100; an amount of -100 gives debit 100 and amount
// 100. The opposite column is emptied, as the copy still has the original's figure there.
TipoRiga ClientiFornitoriGiornale::CreateReversalTransaction(
    const TipoRiga& row, const QString& description, const QString& status) const
{
    TipoRiga nuova = row;
    const QString a = field(row, JT::JAmount);
    const QString b = field(row, JT::JAmountAccountCurrency);
    const QString c = field(row, JT::JAmountTransactionCurrency);
    nuova.CampoDatiSet(JT::JOperationType, QString::number(OPERATIONTYPE_CUSTOMERSUPPLIER));
    nuova.CampoDatiSet(JT::JDescription, description);
    nuova.CampoDatiSet(1012, description);
    nuova.CampoDatiSet(JT::JInvoiceStatus, status);
    if (CStringNumero::ImportoGetSign(a) > 0) {
        nuova.CampoDatiVuota(JT::JDebitAmount);
        nuova.CampoDatiVuota(JT::JDebitAmountAccountCurrency);
        nuova.CampoDatiSet(JT::JCreditAmount, a);
        nuova.CampoDatiSet(JT::JCreditAmountAccountCurrency, b);
    } else {
        nuova.CampoDatiVuota(JT::JCreditAmount);
        nuova.CampoDatiVuota(JT::JCreditAmountAccountCurrency);
        nuova.CampoDatiSet(JT::JDebitAmount, CStringNumero::ImportoInvertiSegno(a));
        nuova.CampoDatiSet(JT::JDebitAmountAccountCurrency, CStringNumero::ImportoInvertiSegno(b));
    }
    nuova.CampoDatiSet(JT::JAmount, CStringNumero::ImportoInvertiSegno(a));
    nuova.CampoDatiSet(JT::JAmountAccountCurrency, CStringNumero::ImportoInvertiSegno(b));
    nuova.CampoDatiSet(JT::JAmountTransactionCurrency, CStringNumero::ImportoInvertiSegno(c));
    return nuova;
}

void ClientiFornitoriGiornale::SettlementByInvoiceNumber(const ClientiFornitori_Parametri& settings)
{
    if (!journal)
        return;
    const QString lato = QString::number(Side(settings));
    // With foreign currencies the account currency decides, because the base amounts of an invoice
    // and its payment can differ by the exchange rate even when the invoice is fully paid.
    const int ncdImporto
        = contBase && contBase->currencyFlag() ? JT::JAmountAccountCurrency : JT::JAmount;
    const CArrotonda arrotonda = amountRounding(contBase);
    std::map<QString, QString> totali;
    std::map<QString, QString> pagamenti;
    // Openings are left out, as they share a marker in place of an invoice number and are dealt
    // with in SettlementToOpening.
    const auto partecipa = [&lato](const TipoRiga& riga) {
        return operationType(riga) != JT::OPERATIONTYPE_OPENING
            && field(riga, JT::JInvoiceRowCustomerSupplier) == lato;
    };
    for (const auto& riga : journal->lines.listaRighe) {
        if (!partecipa(*riga))
            continue;
        const QString conto = field(*riga, JT::JAccount);
        if (conto.isEmpty())
            continue;
        const QString chiave = key(conto, field(*riga, 1031));
        const QString importo = field(*riga, ncdImporto);
        QString data = field(*riga, 1015);
        if (data.isEmpty())
            data = field(*riga, 1010);
        const auto totale = totali.find(chiave);
        // The payment date is that of the row that first brings the total to zero: rows of 100,
        // -60 and -40 give the date of the third. The first row of an invoice sets no date this
        // way, even when its amount is zero.
        if (totale == totali.end()) {
            totali.emplace(chiave, importo);
        } else {
            totale->second = add(totale->second, importo, arrotonda);
            if (pagamenti.find(chiave) == pagamenti.end() && isZero(totale->second))
                pagamenti[chiave] = data;
        }
        // A payment date entered on a row beats the computed one, and among several entered dates
        // the last row wins.
        const QString pagata = field(*riga, 1017);
        if (!pagata.isEmpty())
            pagamenti[chiave] = pagata;
    }
    // A second pass is needed, since whether an invoice is settled is known only after its last
    // row. The status depends on the total alone and the date on the map alone.
    for (const auto& riga : journal->lines.listaRighe) {
        if (!partecipa(*riga))
            continue;
        const QString chiave = key(field(*riga, JT::JAccount), field(*riga, 1031));
        const auto totale = totali.find(chiave);
        if (totale != totali.end() && isZero(totale->second))
            riga->CampoDatiSet(JT::JInvoiceStatus, QLatin1String(INVOICE_PAID_NUMBER));
        const auto pagamento = pagamenti.find(chiave);
        if (pagamento != pagamenti.end())
            riga->CampoDatiSet(JT::JInvoicePaymentDate, pagamento->second);
    }
}

bool ClientiFornitoriGiornale::SettlementToOpening_InvoiceExists(
    std::map<QString, std::list<QString>>& invoicesByAccount, const QString& account,
    const QString& invoice)
{
    const auto it = invoicesByAccount.find(account);
    if (it == invoicesByAccount.end())
        return false;
    // The invoices are kept in a list and searched one by one, because their order carries
    // meaning: SettlementToOpening uses them up in the order in which they were added.
    for (const QString& fattura : it->second) {
        if (fattura == invoice)
            return true;
    }
    return false;
}

void ClientiFornitoriGiornale::SettlementToOpening(const ClientiFornitori_Parametri& settings)
{
    if (!contBase || !journal)
        return;
    const QString lato = QString::number(Side(settings));
    const CArrotonda arrotonda = amountRounding(contBase);
    RigaList& righe = journal->lines;
    StruCampiChiaviSort perData;
    perData.nrCampo[0] = JT::JDate;
    perData.alfanumerico[0] = false;
    // The sort has to come first, because openings are remembered by their index and invoices are
    // tried in the order of their first row. New rows are appended only at the very end, so the
    // indexes stay valid until then.
    righe.RigheSort(perData);

    std::map<QString, int> aperture;
    std::map<QString, std::list<QString>> aperte;
    std::map<QString, std::pair<QString, QString>> totali;
    for (int i = 0; i < righe.count(); ++i) {
        const TipoRiga& riga = *righe.at(i);
        if (field(riga, JT::JInvoiceRowCustomerSupplier) != lato)
            continue;
        const QString conto = field(riga, JT::JAccount);
        const QString stato = field(riga, JT::JInvoiceStatus);
        if (stato == QLatin1String(INVOICE_OPENBALANCE)) {
            aperture[conto] = i;
        } else if (stato.isEmpty()) {
            // Only rows without a status take part, that is what SettlementByInvoiceNumber has
            // left open. Rows without an invoice number count together as one invoice with an
            // empty number.
            const QString fattura = field(riga, 1031);
            if (!SettlementToOpening_InvoiceExists(aperte, conto, fattura))
                aperte[conto].push_back(fattura);
            auto& totale = totali[key(conto, fattura)];
            totale.first = add(totale.first, field(riga, JT::JAmountAccountCurrency), arrotonda);
            totale.second = add(totale.second, field(riga, JT::JAmount), arrotonda);
        }
    }

    std::map<QString, std::list<QString>> saldate;
    for (const auto& apertura : aperture) {
        const QString& conto = apertura.first;
        const TipoRiga& riga = *righe.at(apertura.second);
        const QString divisa = field(riga, JT::JAmountAccountCurrency);
        const QString base = field(riga, JT::JAmount);
        const auto fatture = aperte.find(conto);
        if ((divisa.isEmpty() && base.isEmpty()) || fatture == aperte.end())
            continue;
        // First every open invoice in date order, then, for an opening that
        // is not negative, only the payments and credit notes.
        const bool nonNegativa = CStringNumero::ImportoGetSign(divisa) >= 0
            && CStringNumero::ImportoGetSign(base) >= 0;
        bool saldata = false;
        // The first try adds the invoices to the opening one after the other and stops where the
        // rest reaches zero. The second also passes over invoices without amounts. With an opening
        // of 100, a new invoice of 50 and a payment of -100, the first try ends at 50; the second
        // skips the 50 and settles the opening with the payment.
        for (int prova = 0; prova < 2 && !saldata; ++prova) {
            std::list<QString> scelte;
            QString resto = divisa;
            for (const QString& fattura : fatture->second) {
                const auto& totale = totali[key(conto, fattura)];
                if (prova == 1) {
                    if (totale.first.isEmpty() && totale.second.isEmpty())
                        continue;
                    if (nonNegativa
                        && (CStringNumero::ImportoGetSign(totale.first) > 0
                            || CStringNumero::ImportoGetSign(totale.second) > 0))
                        continue;
                }
                resto = add(resto, totale.first, arrotonda);
                scelte.push_back(fattura);
                // Zero is recognised by the empty text. The rest is followed in account currency
                // only; what remains in base currency is carried forward further down.
                if (resto.isEmpty()) {
                    saldata = true;
                    break;
                }
            }
            // Takes the invoices used up to the point where the rest vanished. Those after it stay
            // open.
            if (saldata)
                saldate[conto] = scelte;
        }
    }

    std::vector<TipoRiga> nuove;
    const QString storno
        = documentText(contBase, ClientiFornitoriText::TXT_OPENINGAMOUNTCANCELLATION);
    for (const auto& apertura : aperture) {
        const auto scelte = saldate.find(apertura.first);
        if (scelte == saldate.end() || scelte->second.empty())
            continue;
        TipoRiga& riga = *righe.listaRighe[size_t(apertura.second)];
        QString restoDivisa = field(riga, JT::JAmountAccountCurrency);
        QString restoBase = field(riga, JT::JAmount);
        for (const QString& fattura : scelte->second) {
            const auto& totale = totali[key(apertura.first, fattura)];
            restoDivisa = add(restoDivisa, totale.first, arrotonda);
            restoBase = add(restoBase, totale.second, arrotonda);
        }
        // Invoices that leave both amounts as they were have settled nothing, so the opening keeps
        // its status.
        if (restoDivisa == field(riga, JT::JAmountAccountCurrency)
            && restoBase == field(riga, JT::JAmount))
            continue;
        // The opening is cancelled as a whole and replaced by what is left of it. The chosen
        // invoices bring it to zero in account currency, but an exchange difference can remain in
        // base currency, for example 3.50, and that alone is enough for a carry-forward row.
        riga.CampoDatiSet(JT::JInvoiceStatus, QLatin1String(INVOICE_CANCELEDROW));
        nuove.push_back(
            CreateReversalTransaction(riga, storno, QLatin1String(INVOICE_CANCELEDROW)));
        if (!restoDivisa.isEmpty() || !restoBase.isEmpty())
            nuove.push_back(
                CreateCarryForwardTransaction(riga, restoDivisa, restoBase, field(riga, 1010)));
    }

    if (!saldate.empty()) {
        const QString automatico
            = documentText(contBase, ClientiFornitoriText::TXT_AUTOMATICSETTLEMENT);
        const QString inizio = contBase->datiBaseConta.DataInizio;
        // Marks the rows of the settled invoices as paid through the opening and gives each a
        // counter row dated DataInizio. The invoice then adds up to zero, while its effect on the
        // account lives on in the reduced opening.
        for (const auto& riga : righe.listaRighe) {
            const auto scelte = saldate.find(field(*riga, JT::JAccount));
            if (scelte == saldate.end()
                || !SettlementToOpening_InvoiceExists(saldate, scelte->first, field(*riga, 1031)))
                continue;
            riga->CampoDatiSet(JT::JInvoiceStatus, QLatin1String(INVOICE_PAID_OPENING));
            // A row without amounts has nothing to reverse and gets only the status.
            if (field(*riga, JT::JAmountAccountCurrency).isEmpty()
                && field(*riga, JT::JAmount).isEmpty())
                continue;
            TipoRiga nuova
                = CreateReversalTransaction(*riga, automatico, QLatin1String(INVOICE_PAID_OPENING));
            nuova.CampoDatiSet(1010, inizio);
            nuove.push_back(nuova);
        }
    }
    for (const TipoRiga& nuova : nuove)
        righe.AddRiga(nuova, true);
}

void ClientiFornitoriGiornale::UpdateLastReminderColumns(const ClientiFornitori_Parametri& settings)
{
    if (!journal)
        return;
    const QString lato = QString::number(Side(settings));
    const QString codice = docTypeCode(ContaText::DOCTYPE_TXT_16);
    std::map<QString, std::pair<QString, QString>> richiami;
    for (const auto& riga : journal->lines.listaRighe) {
        if (field(*riga, JT::JInvoiceRowCustomerSupplier) != lato)
            continue;
        const QString conto = field(*riga, JT::JAccount);
        const QString fattura = field(*riga, 1031);
        const QString tipo = field(*riga, 1030);
        // The test for an empty code is needed because every text starts with the empty text, so
        // without it each document type would pass as a reminder.
        if (conto.isEmpty() || fattura.isEmpty() || codice.isEmpty() || !tipo.startsWith(codice))
            continue;
        // The level is the one character after the code and its point.
        const int p = tipo.indexOf(codice);
        // Reckons with a code of two characters: in "XX.2" the level stands at position 3. The
        // length tests keep out shorter types, such as "XX" or "XX.", which have no level.
        if (tipo.size() < 4 || p < 0 || p + 3 >= tipo.size())
            continue;
        const QString livello = tipo.mid(p + 3, 1);
        QString data = field(*riga, 1015);
        if (data.isEmpty())
            data = field(*riga, 1010);
        const QString chiave = key(conto, fattura);
        // The highest level counts, not the latest row. With levels 1, 2 and 2 in this order, the
        // date of the first 2 stays.
        const auto it = richiami.find(chiave);
        if (it == richiami.end())
            richiami.emplace(chiave, std::make_pair(livello, data));
        else if (CStringNumero::ConvToi(livello) > CStringNumero::ConvToi(it->second.first))
            it->second = std::make_pair(livello, data);
    }
    if (richiami.empty())
        return;
    // The values go to the other rows with that account and number as well, not only to the
    // reminder rows, so that the invoice and payment rows show the reminder too.
    for (const auto& riga : journal->lines.listaRighe) {
        const QString conto = field(*riga, JT::JAccount);
        const QString fattura = field(*riga, 1031);
        if (conto.isEmpty() || fattura.isEmpty())
            continue;
        const auto it = richiami.find(key(conto, fattura));
        if (it == richiami.end())
            continue;
        riga->CampoDatiSet(JT::JInvoiceLastReminder, it->second.first);
        riga->CampoDatiSet(JT::JInvoiceLastReminderDate, it->second.second);
    }
}

// Works in two passes. The first collects the known invoice keys and the currency and dates of
// each invoice from the rows of the side. The second goes over the whole journal, because rows
// without a side mark, such as revenue lines, also belong to an invoice. It finds the key for each
// row and writes the collected values back.
void ClientiFornitoriGiornale::CompleteRows(const ClientiFornitori_Parametri& settings)
{
    if (!journal)
        return;
    // The positions count: entry 0 is used further down as the type of customer invoices and entry
    // 3 as that of supplier invoices.
    const QStringList codici { docTypeCode(ContaText::DOCTYPE_TXT_10),
        docTypeCode(ContaText::DOCTYPE_TXT_12), docTypeCode(ContaText::DOCTYPE_TXT_14),
        docTypeCode(ContaText::DOCTYPE_TXT_20), docTypeCode(ContaText::DOCTYPE_TXT_22),
        docTypeCode(ContaText::DOCTYPE_TXT_24) };
    const int lato = Side(settings);
    const QString latoTesto = QString::number(lato);
    const QString divisaBase = contBase ? contBase->datiBaseConta.DivisaBase : QString();
    const QString apertura = QLatin1String(INVOICE_OPENBALANCE);

    std::set<QString> chiavi;
    std::map<QString, QString> contiDiFattura;
    std::map<QString, QString> divise;
    std::map<QString, QString> scadenze;
    std::map<QString, QString> emissioni;
    std::map<QString, QString> attese;
    // The transaction rows whose customer is a cost centre: their other
    // postings have no customer account as contra account.
    std::map<QString, QString> centriDiCosto;
    // The separator character keeps the parts apart, so that table 1 with row 23 is not taken for
    // table 12 with row 3.
    const auto origine = [](const TipoRiga& riga) -> QString {
        return field(riga, JT::JOriginFile) + QLatin1Char('\x1f') + field(riga, JT::JTableOrigin)
            + QLatin1Char('\x1f') + field(riga, JT::JRowOrigin);
    };
    for (const auto& riga : journal->lines.listaRighe) {
        if (field(*riga, JT::JInvoiceRowCustomerSupplier) != latoTesto)
            continue;
        const QString conto = field(*riga, JT::JAccount);
        const QString fattura = field(*riga, 1031);
        const QString chiave = key(conto, fattura);
        chiavi.insert(chiave);
        // The account type is tested as a bit here, while the second pass compares it as a whole
        // number. emplace keeps the first cost centre found for a source row.
        if (!conto.isEmpty() && (field(*riga, JT::JAccountType).toInt() & JT::ACCOUNTTYPE_CC))
            centriDiCosto.emplace(origine(*riga), conto);
        // A number used by several accounts ends up with the last of them. The map is only the
        // last resort for description rows, so this does not touch rows that find their key by
        // account.
        if (!conto.isEmpty() && !fattura.isEmpty())
            contiDiFattura[fattura] = conto;
        const QString divisa = field(*riga, JT::JAccountCurrency);
        divise[chiave] = divisa.isEmpty() ? divisaBase : divisa;
        const QString tipo = field(*riga, 1030);
        if (!tipo.isEmpty()) {
            bool fatturaDoc = false;
            for (const QString& codice : codici)
                fatturaDoc = fatturaDoc || docTypeMatches(tipo, codice);
            // A row with another document type gives no dates, so its own date cannot become the
            // issue or due date of the invoice. The band written here is replaced in the second
            // pass when the invoice has a due date.
            if (!fatturaDoc) {
                riga->CampoDatiSet(JT::JInvoiceDuePeriod, currentBand(contBase));
                continue;
            }
        }
        // The call can give the row another invoice number, so it comes after the key was taken,
        // and a row changed this way stays out of the date maps.
        if (CompleteRows_ExchangeRate(*riga))
            continue;
        CompleteRows_FillMapDueDate(settings, *riga, scadenze);
        CompleteRows_FillMapIssueDate(*riga, emissioni);
        CompleteRows_FillMapExpectedDate(*riga, attese);
    }

    const QString codiceCliente = codici.at(0);
    const QString codiceFornitore = codici.at(3);
    for (const auto& riga : journal->lines.listaRighe) {
        const int tipoOperazione = operationType(*riga);
        const QString fattura = field(*riga, 1031);
        const bool diApertura = tipoOperazione == JT::OPERATIONTYPE_OPENING || fattura == apertura;
        if (!diApertura && tipoOperazione != JT::OPERATIONTYPE_TRANSACTION
            && tipoOperazione != OPERATIONTYPE_CUSTOMERSUPPLIER)
            continue;
        if (!field(*riga, JT::JVatIsVatOperation).isEmpty())
            continue;
        // Openings are looked up under the marker that FixOpeningBalances writes into their
        // invoice number.
        const QString suffisso = diApertura ? apertura : fattura;
        QString conto = field(*riga, JT::JAccount);
        QString chiave = key(conto, suffisso);
        // The fallbacks run from the surest to the weakest, and each is tried only while no known
        // key was found: own account, contra account, cost centre of the same source row, and
        // finally the invoice number alone.
        if (chiavi.count(chiave) == 0) {
            // The revenue line of an invoice finds it through its contra account.
            conto = field(*riga, JT::JContraAccount);
            chiave = key(conto, suffisso);
        }
        if (chiavi.count(chiave) == 0
            && field(*riga, JT::JAccountType).toInt() == JT::ACCOUNTTYPE_NORMAL) {
            // An invoice posted to a customer that is a cost centre only: the
            // revenue line belongs to the customer of its own transaction row.
            const auto it = centriDiCosto.find(origine(*riga));
            if (it != centriDiCosto.end()) {
                conto = it->second;
                chiave = key(conto, suffisso);
            }
        }
        if (chiavi.count(chiave) == 0 && !fattura.isEmpty()
            && field(*riga, JT::JAccountType).toInt() == JT::ACCOUNTTYPE_DESCRIPTION) {
            const auto it = contiDiFattura.find(fattura);
            if (it != contiDiFattura.end()) {
                conto = it->second;
                chiave = key(conto, fattura);
            }
        }
        // No key matched, so no account is written. The date and currency maps do not know the key
        // either, and the row gets at most its own date as issue date.
        if (chiavi.count(chiave) == 0)
            conto.clear();
        if (!conto.isEmpty())
            riga->CampoDatiSet(JT::JInvoiceAccountId, conto);
        const auto scadenza = scadenze.find(chiave);
        if (scadenza != scadenze.end()) {
            // Has to be written before CompleteRows_AddDays, which reads the due date from the
            // row.
            riga->CampoDatiSet(JT::JInvoiceDueDate, scadenza->second);
            CompleteRows_AddDays(*riga);
        }
        QString emissione;
        const auto emessa = emissioni.find(chiave);
        if (emessa != emissioni.end()) {
            emissione = emessa->second;
            riga->CampoDatiSet(JT::JInvoiceIssueDate, emissione);
        } else if (field(*riga, JT::JInvoiceIssueDate).isEmpty()) {
            riga->CampoDatiSet(JT::JInvoiceIssueDate, field(*riga, JT::JDate));
        }
        // The due date stands in for a missing expected date, so the field is left alone only when
        // the invoice has neither.
        const auto attesa = attese.find(chiave);
        if (attesa != attese.end())
            riga->CampoDatiSet(JT::JInvoiceExpectedDate, attesa->second);
        else if (scadenza != scadenze.end())
            riga->CampoDatiSet(JT::JInvoiceExpectedDate, scadenza->second);
        const auto divisa = divise.find(chiave);
        if (divisa != divise.end())
            riga->CampoDatiSet(JT::JInvoiceCurrency, divisa->second);
        const QString tipoDoc = field(*riga, 1030);
        QString tipo;
        // A row without a document type counts as the invoice itself when its own date is the
        // issue date, so a payment on a later day gets no type. Openings and the rows appended by
        // this class are kept out, because their dates could match as well. An entered type is cut
        // to two characters: "10:a" becomes "10".
        if (tipoDoc.isEmpty()) {
            if (!diApertura && tipoOperazione != OPERATIONTYPE_CUSTOMERSUPPLIER
                && !emissione.isEmpty()
                && (emissione == field(*riga, JT::JDate) || emissione == field(*riga, 1015)))
                tipo = lato == 2 ? codiceFornitore : codiceCliente;
        } else if (tipoDoc.size() >= 2) {
            tipo = tipoDoc.left(2);
        }
        if (!tipo.isEmpty())
            riga->CampoDatiSet(JT::JInvoiceDocType, tipo);
    }
}

// An exchange difference has an amount in base currency and none in account currency. The marker
// number and the cancelled status take the row out of its invoice, so that it does not count as
// open. Its issue date is set here, because the caller then skips the date maps for it.
bool ClientiFornitoriGiornale::CompleteRows_ExchangeRate(TipoRiga& row)
{
    if (!field(row, JT::JDebitAmountAccountCurrency).isEmpty()
        || !field(row, JT::JCreditAmountAccountCurrency).isEmpty()
        || (field(row, JT::JDebitAmount).isEmpty() && field(row, JT::JCreditAmount).isEmpty()))
        return false;
    row.CampoDatiSet(1031, QLatin1String(INVOICE_EXCHANGERATE));
    row.CampoDatiSet(JT::JInvoiceStatus, QLatin1String(INVOICE_CANCELEDROW));
    row.CampoDatiSet(JT::JInvoiceIssueDate, field(row, 1010));
    return true;
}

namespace {

// Must build the same keys as the lookup in CompleteRows, which also uses the marker for openings.
// Otherwise the collected dates would not be found.
QString mapKey(const TipoRiga& riga)
{
    const bool apertura = operationType(riga) == JT::OPERATIONTYPE_OPENING;
    return key(field(riga, JT::JAccount),
        apertura ? QLatin1String(CFG::INVOICE_OPENBALANCE) : field(riga, 1031));
}

} // namespace

bool ClientiFornitoriGiornale::CompleteRows_FillMapDueDate(
    const ClientiFornitori_Parametri& settings, TipoRiga& row, std::map<QString, QString>& dueMap)
{
    // A settled or cancelled row gives no due date, so that a paid invoice does not turn up as
    // overdue. Openings carry a status of their own and are therefore let through.
    if (operationType(row) != JT::OPERATIONTYPE_OPENING
        && !field(row, JT::JInvoiceStatus).isEmpty())
        return false;
    const QString esplicita = field(row, 1016);
    QString calcolata;
    if (esplicita.isEmpty()) {
        QString base = field(row, 1015);
        if (base.isEmpty())
            base = field(row, 1010);
        if (!base.isEmpty()) {
            // The account's own number of days goes before the general one of the settings, and
            // with neither the invoice is due on its own date. A document of 20240110 with 30 days
            // is due on 20240209.
            int giorni = 0;
            int r = -1;
            if (journal && journal->accountRows.GetNrRiga(1011, field(row, JT::JAccount), r)
                && r >= 0)
                giorni = journal->accountRows.at(r)->CampoDatiGetString(1134).toInt();
            if (giorni <= 0)
                giorni = settings.csScadenzaFattureInGiorni;
            calcolata = giorni > 0 ? CDate::AggiungiGiorni(base, giorni) : base;
        }
    }
    if (esplicita.isEmpty() && calcolata.isEmpty())
        return false;
    const QString chiave = mapKey(row);
    const auto it = dueMap.find(chiave);
    if (it != dueMap.end()) {
        // An entered due date wins over a computed one and over an earlier one.
        if (!esplicita.isEmpty() && esplicita > it->second)
            it->second = esplicita;
    } else {
        // The first row with a date opens the entry. A date computed from a later row never
        // replaces it.
        dueMap.emplace(chiave, esplicita.isEmpty() ? calcolata : esplicita);
    }
    return true;
}

bool ClientiFornitoriGiornale::CompleteRows_FillMapIssueDate(
    TipoRiga& row, std::map<QString, QString>& issueMap)
{
    QString emissione = field(row, 1015);
    if (emissione.isEmpty())
        emissione = field(row, JT::JDate);
    if (emissione.isEmpty())
        return false;
    const QString chiave = mapKey(row);
    // The earliest date counts, so a later payment row does not move the issue date. Comparing the
    // dates as text needs them written year first, such as 20240110.
    const auto it = issueMap.find(chiave);
    if (it == issueMap.end())
        issueMap.emplace(chiave, emissione);
    else if (emissione < it->second)
        it->second = emissione;
    return true;
}

bool ClientiFornitoriGiornale::CompleteRows_FillMapExpectedDate(
    TipoRiga& row, std::map<QString, QString>& expectedMap)
{
    const QString attesa = field(row, 1034);
    // A row without an expected date is no failure and leaves the map as it is. Of several dates
    // the latest counts, unlike for the issue date.
    if (attesa.isEmpty())
        return true;
    const QString chiave = mapKey(row);
    const auto it = expectedMap.find(chiave);
    if (it == expectedMap.end())
        expectedMap.emplace(chiave, attesa);
    else if (attesa > it->second)
        it->second = attesa;
    return true;
}

// Counts the days from the due date to the reference date, where a positive number means overdue.
// Due on 20240310 with the reference 20240415 gives 36 days and the band "2_31-60". On the due
// date itself the count is 0 and the invoice still belongs to the current band.
void ClientiFornitoriGiornale::CompleteRows_AddDays(TipoRiga& row)
{
    const QString attuale = currentBand(contBase);
    const QString scadenza = field(row, JT::JInvoiceDueDate);
    if (scadenza.isEmpty()) {
        row.CampoDatiSet(JT::JInvoiceDuePeriod, attuale);
        return;
    }
    // An unset or unreadable reference date falls back to today.
    QDate riferimento = referenceDate.isEmpty() ? QDate() : CDate::ToQDate(referenceDate);
    if (!riferimento.isValid())
        riferimento = CDate::ToQDate(CDate::DataOggi());
    // daysTo gives 0 when one of the dates is invalid, so an unreadable due date counts as not yet
    // due.
    const qint64 giorni = CDate::ToQDate(scadenza).daysTo(riferimento);
    if (giorni > 0)
        row.CampoDatiSet(JT::JInvoiceDaysPastDue, QString::number(giorni));
    QString fascia = attuale;
    // Tested from the oldest band down, so each test needs only its lower limit. The prefixes let
    // a plain text sort put the most overdue band first.
    if (giorni >= 91)
        fascia = QStringLiteral("0_>90");
    else if (giorni >= 61)
        fascia = QStringLiteral("1_61-90");
    else if (giorni >= 31)
        fascia = QStringLiteral("2_31-60");
    else if (giorni >= 1)
        fascia = QStringLiteral("3_1-30");
    row.CampoDatiSet(JT::JInvoiceDuePeriod, fascia);
}
