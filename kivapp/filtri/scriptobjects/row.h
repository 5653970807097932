#pragma once

#include "kivapp/filtri/core/scriptrowobject.h"

class KDTabDati;
class QScriptEngine;

namespace ScriptObjects {

// One row of a table as scripts read it, by its index in a row list: it
// shows whatever row has that index at each call. Cells come in the legacy
// form: internal texts, but dates and times in ISO 8601; messages are added
// from any thread. Its Qt parent is the engine; the table must outlive it.
class Row : public ScriptRowObject
{
    Q_OBJECT
    Q_PROPERTY(bool isValid READ isValid)

public:
    Row(KDTabDati* table, int rowNr, QScriptEngine* engine);
    Row(KDTabDati* table, int listId, int rowNr, QScriptEngine* engine);

    bool isValid() const { return true; }
};

} // namespace ScriptObjects
