#pragma once

#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"

#include <QSharedPointer>
#include <QString>

#include <list>
#include <map>

class ClientiFornitori_Parametri;
class ContBase;
class JournalBaseSelection;
class JournalTransactions;
class JournalTransactionsParam;

// The customer and supplier journal: a private copy of the engine's computed
// journal whose rows of the customers' (or suppliers') accounts are marked
// with their side, settled against payments and opening balances and given
// the invoice columns (issue, due and expected dates, ageing, reminders).
// Invoice keys keep the account and the invoice number apart (see
// JournalBaseSelection::GetInvoiceKey), so invoice 01 of account 10 and
// invoice 1 of account 100 stay two invoices. The engine's shared journal is
// never changed. Main thread only.
class ClientiFornitoriGiornale
{
public:
    static constexpr const char INVOICE_OPENBALANCE[] = "openBalance";
    static constexpr const char INVOICE_CARRYFORWARD[] = "carryForward";
    static constexpr const char INVOICE_PAID_NUMBER[] = "paidInvoice";
    static constexpr const char INVOICE_PAID_OPENING[] = "paidOpening";
    static constexpr const char INVOICE_CANCELEDROW[] = "canceledRow";
    static constexpr const char INVOICE_EXCHANGERATE[] = "exchangeRate";
    static constexpr const char INVOICE_VOID_TEXT[] = "_void_";
    // Operation type of the rows this journal appends to its copy.
    static constexpr int OPERATIONTYPE_CUSTOMERSUPPLIER = 21;

    explicit ClientiFornitoriGiornale(ContBase* engine);

    // Builds the private journal when asked or when there is none, then
    // runs the completion for the settings. Always true.
    bool Esegui(const ClientiFornitori_Parametri& settings, bool recalc);
    // A private copy of the engine's journal for the settings' journal
    // parameters; nothing without an engine.
    void Esegui_RunJournalCalc(const ClientiFornitori_Parametri& settings);
    // One private journal for the file's customers and suppliers together,
    // with the previous years either side asks for, completed for each side
    // that has a group; a group shared by both counts as the customers'.
    // False without an engine.
    bool EseguiNuovo();
    // The completion steps on the private journal as it is. Always true.
    bool EseguiNuovo_Completa(const ClientiFornitori_Parametri& settings);
    // Copies of the side's transaction, opening and appended rows, with new
    // unique numbers; with filter, only the settings' single account and
    // invoice when these are set.
    RigaList GetTransactions(const ClientiFornitori_Parametri& settings, bool filter);
    // Compares the side's journal totals per account with the balances of
    // the accounts; a difference asks for a recheck and warns on the
    // account. Accounts the journal does not list are not compared.
    void CheckCustomerBalances(const ClientiFornitori_Parametri& settings);
    // A selection over the private journal; it shares the journal.
    JournalBaseSelection CreateJournalBaseSelection() const;
    // The row's side (0, 1 customer, 2 supplier) and whether it is an
    // opening row.
    static int IsCustomerSupplierRow(const TipoRiga& row, bool& opening);
    // 2 for the suppliers' settings, 1 for any other.
    static int Side(const ClientiFornitori_Parametri& settings);

    void SetCustomerSupplierRow(const ClientiFornitori_Parametri& settings);
    void FixOpeningBalances(const ClientiFornitori_Parametri& settings);
    void SettlementByInvoiceNumber(const ClientiFornitori_Parametri& settings);
    void SettlementToOpening(const ClientiFornitori_Parametri& settings);
    static bool SettlementToOpening_InvoiceExists(
        std::map<QString, std::list<QString>>& invoicesByAccount, const QString& account,
        const QString& invoice);
    void UpdateLastReminderColumns(const ClientiFornitori_Parametri& settings);
    void CompleteRows(const ClientiFornitori_Parametri& settings);
    bool CompleteRows_ExchangeRate(TipoRiga& row);
    bool CompleteRows_FillMapDueDate(const ClientiFornitori_Parametri& settings, TipoRiga& row,
        std::map<QString, QString>& dueMap);
    bool CompleteRows_FillMapIssueDate(TipoRiga& row, std::map<QString, QString>& issueMap);
    bool CompleteRows_FillMapExpectedDate(TipoRiga& row, std::map<QString, QString>& expectedMap);
    void CompleteRows_AddDays(TipoRiga& row);

    // New rows on a copy of the row; the caller appends them.
    TipoRiga CreateCarryForwardTransaction(const TipoRiga& row,
        const QString& amountAccountCurrency, const QString& amount, const QString& date) const;
    TipoRiga CreateReversalTransaction(
        const TipoRiga& row, const QString& description, const QString& status) const;

    ContBase* contBase;
    QSharedPointer<JournalTransactions> journal;
    bool groupIsAccount = false;
    // Internal date up to which days past due count; empty for today.
    QString referenceDate;

private:
    void runJournalCalc(const JournalTransactionsParam& journalParam);
};
