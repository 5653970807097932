#include "kivapp/filtri/row.h"

#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "system/cdate.h"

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
    if (!m_table || m_rowNr < 0 || m_rowNr >= m_table->GetNrRighe(m_listId))
        return QScriptValue();
    const ColonnaList& columns = m_table->GetVisteList().GetListaCampi();
    int ncd = 0;
    if (!columns.NomeCampoXMLGetNcd(columnName, ncd, false))
        return QScriptValue();
    QString text;
    m_table->GetRigheMap(m_listId)->CampoDatiGet(m_rowNr, ncd, text);
    if (columns.GetColonnaByNcd(ncd).GetDefCampo().tipo == TVC_DATA)
        text = CDate::ToIsoDate(text);
    return QScriptValue(text);
}

} // namespace ScriptObjects
