#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

// One run of a command of the user's (an export, a batch command): a limit
// that holds per run and not per step, such as the time budget formulas
// may take when the command builds the journal several times, keeps what
// the steps spent in a value of the run. Runs opened inside one join it;
// the values go when the outermost run ends. GUI thread only.
class CommandRun
{
public:
    CommandRun();
    ~CommandRun();
    CommandRun(const CommandRun&) = delete;
    CommandRun& operator=(const CommandRun&) = delete;

    static bool IsActive();
    // The value kept under the key for the run; null outside a run.
    static QVariant* Value(const QString& key);

private:
    static int depth;
    static QHash<QString, QVariant>& values();
};
