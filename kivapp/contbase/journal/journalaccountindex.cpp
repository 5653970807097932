#include "kivapp/contbase/journal/journalaccountindex.h"

#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/journal/journaltransactions.h"

#include <QMutexLocker>

using JT = JournalTransactions;

namespace {

qint64 lastNrUnicoOf(const RigaList& lines)
{
    return lines.count() == 0 ? -1 : lines.at(lines.count() - 1)->nrUnico;
}

} // namespace

JournalAccountIndex::JournalAccountIndex(const RigaList& lines)
    : lastNrUnico(lastNrUnicoOf(lines))
{
    facts.reserve(size_t(lines.count()));
    for (int i = 0; i < lines.count(); ++i) {
        const TipoRiga& riga = *lines.at(i);
        LineFacts f;
        f.date = riga.CampoDatiGetString(JT::JDate);
        f.accountCurrency = riga.CampoDatiGetString(JT::JAccountCurrency);
        f.amount = CDecimal(riga.CampoDatiGetString(JT::JAmount));
        f.amountAccountCurrency = CDecimal(riga.CampoDatiGetString(JT::JAmountAccountCurrency));
        f.originType = riga.CampoDatiGetInt(JT::JOriginType);
        f.operationType = riga.CampoDatiGetInt(JT::JOperationType);
        facts.push_back(f);
        Group& g = groups[qMakePair(
            riga.CampoDatiGetString(JT::JOriginFile), riga.CampoDatiGetInt(JT::JAccountType))];
        g.all.append(i);
        g.byAccount[riga.CampoDatiGetString(JT::JAccount).toUpper()].append(i);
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
