#pragma once

#include "kivapp/filtri/core/scriptheaderparams.h"

class QJSEngine;

namespace JsScripts {

// "Kivara.script": the header parameters of the running add-on, its
// comment lines "// @name = value". Empty results without an add-on. Its Qt
// parent is the engine. Main thread.
class JsScript : public ScriptHeaderParams
{
    Q_OBJECT

public:
    explicit JsScript(QJSEngine* engine);
};

} // namespace JsScripts
