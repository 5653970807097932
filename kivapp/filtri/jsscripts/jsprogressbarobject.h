#pragma once

#include <QObject>

#include <memory>
#include <vector>

class QJSEngine;
class WaitToolAccess;
class WaitToolPauser;

namespace JsScripts {

// "Kivara.application.progressBar": nested steps of the program's progress
// display and the user's cancellation. Cancelling never stops the script:
// step() reports it and the script decides. Steps left open end with the
// engine. Its Qt parent is the engine. Main thread.
class JsProgressBarObject : public QObject
{
    Q_OBJECT

public:
    explicit JsProgressBarObject(QJSEngine* engine);
    ~JsProgressBarObject() override;

public slots:
    void start(int stepsMax);
    // False once the user cancelled; true with no step started.
    bool step(int steps = 1);
    // Ends the innermost step and advances the enclosing one.
    void finish();
    void pause();
    void resume();

private:
    std::vector<std::unique_ptr<WaitToolAccess>> m_steps;
    std::unique_ptr<WaitToolPauser> m_pause;
};

} // namespace JsScripts
