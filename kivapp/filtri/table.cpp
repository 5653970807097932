/*
 * Builds a temporary table from given columns and rows and lets scripts read it row by row. Native
 * code can replace rows through setRow, which checks the index first. The table data is made in
 * the constructor and deleted with the object.
 */
#include "kivapp/filtri/table.h"

#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "kivapp/filtri/row.h"

#include <QScriptEngine>

namespace ScriptObjects {

Table::Table(KivCartella* document, const QString& xmlName, const ColonnaList& columns,
    const RigaList& rows, QScriptEngine* engine)
    : QObject(engine)
    , m_engine(engine)
    , m_table(new KDTabDati(document, 0))
    , m_listId(KDTabDati::ListaBase)
    , m_owning(true)
{
    m_table->SetNameXML(xmlName);
    m_table->GetVisteList().SetVista(columns);
    m_table->SetRighe(&rows);
}

Table::~Table()
{
    // Only a table made by this object may be deleted here.
    if (m_owning)
        delete m_table;
}

bool Table::setRow(int rowNr, const TipoRiga& row)
{
    // The index is checked against the current row count, so setRow replaces rows and cannot
    // append one.
    if (!m_table || rowNr < 0 || rowNr >= m_table->GetNrRighe(m_listId))
        return false;
    return m_table->GetRigheMap(m_listId)->RigaSet(rowNr, row);
}

QScriptValue Table::row(int rowNr)
{
    if (!m_table || !m_engine || rowNr >= m_table->GetNrRighe(m_listId))
        return QScriptValue();
    return m_engine->newQObject(new Row(m_engine, m_table, m_listId, rowNr));
}

} // namespace ScriptObjects
