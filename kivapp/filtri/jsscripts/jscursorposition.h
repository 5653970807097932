#pragma once

#include "kivapp/filtri/core/scriptcursorposition.h"

class QJSEngine;

namespace JsScripts {

// The cursor of the JavaScript engine's document object: the user's cell
// and selection when the script started, as constant read-only properties.
// Main thread.
class JsCursorPosition : public ScriptCursorPosition
{
    Q_OBJECT
    Q_PROPERTY(QString tableName READ tableName CONSTANT)
    Q_PROPERTY(int rowNr READ rowNr CONSTANT)
    Q_PROPERTY(QString columnName READ columnName CONSTANT)
    Q_PROPERTY(int selectionTop READ selectionTop CONSTANT)
    Q_PROPERTY(int selectionBottom READ selectionBottom CONSTANT)

public:
    explicit JsCursorPosition(QJSEngine* engine);
};

} // namespace JsScripts
