#pragma once

#include <QString>

class QJSEngine;

namespace JsScripts {

// The memory bound of scripts on the JavaScript engine, which has no heap
// limit of its own: the built-in calls that make one long text from a
// count (repeat, padStart, padEnd) refuse a text longer than the bound with
// a RangeError before they make it. Texts built otherwise are bounded by the
// engine itself, whose allocation failure the entries catch
// (system/scriptmemoryguard.h). JSON.parse refuses a text whose arrays
// would overrun the engine's stack (JsJsonBound). GUI thread.
class JsEngineLimits
{
public:
    // 64 Mi characters, 128 MB: far beyond any report or export text.
    static constexpr int DefaultMaxStringLength = 1 << 26;

    // Puts the bound on the engine's built-ins before any script of the run;
    // an engine that has it already keeps it.
    static void Install(QJSEngine& engine);

    // After an allocation failure an engine is only destroyed: its callers
    // mark it, and later calls on it refuse to run.
    static void SetOutOfMemory(QJSEngine& engine);
    static bool IsOutOfMemory(const QJSEngine& engine);

    static int MaxStringLength();
    // Tests lift the bound to reach the engine's own limit.
    static void SetMaxStringLength(int length);

    // The error text of a script that ran out of memory.
    static QString OutOfMemoryText();
};

} // namespace JsScripts
