#pragma once

#include "kivapp/filtri/core/scriptprogresssteps.h"

class QJSEngine;

namespace JsScripts {

// "Kivara.application.progressBar": nested steps of the program's progress
// display and the user's cancellation. Steps left open end with the engine.
// Its Qt parent is the engine. Main thread.
class JsProgressBarObject : public ScriptProgressSteps
{
    Q_OBJECT

public:
    explicit JsProgressBarObject(QJSEngine* engine);
};

} // namespace JsScripts
