/*
 * Counts the open runs in one static depth over one shared table of values, emptied when the depth
 * returns to zero.
 */
#include "base/services/commandrun.h"

int CommandRun::depth = 0;

CommandRun::CommandRun()
{
    ++depth;
}

CommandRun::~CommandRun()
{
    if (--depth == 0)
        values().clear();
}

bool CommandRun::IsActive()
{
    return depth > 0;
}

QVariant* CommandRun::Value(const QString& key)
{
    // A key not yet kept gets an invalid QVariant.
    return depth > 0 ? &values()[key] : nullptr;
}

QHash<QString, QVariant>& CommandRun::values()
{
    static QHash<QString, QVariant> kept;
    return kept;
}
