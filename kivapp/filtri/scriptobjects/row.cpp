/*
 * Builds script rows on ScriptRowObject, fixing the legacy cell form; the shorter constructor
 * fills in KDTabDati::ListaBase as the row list.
 */
#include "kivapp/filtri/scriptobjects/row.h"

#include "base/tables/kdtabdati.h"

#include <QScriptEngine>

namespace ScriptObjects {

Row::Row(KDTabDati* table, int rowNr, QScriptEngine* engine)
    : Row(table, KDTabDati::ListaBase, rowNr, engine)
{
}

Row::Row(KDTabDati* table, int listId, int rowNr, QScriptEngine* engine)
    : ScriptRowObject(table, listId, rowNr, CellForm::Legacy, engine)
{
}

} // namespace ScriptObjects
