#pragma once

#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "base/values/contcampo.h"
#include "kivapp/contbase/journal/journalcompute_acccountqueryparam.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/contbase/journal/param_journalcompute_balance.h"
#include "system/carrotonda.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

class ContBase;
class LangModule;

// Queries over a computed journal. The filters turn an account query
// ("1000|10*", ".P1", "1000:A1", "Gr=10", "GrC=3", "BClass=1|2", followed by
// "&&Column=values" conditions) or a list of VAT codes into the indexes of
// the matching lines; the other operations answer balances, cards,
// interest, VAT totals and descriptions from such lines. No operation
// reports an error: anything missing gives an empty result. Group and class
// terms read the document's tables, so queries run on the GUI thread; the
// only writes go to the caller's query record (projectionStart, bClass, and
// the card flags of the interest). A plain value, copied freely.
class JournalCompute
{
public:
    explicit JournalCompute(QSharedPointer<JournalTransactions> journal);

    // Account query.
    void FilterAccountTransactions(Param_JournalCompute_Balance& param, QList<int>& rows) const;
    void FilterAccountTransactions_ExtractParam(Param_JournalCompute_Balance& param,
        QMap<int, JournalCompute_AcccountQueryParam>& conditions) const;
    void FilterAccountTransactions_ExtractParam_ContiGruppi(Param_JournalCompute_Balance& param,
        QString accountQuery, JournalCompute_AcccountQueryParam& condition) const;
    int FilterAccountTransactions_ExtractParam_BClass(QString accountQuery) const;
    static QSet<QString> FilterAccountTransactions_ExtractParam_CreaListaContiDaGroups(
        const RigaList& rows, const QStringList& groups);
    static QSet<QString> FilterAccountTransactions_ExtractParam_CreaListaContiDaBClass(
        const RigaList& rows, const QStringList& classes);
    // 0 nothing, 1 account, 2/4/8 cost centre 1/2/3, 16 segment, 32
    // "BClass=", 64 "Gr=", 128 "GrC="; `id` gets the term without prefix.
    static int FilterAccountTransactions_GetCardInputType(QString term, QString& id);
    // VAT codes separated by "|", each a wildcard pattern.
    void FilterVatTransactions(Param_JournalCompute_Balance& param, QList<int>& rows) const;

    // Balance record: 1 opening, 2 debit, 3 credit, 4 balance, 5 total,
    // 6 to 10 the same in account currency, 11 class, 12 and 13 the amount
    // the class reads, 14 line count, 15 projection start.
    ContCampo Get_AccountBalance(Param_JournalCompute_Balance& param) const;
    ContCampo Get_AccountBalance(Param_JournalCompute_Balance& param, QList<int>& rows) const;
    // The lines in card order with running balances, an opening or
    // carry-forward row and a totals row when the record asks for them.
    RigaList Get_AccountCard(Param_JournalCompute_Balance& param) const;
    RigaList Get_AccountCard(Param_JournalCompute_Balance& param, QList<int>& rows) const;
    TipoRiga Get_AccountCard_GetRigaCarryForward(bool onlyOpening,
        const Param_JournalCompute_Balance& param, const QString& date, TipoRiga lastLine,
        const QString& currency) const;
    static QString Get_AccountCard_GetValueOriginText(
        JournalTransactions::OriginType origin, const LangModule* language);
    // Interest on the daily balances at a yearly rate in percent; a negative
    // rate counts credit balances only.
    QString Get_AccountInterest(Param_JournalCompute_Balance& param, QString rate) const;
    QString Get_AccountInterest(
        Param_JournalCompute_Balance& param, QList<int>& rows, QString rate) const;
    // VAT record: 1 taxable, 2 VAT amount, 3 not deductible, 4 posted,
    // 5 line count, 6 projection start.
    ContCampo Get_VatBalance(Param_JournalCompute_Balance& param) const;
    ContCampo Get_VatBalance(Param_JournalCompute_Balance& param, QList<int>& rows) const;
    // The account card of the lines of the VAT query.
    RigaList Get_VatCard(Param_JournalCompute_Balance& param) const;
    // The VAT lines of the period in card order, without running balances,
    // and a totals row of the four VAT sums when asked.
    RigaList Get_VatCard(Param_JournalCompute_Balance& param, QList<int>& rows) const;
    static QString Get_AccountDescription(ContBase* engine, QString id, QString column);
    static QString Get_VatDescription(ContBase* engine, QString code, QString column);
    // The budget balance of a foreign-currency account up to a date, less
    // its value at a rate ("" the rate of the date, "current", or a rate);
    // only in double-entry files.
    QString Get_budgetExchangeDifference(QString account, QString date, QString rate) const;

private:
    // Base-currency and account-currency rounding of the journal's file.
    CArrotonda baseRounding() const;
    CArrotonda currencyRounding() const;
    QString roundBase(const CDecimal& value) const;
    QString roundCurrency(const CDecimal& value) const;
    bool multiCurrency() const;
    // The latest transaction date of the origin file, for a projection.
    void computeProjectionStart(Param_JournalCompute_Balance& param) const;
    // Account, origin and file filter over the lines the index names.
    void filterAccountLines(const Param_JournalCompute_Balance& param,
        const QMap<int, JournalCompute_AcccountQueryParam>& conditions, QList<int>& rows) const;

    QSharedPointer<JournalTransactions> journal;
};
