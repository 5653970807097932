/*
 * Reads one cell by checking the row index, finding the column by its XML name and letting the
 * table adapter write the exchange text.
 */
#include "kivapp/filtri/row.h"

#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/kdtadapter.h"
#include "base/tables/rigalist.h"

#include <QScriptEngine>

namespace ScriptObjects {

Row::Row(QScriptEngine* engine, KDTabDati* table, int listId, int rowNr)
    : QObject(engine)
    , m_table(table)
    , m_listId(listId)
    , m_rowNr(rowNr)
{
}

QScriptValue Row::value(const QString& columnName) const
{
    // The row count is asked at each read: a script may keep the object while the table shrinks,
    // and an index past the end then gives no value.
    if (!m_table || m_rowNr < 0 || m_rowNr >= m_table->GetNrRighe(m_listId))
        return QScriptValue();
    const ColonnaList& columns = m_table->GetVisteList().GetListaCampi();
    int ncd = 0;
    if (!columns.NomeCampoXMLGetNcd(columnName, ncd, false))
        return QScriptValue();
    QString text;
    JsScripts::KDTAdapter::CampoDatiGet(m_table, m_listId, m_rowNr, ncd, text);
    return QScriptValue(text);
}

} // namespace ScriptObjects
