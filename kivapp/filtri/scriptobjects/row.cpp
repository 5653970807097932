#include "kivapp/filtri/scriptobjects/row.h"

#include "base/app/msgmgr.h"
#include "base/app/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/kdtadapter.h"
#include "base/tables/rigalist.h"
#include "base/tables/tableconverters.h"
#include "base/tables/tiporiga.h"
#include "kivapp/filtri/scriptobjects/document.h"

#include <QScriptEngine>

namespace ScriptObjects {

namespace {

const TipoRiga* rowAt(KDTabDati* table, int listId, int row)
{
    if (!table || !table->ContainsListId(listId) || row < 0 || row >= table->GetNrRighe(listId))
        return nullptr;
    return table->GetRigheMap(listId)->at(row);
}

} // namespace

Row::Row(KDTabDati* table, int rowNr, QScriptEngine* engine)
    : Row(table, KDTabDati::ListaBase, rowNr, engine)
{
}

Row::Row(KDTabDati* table, int listId, int rowNr, QScriptEngine* engine)
    : QObject(engine)
    , m_table(table)
    , m_listId(listId)
    , m_rowNr(rowNr)
{
}

bool Row::isEmpty() const
{
    const TipoRiga* row = rowAt(m_table, m_listId, m_rowNr);
    return !row || row->IsRigaVuota();
}

int Row::uniqueId() const
{
    const TipoRiga* row = rowAt(m_table, m_listId, m_rowNr);
    return row ? row->nrUnico : -1;
}

QScriptValue Row::value(const QString& colName) const
{
    QString text;
    if (!JsScripts::KDTAdapter::CampoDatiGetLegacy(m_table, m_listId, m_rowNr, colName, text))
        return QScriptValue();
    return QScriptValue(text);
}

QString Row::toJSON(const QStringList& colXmlNames) const
{
    if (isEmpty())
        return QString();
    return JsScripts::TableConverters::tableRowToJSon(
        m_table, m_listId, m_rowNr, colXmlNames, true);
}

void Row::addMessage(const QString& msg, const QString& colName, const QString& idMsg)
{
    if (!ToolMgr::msgMgr || !onGuiThread())
        return;
    if (!m_table || m_rowNr < 0) {
        ToolMgr::msgMgr->Aggiungi(idMsg, msg, QString(), m_table, -1, 0);
        return;
    }
    ToolMgr::msgMgr->Aggiungi(
        idMsg, msg, QString(), m_table, m_rowNr, m_table->GetColonnaNcdByXmlName(colName));
}

} // namespace ScriptObjects
