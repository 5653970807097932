/*
 * Sorts journal lines into groups by origin file, account type and upper-cased account, and reads
 * their dates, amounts and types out of the fields once, so that balance queries can look lines up
 * instead of scanning the journal. The groups hold positions in the journal, and factPos turns
 * such a position into the place of the line's facts. JournalTransactions hands the index out as a
 * shared pointer under a mutex: the present one while it still fits the lines, the same one
 * extended when lines were appended and nobody else holds it, otherwise a new one.
 */
#include "kivapp/contbase/journal/journalaccountindex.h"

#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/periodseries/calcolaserieperiodi.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"

#include <QMutexLocker>

using JT = JournalTransactions;

namespace {

constexpr qint64 notADate = -2;

qint64 lastNrUnicoOf(const RigaList& lines)
{
    return lines.count() == 0 ? -1 : lines.at(lines.count() - 1)->nrUnico;
}

} // namespace

// Digits are appended one by one, so "20240315" gives 20240315 and a later date gives a larger
// key; "2024-03-15" has ten characters and gives -2.
qint64 JournalAccountIndex::DateKey(const QString& date)
{
    if (date.isEmpty())
        return -1;
    if (date.size() != 8)
        return notADate;
    qint64 key = 0;
    for (const QChar c : date) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return notADate;
        key = key * 10 + (c.unicode() - '0');
    }
    return key;
}

JournalAccountIndex::Period::Period(const QString& start, const QString& end)
    : start(start)
    , end(end)
    , startKey(DateKey(start))
    , endKey(DateKey(end))
    , numeric(startKey != notADate && endKey != notADate)
{
}

int JournalAccountIndex::Period::Classify(const LineFacts& line) const
{
    if (line.operationType == JT::OPERATIONTYPE_OPENING)
        return 2;
    // One bound or line date that is not numeric is enough to send the original texts to the
    // period series' own classification.
    if (!numeric || line.dateKey == notADate) {
        DatiSelezionaPeriodo period;
        period.SetPeriodo(start, end);
        return CalcolaSeriePeriodi::GetTipoRegistra(
            line.date, JT::OperationType(line.operationType), period);
    }
    const qint64 d = line.dateKey;
    // An empty line date has key -1 and so falls before any start that is set. An empty bound is
    // -1 too, hence the >= 0 tests: without the one on endKey, an open end would put every dated
    // line after the period.
    if (startKey >= 0 && d < startKey)
        return 2;
    return endKey >= 0 && d > endKey ? 0 : 3;
}

JournalAccountIndex::JournalAccountIndex(const RigaList& lines)
    : lastNrUnico(lastNrUnicoOf(lines))
{
    std::vector<LineFacts> inJournalOrder;
    addLines(lines, 0, inJournalOrder);
    // The facts of one account lie side by side: a query reads them in a
    // row instead of jumping through the whole journal.
    factPos.resize(size_t(lines.count()));
    facts.reserve(size_t(lines.count()));
    for (const Group& g : qAsConst(groups)) {
        for (const QVector<int>& accountLines : g.byAccount) {
            for (const int i : accountLines) {
                factPos[size_t(i)] = int(facts.size());
                facts.push_back(std::move(inJournalOrder[size_t(i)]));
            }
        }
    }
}

void JournalAccountIndex::addLines(
    const RigaList& lines, int first, std::vector<LineFacts>& inJournalOrder)
{
    inJournalOrder.resize(size_t(lines.count() - first));
    for (int i = first; i < lines.count(); ++i) {
        const TipoRiga& riga = *lines.at(i);
        LineFacts& f = inJournalOrder[size_t(i - first)];
        f.date = riga.CampoDatiGetString(JT::JDate);
        f.dateKey = DateKey(f.date);
        f.accountCurrency = riga.CampoDatiGetString(JT::JAccountCurrency);
        f.amount = CDecimal(riga.CampoDatiGetString(JT::JAmount));
        f.amountAccountCurrency = CDecimal(riga.CampoDatiGetString(JT::JAmountAccountCurrency));
        f.originType = riga.CampoDatiGetInt(JT::JOriginType);
        f.operationType = riga.CampoDatiGetInt(JT::JOperationType);
        Group& g = groups[qMakePair(
            riga.CampoDatiGetString(JT::JOriginFile), riga.CampoDatiGetInt(JT::JAccountType))];
        g.all.append(i);
        g.byAccount[riga.CampoDatiGetString(JT::JAccount).toUpper()].append(i);
    }
}

// Compares the line count and the nrUnico at the index's last position; a field changed in place
// does not show here, so such a change needs DropAccountIndex.
bool JournalAccountIndex::IsPrefixOf(const RigaList& lines) const
{
    const size_t n = facts.size();
    if (size_t(lines.count()) < n)
        return false;
    return n == 0 ? lastNrUnico == -1 : lines.at(int(n) - 1)->nrUnico == lastNrUnico;
}

void JournalAccountIndex::Extend(const RigaList& lines)
{
    // Taken before facts grows: extending 100 lines to 103 numbers the new ones 100 to 102, which
    // keeps every group in journal order.
    const int first = int(facts.size());
    std::vector<LineFacts> added;
    addLines(lines, first, added);
    factPos.resize(size_t(lines.count()));
    for (size_t k = 0; k < added.size(); ++k) {
        factPos[size_t(first) + k] = int(facts.size());
        facts.push_back(std::move(added[k]));
    }
    lastNrUnico = lastNrUnicoOf(lines);
}

bool JournalAccountIndex::IsValidFor(const RigaList& lines) const
{
    return size_t(lines.count()) == facts.size() && lastNrUnicoOf(lines) == lastNrUnico;
}

// The result points into the index, so the caller must keep the shared pointer while using it;
// holding it also keeps AccountIndex from extending this index meanwhile.
const QVector<int>* JournalAccountIndex::Lines(const QString& fileCode, int accountType) const
{
    const auto g = groups.constFind(qMakePair(fileCode, accountType));
    return g == groups.cend() ? nullptr : &g->all;
}

const QVector<int>* JournalAccountIndex::Lines(
    const QString& fileCode, int accountType, const QString& upperAccount) const
{
    const auto g = groups.constFind(qMakePair(fileCode, accountType));
    if (g == groups.cend())
        return nullptr;
    const auto a = g->byAccount.constFind(upperAccount);
    return a == g->byAccount.cend() ? nullptr : &a.value();
}

QList<QString> JournalAccountIndex::Accounts(const QString& fileCode, int accountType) const
{
    const auto g = groups.constFind(qMakePair(fileCode, accountType));
    return g == groups.cend() ? QList<QString>() : g->byAccount.keys();
}

// Gives up the journal's own reference; callers that still hold the index keep reading the old
// state.
void JournalTransactions::DropAccountIndex()
{
    QMutexLocker lock(&accountIndexMutex);
    accountIndex.reset();
}

std::shared_ptr<const JournalAccountIndex> JournalTransactions::AccountIndex() const
{
    QMutexLocker lock(&accountIndexMutex);
    if (accountIndex && accountIndex->IsValidFor(lines))
        return accountIndex;
    // Lines appended to a journal whose index nobody holds (budget formulas
    // querying the journal being built) join it instead of a full rebuild.
    if (accountIndex && accountIndex.use_count() == 1 && accountIndex->IsPrefixOf(lines))
        accountIndex->Extend(lines);
    else
        accountIndex = std::make_shared<JournalAccountIndex>(lines);
    return accountIndex;
}
