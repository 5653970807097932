#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <array>

// One condition of a parsed account query: the values accepted in one
// journal column (level 0) and, for accounts, in each segment level 1 to 10,
// as exact values and wildcard patterns. A condition without values accepts
// everything. Values are stored upper-cased unless case-sensitive. A plain
// value.
class JournalCompute_AcccountQueryParam
{
public:
    static constexpr int LEVELS = 11;

    void SetAccount(QString value, int level, bool caseSensitive);
    bool MatchValore(const QString& value, int level, bool caseSensitive) const;
    static bool MatchWildcard(const QStringList& patterns, const QString& value);
    bool isEmpty(int level) const;

    // XML name of the journal column; empty for the account condition.
    QString columnName;
    int columnId = 0;
    std::array<QSet<QString>, LEVELS> exactValues;
    std::array<QStringList, LEVELS> wildcardValues;
    // The first value given at level 0, exact or pattern, in query order:
    // it decides the kind of account a query selects.
    QString firstAccount;
};
