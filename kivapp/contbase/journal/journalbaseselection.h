#pragma once

#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "system/carrotonda.h"

#include <QSharedPointer>
#include <QString>

#include <map>

class JournalCalcGrouping;
class JournalCalcSelection;
class JournalTransactions;
class KDTabDati;

// Rows of a computed journal picked by column criteria and a period, with an
// optional carry-forward row, grouped by several columns into total rows with
// running balances and invoice data. Works on its own copies of the rows, so
// the shared journal never changes; the pointer keeps the journal alive. A
// total row is the one with a non-empty JGroup; a data row names its deepest
// group in JGr. Grouping is meant to be done once: a second grouping treats
// the first one's total rows as data. Nothing is reported as an error: a null
// journal leaves the selection empty and the sums empty. Main thread only.
class JournalBaseSelection
{
public:
    // Transaction columns carried by journal lines.
    static constexpr int NcdDate = 1010;
    static constexpr int NcdDocInvoice = 1031;
    // Set by the totals on a total row that holds data rows.
    static constexpr int NcdHasPostings = 904;

    explicit JournalBaseSelection(QSharedPointer<JournalTransactions> journal);
    virtual ~JournalBaseSelection();

    // From the journal's lines into the selection.
    void SetSelection(const JournalCalcSelection& sel, bool clear);
    // From rows the caller took from the journal.
    void SetSelection(RigaList& source, const JournalCalcSelection& sel, bool clear);
    // Appends copies of the matching rows of source to target, emptied first
    // when clear is set; with a period and carryForward the earlier rows
    // become one "CarryForward" row at index 0 of target.
    void SetSelection(
        RigaList& source, RigaList& target, const JournalCalcSelection& sel, bool clear);

    // Groups the selection in place: empty grouping values become "_void_"
    // and the column number, one total row per group, totals and balances,
    // then the invoice data of the total rows, read from the data rows
    // before onlyTotals removes them.
    void SetGrouping(const JournalCalcGrouping& grouping);
    void SetGrouping_Totals_CalculateBalance(
        const std::map<int, CArrotonda>& totalColumns, bool onlyTotals, bool orderByLevels);
    void SetGrouping_Totals_UpdateInvoiceTexts();

    // Ascending, natural text order; equal keys keep their order.
    void SetSort(int column1, int column2);
    RigaList GetListSelectionCopy() const;

    // JAccount to JAccountDescription.
    std::map<QString, QString> GetMapAccountId() const;
    // Per invoice of the account (all accounts for an empty one), keyed by
    // GetInvoiceKey: a row with the invoice in field 1, the account in 2, its
    // earliest Date in 3 with the account-currency and base amounts of that
    // date in 4 and 5, and the currency and invoice data of the first row
    // seen in 6 to 15.
    std::map<QString, TipoRiga> GetMapInvoiceId(const QString& account) const;
    // The separator keeps account 11 with invoice 23 apart from account 1
    // with invoice 123; it is a control character no id contains.
    static QString GetInvoiceKey(const QString& account, const QString& invoice);

    // The column's sum, empty when no row holds a value or it is zero.
    QString GetSelectionSum(int column, bool baseCurrency) const;
    void GetSelectionAmountsSum(QString& amount, QString& amountAccountCurrency) const;

    // The document's journal table showing the selection; null without a
    // journal.
    virtual KDTabDati* CreateDataUnitFromSelection();

    QSharedPointer<JournalTransactions> journal;
    RigaList selection;

private:
    // Keeps the rows carrying the has-postings mark, the total rows.
    void removeDataRows();
    CArrotonda baseRounding() const;
    CArrotonda accountCurrencyRounding() const;
};
