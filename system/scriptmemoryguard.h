#pragma once

#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <new>
#include <thread>

// A script asks its engine for memory without bound: a text too long for a
// string, or more than the system gives, makes the engine's allocation
// throw std::bad_alloc, which would end the program. Every entry into an
// engine runs through here: false when the call ran out of memory. The
// engine is then fit only to be destroyed (its own state was unwound in the
// middle of a step), so callers end the script and use the engine no more.
template <typename Call> bool RunScriptGuardedAgainstMemory(Call&& call)
{
    try {
        call();
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// The memory one script run may take. Neither engine has a heap limit of its
// own, and the system's is the machine's: from a thread of its own the guard
// watches how far the process's resident size has grown since the run
// began, and once the growth passes the limit it calls `stop` (on that
// thread; it must be safe there) so that the engine ends the run. A step
// under way still finishes, so the peak can pass the limit by what one step
// takes. What earlier runs left resident (the legacy engine's allocator
// keeps what it took, and serves later runs from it without the resident
// size growing) counts against the limit. Made and destroyed on the
// engine's thread.
class ScriptMemoryGuard
{
public:
    // What a desktop affords one add-on beside the program and its books.
    static constexpr qint64 DefaultLimitBytes = qint64(1) << 30;

    // One whole run, from before its engine is made to after it is gone:
    // at its end the allocator's free memory goes back to the system, and
    // what the run left resident is counted for the runs after it.
    class Run
    {
    public:
        Run();
        ~Run();
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;

    private:
        qint64 m_start;
    };

    explicit ScriptMemoryGuard(std::function<void()> stop, qint64 limitBytes = LimitBytes());
    ~ScriptMemoryGuard();
    ScriptMemoryGuard(const ScriptMemoryGuard&) = delete;
    ScriptMemoryGuard& operator=(const ScriptMemoryGuard&) = delete;

    // Whether the run passed the limit (and was told to stop).
    bool Exceeded() const { return m_exceeded.load(); }

    // The limit of the runs to come; 0 or less gives the default.
    static qint64 LimitBytes();
    static void SetLimitBytes(qint64 bytes);

    // The process's resident size now; 0 where it cannot be read.
    static qint64 ResidentBytes();
    // What earlier runs left resident, as far as it is known.
    static qint64 KeptBytes();
    // Hands the memory the allocator keeps free back to the system: a run
    // that took a gigabyte would otherwise leave it with the program.
    static void ReleaseFreeMemory();

private:
    std::function<void()> m_stop;
    std::atomic<bool> m_exceeded { false };
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_thread;
};
