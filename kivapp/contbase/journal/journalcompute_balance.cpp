/*
 * Computes account balances, account cards and interest from journal rows chosen by
 * FilterAccountTransactions. The overloads without a row list run that filter first and pass its
 * result on, together with the parameters it completed. Balance and card both let the index's
 * period classify the lines, but the balance sums them into one record while the card lists them
 * with a running balance. Interest is worked out from a finished card, using the balance of one
 * row and the days up to the next. Card rows are copies, so the journal's own lines keep their
 * content.
 */
#include "kivapp/contbase/journal/journalcompute.h"

#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "base/tables/stileriga.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/journalaccountindex.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"
#include "kivapp/contbase/texts/contatext.h"
#include "system/cdate.h"

#include <algorithm>
#include <memory>
#include <vector>

using JT = JournalTransactions;

namespace {

constexpr int ncdSysCod = 2;
constexpr int ncdSortValue = 2001;
constexpr int ncdTransactionDate = 1010;
constexpr int operationTypeTotals = 6;
// Row attribute of the rows a card adds to the journal's lines.
constexpr int addedRowMark = 2;

DatiSelezionaPeriodo periodOf(const Param_JournalCompute_Balance& param)
{
    DatiSelezionaPeriodo period;
    period.SetPeriodo(param.startDate, param.endDate);
    return period;
}

// Zero is stored as an empty text, so an unused count or class leaves its field blank.
void setCount(ContCampo& record, int ncd, int value)
{
    record.CampoDatiSet(ncd, value == 0 ? QString() : QString::number(value));
}

const LangModule* languageOf(const ContBase* engine)
{
    return engine && engine->GetCartella() ? engine->GetCartella()->LangCurrent() : nullptr;
}

// A date the card cannot read counts as today, as dates do everywhere.
QDate dayOf(const QString& date)
{
    const QDate d = CDate::ToQDate(date);
    return d.isValid() ? d : CDate::ToQDate(CDate::DataOggi());
}

// Sort record of one journal line. facts is borrowed from the account index, so the index must
// stay alive for as long as the entries are in use.
struct CardEntry
{
    const JournalAccountIndex::LineFacts* facts = nullptr;
    QString key;
    int line = 0;
    int cls = 0;
};

} // namespace

CArrotonda JournalCompute::baseRounding() const
{
    return journal ? journal->AmountRounding() : CArrotonda();
}

CArrotonda JournalCompute::currencyRounding() const
{
    return journal ? journal->AccountCurrencyRounding() : CArrotonda();
}

QString JournalCompute::roundBase(const CDecimal& value) const
{
    return value.GetAsQString(baseRounding(), false);
}

QString JournalCompute::roundCurrency(const CDecimal& value) const
{
    return value.GetAsQString(currencyRounding(), false);
}

// False as well when there is no journal or no engine, which leaves out the currency fields that
// depend on it.
bool JournalCompute::multiCurrency() const
{
    return journal && journal->contBase && journal->contBase->datiBaseConta.ConMultidivisa;
}

// param is changed here: the filter fills in bClass and projectionStart when they are unset, and
// the overload called next reads both.
ContCampo JournalCompute::Get_AccountBalance(Param_JournalCompute_Balance& param) const
{
    QList<int> rows;
    FilterAccountTransactions(param, rows);
    return Get_AccountBalance(param, rows);
}

// Sums the rows in one pass and writes numbered fields: 1 opening, 2 debit, 3 credit, 4 closing
// balance, 5 movement, 6 to 10 the same in account currency, 11 to 13 the class and its amounts,
// 14 the line count, 15 the projection start. Row numbers outside the index are skipped. Without a
// journal the record stays empty.
ContCampo JournalCompute::Get_AccountBalance(
    Param_JournalCompute_Balance& param, QList<int>& rows) const
{
    ContCampo record;
    if (!journal)
        return record;
    const JournalAccountIndex::Period period(param.startDate, param.endDate);
    const auto index = journal->AccountIndex();
    const bool multi = multiCurrency();
    CDecimal opening, debit, credit, openingCur, debitCur, creditCur;
    int count = 0;
    // Only whether the lines share one currency matters.
    const QString* currency = nullptr;
    bool severalCurrencies = false;
    for (const int i : qAsConst(rows)) {
        if (i < 0 || i >= index->count())
            continue;
        const JournalAccountIndex::LineFacts& f = index->Facts(i);
        // Class 0 is left out of the sums, class 2 goes into the opening amount, and any other
        // class counts as movement of the period.
        const int cls = period.Classify(f);
        if (cls == 0)
            continue;
        if (!currency)
            currency = &f.accountCurrency;
        else if (!severalCurrencies && *currency != f.accountCurrency)
            severalCurrencies = true;
        if (cls == 2) {
            opening += f.amount;
            openingCur += f.amountAccountCurrency;
            continue;
        }
        ++count;
        // Debits are positive and credits negative in the journal. Subtracting keeps the credit
        // total positive: a line of -30 raises credit by 30. A zero amount takes the credit branch
        // and changes nothing, yet it is counted.
        if (f.amount.GetSign() > 0)
            debit += f.amount;
        else
            credit -= f.amount;
        // The opening in account currency was added above regardless of this setting, because
        // field 6 is written in either case; fields 7 to 10 are not.
        if (!multi)
            continue;
        if (f.amountAccountCurrency.GetSign() > 0)
            debitCur += f.amountAccountCurrency;
        else
            creditCur -= f.amountAccountCurrency;
    }
    // The derived fields are computed from the rounded texts, so that the record adds up as it
    // reads. With two decimals, an opening of 10.004 and a debit of 5.004 give 10.00 + 5.00 =
    // 15.00, where rounding the raw sum would give 15.01.
    const QString f1 = roundBase(opening);
    const QString f2 = roundBase(debit);
    const QString f3 = roundBase(credit);
    record.CampoDatiSet(1, f1);
    record.CampoDatiSet(2, f2);
    record.CampoDatiSet(3, f3);
    record.CampoDatiSet(4, roundBase(CDecimal(f1) + CDecimal(f2) - CDecimal(f3)));
    record.CampoDatiSet(5, roundBase(CDecimal(f2) - CDecimal(f3)));
    const QString f6 = roundCurrency(openingCur);
    record.CampoDatiSet(6, f6);
    if (multi) {
        const QString f7 = roundCurrency(debitCur);
        const QString f8 = roundCurrency(creditCur);
        record.CampoDatiSet(7, f7);
        record.CampoDatiSet(8, f8);
        record.CampoDatiSet(9, roundCurrency(CDecimal(f6) + CDecimal(f7) - CDecimal(f8)));
        record.CampoDatiSet(10, roundCurrency(CDecimal(f7) - CDecimal(f8)));
    }
    // Amounts of several currencies have no sum.
    if (severalCurrencies)
        record.CampoDatiVuotaTutti(6, 10);
    // Opening lines are not in this count, as the loop leaves them before the counter.
    setCount(record, 14, count);
    if (param.originType == JT::ORIGINTYPE_PROJECTION)
        record.CampoDatiSet(15, param.projectionStart);

    // Must come after the currency fields have been cleared, since field 13 is copied from 9 or 10
    // and would otherwise keep a sum of mixed currencies.
    setCount(record, 11, param.bClass);
    if (param.bClass >= 1 && param.bClass <= 4) {
        // Classes 1 and 2 take the closing balance, 3 and 4 the movement, and the even classes
        // turn the sign. For class 4 with a debit of 200 and a credit of 500, field 5 is -300 and
        // field 12 becomes 300.
        const bool totals = param.bClass >= 3;
        QString amount = record.CampoDatiGetString(totals ? 5 : 4);
        QString amountCur = record.CampoDatiGetString(totals ? 10 : 9);
        if (param.bClass == 2 || param.bClass == 4) {
            amount = CStringNumero::ImportoInvertiSegno(amount);
            amountCur = CStringNumero::ImportoInvertiSegno(amountCur);
        }
        record.CampoDatiSet(12, amount);
        record.CampoDatiSet(13, amountCur);
    }
    return record;
}

RigaList JournalCompute::Get_AccountCard(Param_JournalCompute_Balance& param) const
{
    QList<int> rows;
    FilterAccountTransactions(param, rows);
    return Get_AccountCard(param, rows);
}

// The text ends in a space so that callers can put it straight in front of a description. Other
// origins, or a missing language, give an empty prefix.
QString JournalCompute::Get_AccountCard_GetValueOriginText(
    JT::OriginType origin, const LangModule* language)
{
    if (!language)
        return QString();
    switch (origin) {
    case JT::ORIGINTYPE_BUDGET:
        return ContaText(ContaText::TXT_SCHEDACONTO_BUDGET, -1).translate(language)
            + QLatin1Char(' ');
    case JT::ORIGINTYPE_PROJECTION:
        return ContaText(ContaText::TXT_SCHEDACONTO_PROJECTION, -1).translate(language)
            + QLatin1Char(' ');
    default:
        return QString();
    }
}

// Builds the row that stands for the lines before the period. lastLine is the last of those lines,
// or an empty row if there was none; onlyOpening tells whether they were all opening operations,
// which decides the row's text, its type and whether it refers back to a source line.
TipoRiga JournalCompute::Get_AccountCard_GetRigaCarryForward(bool onlyOpening,
    const Param_JournalCompute_Balance& param, const QString& date, TipoRiga lastLine,
    const QString& currency) const
{
    const LangModule* language = languageOf(journal ? journal->contBase : nullptr);
    const QString origin
        = Get_AccountCard_GetValueOriginText(JT::OriginType(param.originType), language);
    TipoRiga row;
    row.CampoDatiSetInt(JT::JOriginType, param.originType);
    if (onlyOpening) {
        row.CampoDatiSet(ncdSysCod, QStringLiteral("Opening"));
        row.CampoDatiSetInt(JT::JOperationType, JT::OPERATIONTYPE_OPENING);
        // Leads to the last opening line.
        row.CampoDatiSetCopy(JT::JTableOrigin, lastLine);
        row.CampoDatiSetCopy(JT::JRowOrigin, lastLine);
        row.TakeOriginOf(lastLine);
        row.CampoDatiSet(JT::JDescription,
            origin + ContaText(ContaText::TXT_SALDOINIZIALE, -1).translate(language));
    } else {
        row.CampoDatiSet(ncdSysCod, QStringLiteral("CarryForward"));
        row.CampoDatiSetInt(JT::JOperationType, JT::OPERATIONTYPE_CARRYFORWARD);
        row.CampoDatiSet(JT::JDescription,
            origin + ContaText(ContaText::TXT_RIPORTOPRECEDENTE, -1).translate(language));
    }
    row.CampoDatiSet(JT::JDate, date);
    // Get_AccountCard has already written the running balance into lastLine, so it is copied here
    // and not summed again.
    row.CampoDatiSetCopy(JT::JBalance, lastLine);
    row.CampoDatiSetCopy(JT::JBalanceAccountCurrency, lastLine);
    row.CampoDatiSet(JT::JAccountCurrency, currency);
    row.protezione = TipoRiga::Protetta;
    row.valore8 = addedRowMark;
    return row;
}

// Works in four steps: collect the usable rows with a sort key, sort them, run the balance over
// them while copying the lines of the period into the card, then add the totals row if asked for.
// The carry-forward row is inserted on reaching the first listed line, when the balance before it
// is known.
RigaList JournalCompute::Get_AccountCard(
    Param_JournalCompute_Balance& param, QList<int>& rows) const
{
    RigaList card;
    if (!journal)
        return card;
    const DatiSelezionaPeriodo period = periodOf(param);
    const JournalAccountIndex::Period classes(param.startDate, param.endDate);
    const auto index = journal->AccountIndex();
    const int sortColumn = param.sortColumn;
    // A sort on any other column than the transaction date stores its key in the row too.
    const bool ownSortValue = sortColumn != 0 && sortColumn != ncdTransactionDate;
    // Sorting on the date compares numbers instead of texts.
    const bool byDate = sortColumn == JT::JDate || sortColumn == ncdTransactionDate;

    std::vector<CardEntry> entries;
    entries.reserve(size_t(rows.size()));
    std::unique_ptr<TipoRiga> lastOpening;
    QSet<QString> currencies;
    for (const int i : qAsConst(rows)) {
        if (i < 0 || i >= index->count())
            continue;
        const JournalAccountIndex::LineFacts& f = index->Facts(i);
        currencies.insert(f.accountCurrency);
        CardEntry e;
        e.line = i;
        e.facts = &f;
        e.cls = classes.Classify(f);
        e.key = f.date;
        if (ownSortValue && !byDate) {
            // A line with nothing in the sort column keeps its date as key, so it is placed by
            // comparing that date text with the other lines' values.
            const QString value = journal->lines.at(i)->CampoDatiGetString(sortColumn);
            if (!value.isEmpty())
                e.key = value;
        }
        entries.push_back(std::move(e));
    }
    // Lines outside the period count here too, because they enter the running balance: one line in
    // a second currency is enough to leave the common currency empty.
    const QString currency = currencies.size() == 1 ? *currencies.cbegin() : QString();
    const bool showCurrency = currencies.size() == 1 || !multiCurrency();
    if (sortColumn != 0) {
        // One date key below -1 switches the whole sort to the text keys. Deciding line by line
        // would compare some pairs by number and others by text, and the order could contradict
        // itself.
        const bool numeric = byDate
            && std::none_of(entries.cbegin(), entries.cend(),
                [](const CardEntry& e) { return e.facts->dateKey < -1; });
        // The operation type ranks before the key, so lines of one type stay together whatever
        // their dates. The sort is stable: lines equal in both keep the order they had in rows.
        std::stable_sort(
            entries.begin(), entries.end(), [numeric](const CardEntry& a, const CardEntry& b) {
                if (a.facts->operationType != b.facts->operationType)
                    return a.facts->operationType < b.facts->operationType;
                return numeric ? a.facts->dateKey < b.facts->dateKey : a.key < b.key;
            });
    }

    // Running balances over every line in card order, those outside the
    // period included: the balance carried into the period holds every
    // earlier line.
    const CArrotonda baseRule = baseRounding();
    const CArrotonda currencyRule = currencyRounding();
    CDecimal balance, balanceCur, debit, credit, debitCur, creditCur;
    bool pending = true;
    bool onlyOpening = true;
    const TipoRiga* last = nullptr;
    QString carryForwardDate = param.startDate;
    for (size_t n = 0; n < entries.size(); ++n) {
        const CardEntry& e = entries[n];
        const JournalAccountIndex::LineFacts& f = *e.facts;
        // Rounded at each step, so the next balance starts from the figure the row shows. With two
        // decimals, three lines of 0.004 leave the balance at 0.00.
        balance = (balance + f.amount).Arrotonda(baseRule);
        if (showCurrency)
            balanceCur = (balanceCur + f.amountAccountCurrency).Arrotonda(currencyRule);
        // The line is already in the balance above; it just gets no row.
        if (e.cls == 0)
            continue;
        auto row = std::make_unique<TipoRiga>(*journal->lines.at(e.line));
        // The line's fields are copied once, with room for the three written
        // here: a write to the shared copy would grow it by half again.
        row->contDati.reserve(row->contDati.count() + 3);
        if (ownSortValue)
            row->CampoDatiSet(ncdSortValue, e.key);
        const QString balanceText = balance.GetAsQString(baseRule, false);
        row->CampoDatiSet(JT::JBalance, balanceText);
        if (showCurrency) {
            // In the base currency both balances read the same: the row holds
            // one text for them, as the cards of a large book are kept whole.
            const QString balanceCurText = balanceCur.GetAsQString(currencyRule, false);
            row->CampoDatiSet(JT::JBalanceAccountCurrency,
                balanceCurText == balanceText ? balanceText : balanceCurText);
        }
        if (e.cls == 2) {
            // Without a start date, the first dated line of class 2 gives the carry-forward row
            // its date.
            if (carryForwardDate.isEmpty() && !f.date.isEmpty())
                carryForwardDate = f.date;
            // Kept for the carry-forward row; not listed.
            lastOpening = std::move(row);
            last = lastOpening.get();
            // A single ordinary operation before the period is enough to turn the opening row into
            // a carry-forward row.
            if (f.operationType != JT::OPERATIONTYPE_OPENING)
                onlyOpening = false;
            continue;
        }
        // pending makes sure the row is added once, before the first listed line. With n at 0
        // nothing comes before that line, so there is nothing to carry forward.
        if (n > 0 && pending && param.addCarryForwardRow)
            card.AddRiga(Get_AccountCard_GetRigaCarryForward(onlyOpening, param, carryForwardDate,
                             last ? *last : TipoRiga(), currency),
                false);
        // These sums cover the listed lines only and stay unrounded until the totals row is
        // written.
        if (param.addTotalsRow) {
            if (f.amount.GetSign() > 0)
                debit += f.amount;
            else
                credit -= f.amount;
            if (showCurrency) {
                if (f.amountAccountCurrency.GetSign() > 0)
                    debitCur += f.amountAccountCurrency;
                else
                    creditCur -= f.amountAccountCurrency;
            }
        }
        // Taken before the move: the card receives ownership of the row, but the row itself stays
        // at the same address, so last remains valid for the totals.
        last = row.get();
        pending = false;
        card.listaRighe.push_back(std::move(row));
    }
    // No line was listed, though the account has lines: the carry-forward row is then added here,
    // after the loop.
    if (pending && !entries.empty() && param.addCarryForwardRow)
        card.AddRiga(Get_AccountCard_GetRigaCarryForward(
                         onlyOpening, param, carryForwardDate, last ? *last : TipoRiga(), currency),
            false);
    if (!param.addTotalsRow)
        return card;

    ContBase* engine = journal->contBase;
    const LangModule* language = languageOf(engine);
    const QString yearStart = engine ? engine->datiBaseConta.DataInizio : QString();
    const QString yearEnd = engine ? engine->datiBaseConta.DataFine : QString();
    TipoRiga totals;
    totals.CampoDatiSet(ncdSysCod, QStringLiteral("Totals"));
    totals.CampoDatiSetInt(JT::JOriginType, param.originType);
    totals.CampoDatiSetInt(JT::JOperationType, operationTypeTotals);
    QString date = param.endDate;
    // With an open end the totals row takes the later of the last row's date and the end of the
    // accounting year. The comparison is on text and relies on date texts sorting in time order.
    if (date.isEmpty()) {
        const QString lastDate = last ? last->CampoDatiGetString(JT::JDate) : QString();
        date = std::max(lastDate, yearEnd);
    }
    totals.CampoDatiSet(JT::JDate, date);
    QString description
        = Get_AccountCard_GetValueOriginText(JT::OriginType(param.originType), language)
        + ContaText(ContaText::TXT_TOTALEMOVIMENTI, -1).translate(language);
    // The period is named only if it differs from the accounting year and has at least one bound;
    // a card over the whole year carries the plain text.
    if ((param.startDate != yearStart || param.endDate != yearEnd)
        && (!param.startDate.isEmpty() || !param.endDate.isEmpty())) {
        QString name = period.CreaString_PeriodoEsatto(false, language);
        if (name.isEmpty())
            name = period.CreaString_Periodo();
        description += QStringLiteral(" [") + name + QLatin1Char(']');
    }
    totals.CampoDatiSet(JT::JDescription, description);
    totals.CampoDatiSet(JT::JDebitAmount, roundBase(debit));
    totals.CampoDatiSet(JT::JCreditAmount, roundBase(credit));
    // The balance comes from the last row and not from debit minus credit, because it also holds
    // what was carried into the period.
    if (last)
        totals.CampoDatiSetCopy(JT::JBalance, *last);
    if (showCurrency) {
        totals.CampoDatiSet(JT::JDebitAmountAccountCurrency, roundCurrency(debitCur));
        totals.CampoDatiSet(JT::JCreditAmountAccountCurrency, roundCurrency(creditCur));
        if (last)
            totals.CampoDatiSetCopy(JT::JBalanceAccountCurrency, *last);
        totals.CampoDatiSet(JT::JAccountCurrency, currency);
    }
    totals.protezione = TipoRiga::Protetta;
    totals.stileNr = StileRiga::StileNrGetDefaultBold();
    totals.valore8 = addedRowMark;
    card.AddRiga(totals, false);
    return card;
}

QString JournalCompute::Get_AccountInterest(Param_JournalCompute_Balance& param, QString rate) const
{
    QList<int> rows;
    FilterAccountTransactions(param, rows);
    return Get_AccountInterest(param, rows, rate);
}

// Multiplies each balance by the days it stood, sums debit and credit balances apart, and applies
// the yearly percentage over 365 days. The sign of the rate picks the side: a positive rate works
// on debit balances, a negative one on credit balances.
QString JournalCompute::Get_AccountInterest(
    Param_JournalCompute_Balance& param, QList<int>& rows, QString rate) const
{
    if (!journal)
        return QString();
    // Both rows are needed as limits: the carry-forward row brings in the balance from before the
    // period, and the totals row ends the last interval. The flags stay set in the caller's param.
    param.addCarryForwardRow = true;
    param.addTotalsRow = true;
    const RigaList card = Get_AccountCard(param, rows);
    CDecimal debitSum, creditSum;
    bool firstDay = true;
    // A balance holds until the date of the next row. The last row has no interval of its own, so
    // the loop stops one short.
    for (int i = 0; i + 1 < card.count(); ++i) {
        const TipoRiga& row = *card.at(i);
        qint64 days = dayOf(row.CampoDatiGetString(JT::JDate))
                          .daysTo(dayOf(card.at(i + 1)->CampoDatiGetString(JT::JDate)));
        // Dates can run backwards when the card is not in date order; such a step adds no days.
        if (days < 0)
            continue;
        // The first day of the first interval counts too.
        if (firstDay) {
            ++days;
            firstDay = false;
        }
        const CDecimal balance = row.CampoDatiGetDecimal(JT::JBalanceAccountCurrency);
        if (days == 0 || balance.IsZero())
            continue;
        if (balance.GetSign() > 0)
            debitSum += balance * CDecimal(long(days));
        else
            creditSum += balance.GetInvertSign() * CDecimal(long(days));
    }
    rate = rate.trimmed();
    // An unreadable rate gives an empty text, while a rate of zero passes both branches below and
    // gives a rounded zero.
    if (!CDecimal::IsStringNumberValid(rate))
        return QString();
    const CDecimal r(rate);
    const CDecimal year(365);
    const CDecimal hundred(100);
    CDecimal interest;
    // A balance of 1000 on 1 January with totals on 31 January counts 30 + 1 = 31 days. At a rate
    // of 5 this is 1000 * 31 * 5 / 365 / 100 = 4.2466, or 4.25 with two decimals.
    if (r.GetSign() > 0)
        interest = debitSum * r / year / hundred;
    else if (r.GetSign() < 0)
        interest = creditSum * r.GetInvertSign() / year / hundred;
    return roundBase(interest);
}
