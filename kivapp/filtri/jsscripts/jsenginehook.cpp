#include "kivapp/filtri/jsscripts/jsenginehook.h"

#include <QJSEngine>

#include <private/qv4debugging_p.h>
#include <private/qv4engine_p.h>

namespace JsScripts {

#if QT_CONFIG(qml_debug)

namespace {

// The engine's debugging interface, used only for its calls at each line
// and function: it never pauses the script.
class CheckingHook : public QV4::Debugging::Debugger
{
public:
    std::function<void()> check;

    bool pauseAtNextOpportunity() const override { return bool(check); }
    void maybeBreakAtInstruction() override { runCheck(); }
    void enteringFunction() override { runCheck(); }
    void leavingFunction(const QV4::ReturnedValue&) override { }
    void aboutToThrow() override { }

private:
    void runCheck()
    {
        // A check that processes events may start a script of its own,
        // which has its own engine; this one is not entered again.
        if (check && !m_inCheck) {
            m_inCheck = true;
            check();
            m_inCheck = false;
        }
    }

    bool m_inCheck = false;
};

CheckingHook* hookOf(QJSEngine& engine)
{
    QV4::ExecutionEngine* v4 = engine.handle();
    return v4 ? dynamic_cast<CheckingHook*>(v4->debugger()) : nullptr;
}

} // namespace

bool JsEngineHook::Install(QJSEngine& engine)
{
    QV4::ExecutionEngine* v4 = engine.handle();
    if (!v4 || v4->debugger())
        return hookOf(engine) != nullptr;
    // The engine owns its debugger and deletes it with itself.
    v4->setDebugger(new CheckingHook);
    return true;
}

void JsEngineHook::SetCheck(QJSEngine& engine, std::function<void()> check)
{
    if (CheckingHook* hook = hookOf(engine))
        hook->check = std::move(check);
}

#else

bool JsEngineHook::Install(QJSEngine&)
{
    return false;
}

void JsEngineHook::SetCheck(QJSEngine&, std::function<void()>) { }

#endif

} // namespace JsScripts
