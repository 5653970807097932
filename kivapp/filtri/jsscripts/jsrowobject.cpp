#include "kivapp/filtri/jsscripts/jsrowobject.h"

#include "base/app/msgmgr.h"
#include "base/app/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/kdtadapter.h"
#include "base/tables/rigalist.h"
#include "base/tables/tableconverters.h"
#include "base/tables/tiporiga.h"

#include <QJSEngine>

namespace JsScripts {

namespace {

const TipoRiga* rowAt(KDTabDati* table, int listId, int row)
{
    if (!table || !table->ContainsListId(listId) || row < 0 || row >= table->GetNrRighe(listId))
        return nullptr;
    return table->GetRigheMap(listId)->at(row);
}

} // namespace

JsRowObject::JsRowObject(KDTabDati* table, int listId, int row, QJSEngine* engine)
    : m_engine(engine)
    , m_table(table)
    , m_listId(listId)
    , m_row(row)
{
}

bool JsRowObject::isEmpty() const
{
    const TipoRiga* riga = rowAt(m_table, m_listId, m_row);
    return !riga || riga->IsRigaVuota();
}

int JsRowObject::uniqueId() const
{
    const TipoRiga* riga = rowAt(m_table, m_listId, m_row);
    return riga ? riga->nrUnico : -1;
}

QVariant JsRowObject::value(const QString& colName) const
{
    QString testo;
    if (!KDTAdapter::CampoDatiGet(m_table, m_listId, m_row, colName, testo))
        return QVariant();
    return testo;
}

QString JsRowObject::toJSON(const QStringList& colXmlNames) const
{
    if (isEmpty())
        return QString();
    return TableConverters::tableRowToJSon(m_table, m_listId, m_row, colXmlNames, true);
}

void JsRowObject::addMessage(const QString& msg, const QString& colName, const QString& idMsg)
{
    if (!ToolMgr::msgMgr)
        return;
    if (!m_table || m_row < 0) {
        ToolMgr::msgMgr->Aggiungi(idMsg, msg, QString(), m_table, -1, 0);
        return;
    }
    ToolMgr::msgMgr->Aggiungi(
        idMsg, msg, QString(), m_table, m_row, m_table->GetColonnaNcdByXmlName(colName));
}

} // namespace JsScripts
