#include "kivapp/contbase/journal/journalaccountindex.h"

#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/calcolaserieperiodi.h"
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
    if (!numeric || line.dateKey == notADate) {
        DatiSelezionaPeriodo period;
        period.SetPeriodo(start, end);
        return CalcolaSeriePeriodi::GetTipoRegistra(
            line.date, JT::OperationType(line.operationType), period);
    }
    const qint64 d = line.dateKey;
    if (startKey >= 0 && d < startKey)
        return 2;
    return endKey >= 0 && d > endKey ? 0 : 3;
}

JournalAccountIndex::JournalAccountIndex(const RigaList& lines)
    : lastNrUnico(lastNrUnicoOf(lines))
{
    std::vector<LineFacts> inJournalOrder(size_t(lines.count()));
    for (int i = 0; i < lines.count(); ++i) {
        const TipoRiga& riga = *lines.at(i);
        LineFacts& f = inJournalOrder[size_t(i)];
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

bool JournalAccountIndex::IsValidFor(const RigaList& lines) const
{
    return size_t(lines.count()) == facts.size() && lastNrUnicoOf(lines) == lastNrUnico;
}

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

std::shared_ptr<const JournalAccountIndex> JournalTransactions::AccountIndex() const
{
    QMutexLocker lock(&accountIndexMutex);
    if (!accountIndex || !accountIndex->IsValidFor(lines))
        accountIndex = std::make_shared<const JournalAccountIndex>(lines);
    return accountIndex;
}
