#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class QJSEngine;
class QObject;
class QString;

namespace JsScripts {

// The JavaScript engine calls no code of the program while a script runs in
// its own statements, so nothing would see the user's cancel or a limit
// that the engine's thread must enforce. The hook is the engine's own: it
// compiles scripts with a check before each new line and at each call of a
// script function, as the legacy engine's agent checks each statement, and
// calls the check of the run there. It costs the engine its compiler to
// machine code while it is on. A loop written on one line would pass no
// check inside: the script text the program compiles calls a check at each
// turn of every loop (WithLoopChecks), and so does code the script makes as
// it runs (eval, new Function). Once the engine is interrupted, every check
// fails: no script function starts any more, so that no catch keeps the
// run alive. GUI thread, but for the guard's own thread.
class JsEngineHook
{
public:
    // Installs the hook on a new engine, before it has compiled anything;
    // false where the engine cannot have one.
    static bool Install(QJSEngine& engine);
    // The check the hook calls from now on; an empty one for none. Either
    // lets the engine's functions start again after a stop.
    static void SetCheck(QJSEngine& engine, std::function<void()> check);
    // The object the engine posts its promise jobs to, as events; null
    // without the hook.
    static QObject* PromiseJobs(QJSEngine& engine);
    // Whether the engine has the hook.
    static bool IsInstalled(QJSEngine& engine);
    // The script text as the engine with the hook is to compile it: the
    // same, with a call that passes the check at the start of each loop's
    // body, on the body's lines, and the texts of direct eval calls checked
    // as they run. The text as it is for an engine without the hook and for
    // a text the parser refuses (the engine names its fault). A text whose
    // checks cannot be made (one nested deeper than the parser's walk takes)
    // gives code that throws a SyntaxError saying it was not run. `inWith`
    // for a text a direct eval runs inside a `with` statement.
    static QString WithLoopChecks(QJSEngine& engine, const QString& code, bool inWith = false);

    // A script that passes no check for this long of its own time (time its
    // dialogs wait for the person, and the program's own work in steps of
    // its progress service, do not count) is one that neither Escape nor
    // anything else reaches: the guard stops it, whatever form kept the
    // checks away.
    static constexpr int DefaultUncheckedLimitMs = 5000;
    static int UncheckedLimitMs();
    // Tests shorten it; 0 or less gives the default.
    static void SetUncheckedLimitMs(int ms);

    // A text up to this long is replaced by a global regular expression in
    // the engine's one step, which takes a tenth of a second at most, and
    // split by one up to 16 Ki characters; a longer one a match at a time,
    // so that the checks are passed.
    static constexpr int DefaultOneStepRegExpLength = 1 << 20;
    static int OneStepRegExpLength();
    // Tests shorten it for engines hooked from then on; less than 0 gives
    // the default.
    static void SetOneStepRegExpLength(int length);

    // Watches, from a thread of its own, the checks of a hooked engine
    // that has a check set; made after the engine and the check, destroyed
    // before them.
    class UncheckedGuard
    {
    public:
        UncheckedGuard(QJSEngine& engine, int limitMs = UncheckedLimitMs());
        ~UncheckedGuard();
        UncheckedGuard(const UncheckedGuard&) = delete;
        UncheckedGuard& operator=(const UncheckedGuard&) = delete;

        // Whether the guard stopped the script.
        bool Stopped() const { return m_stopped.load(); }

    private:
        std::atomic<bool> m_stopped { false };
        std::mutex m_mutex;
        std::condition_variable m_wake;
        bool m_done = false;
        std::thread m_thread;
    };

private:
    // The check the loops' calls reach, eval and the function constructors
    // that check the code they are given, and the sort and searches of long
    // arrays in pieces that an interruption stops.
    static void DefineChecks(QJSEngine& engine);
};

} // namespace JsScripts
