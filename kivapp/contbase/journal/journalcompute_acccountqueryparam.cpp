/*
 * Holds the values of one query condition by level and tests journal values against them.
 * SetAccount sorts what it receives into exact values and patterns, and MatchValore tries the
 * exact set before the patterns. Filling and testing need the same case setting, as each
 * upper-cases its own side only when case does not matter.
 */
#include "kivapp/contbase/journal/journalcompute_acccountqueryparam.h"

#include "base/tables/tipocampoconparti.h"
#include "system/globpattern.h"

namespace {

bool validLevel(int level)
{
    return level >= 0 && level < JournalCompute_AcccountQueryParam::LEVELS;
}

} // namespace

void JournalCompute_AcccountQueryParam::SetAccount(QString value, int level, bool caseSensitive)
{
    if (!validLevel(level))
        return;
    // Trimmed before the test, so a blank alternative such as the second one in "100| " is dropped
    // instead of being stored as an empty value.
    value = value.trimmed();
    if (value.isEmpty())
        return;
    if (!caseSensitive)
        value = value.toUpper();
    if (level == 0 && firstAccount.isEmpty())
        firstAccount = value;
    if (GlobPattern::HasWildcard(value))
        wildcardValues[level].append(value);
    else
        exactValues[level].insert(value);
}

bool JournalCompute_AcccountQueryParam::MatchValore(
    const QString& value, int level, bool caseSensitive) const
{
    // A level out of range or without values restricts nothing.
    if (!validLevel(level) || isEmpty(level))
        return true;
    const QString valore = caseSensitive ? value : value.toUpper();
    const QSet<QString>& esatti = exactValues[level];
    if (valore.isEmpty() && esatti.contains(TipoCampoConParti::EmptyAccountSymbol))
        return true;
    if (esatti.contains(valore))
        return true;
    return MatchWildcard(wildcardValues[level], valore);
}

bool JournalCompute_AcccountQueryParam::MatchWildcard(
    const QStringList& patterns, const QString& value)
{
    for (const QString& pattern : patterns)
        if (GlobPattern::Match(pattern, value))
            return true;
    return false;
}

bool JournalCompute_AcccountQueryParam::isEmpty(int level) const
{
    return !validLevel(level) || (exactValues[level].isEmpty() && wildcardValues[level].isEmpty());
}
