#pragma once

#include "kivapp/filtri/core/scriptrowobject.h"

class KDTabDati;
class QJSEngine;

namespace JsScripts {

// One row of a table's row list as a script sees it: an address by index,
// not a copy, so it shows whatever row has that index at each call. Cells
// come in their exchange form. The engine owns it and frees it once no
// script holds it, so a loop over many rows keeps few alive; the table must
// outlive the engine. Main thread.
class JsRowObject : public ScriptRowObject
{
    Q_OBJECT

public:
    JsRowObject(KDTabDati* table, int listId, int row, QJSEngine* engine);

private:
    QJSEngine* m_engine;
};

} // namespace JsScripts
