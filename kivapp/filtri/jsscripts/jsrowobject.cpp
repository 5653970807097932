#include "kivapp/filtri/jsscripts/jsrowobject.h"

#include <QJSEngine>

namespace JsScripts {

// No Qt parent: the engine's garbage collector owns the row.
JsRowObject::JsRowObject(KDTabDati* table, int listId, int row, QJSEngine* engine)
    : ScriptRowObject(table, listId, row, CellForm::Exchange, nullptr)
    , m_engine(engine)
{
}

} // namespace JsScripts
