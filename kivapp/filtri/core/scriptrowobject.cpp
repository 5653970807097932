/*
 * Reads one table row by its list id and index, looked up again at each call, so no row pointer is
 * held that a change to the table could leave dangling. Cell reads and messages go through static
 * functions, which the table object uses as well.
 */
#include "kivapp/filtri/core/scriptrowobject.h"

#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/kdtadapter.h"
#include "base/tables/rigalist.h"
#include "base/tables/tableconverters.h"
#include "base/tables/tiporiga.h"

namespace {

const TipoRiga* scriptRowAt(KDTabDati* table, int listId, int row)
{
    // The order counts: the list must exist before its rows are counted, and the index must be in
    // range before at(). With 3 rows, 0 to 2 pass, while -1 and 3 give null.
    if (!table || !table->ContainsListId(listId) || row < 0 || row >= table->GetNrRighe(listId))
        return nullptr;
    return table->GetRigheMap(listId)->at(row);
}

} // namespace

ScriptRowObject::ScriptRowObject(
    KDTabDati* table, int listId, int row, CellForm form, QObject* parent)
    : QObject(parent)
    , m_table(table)
    , m_listId(listId)
    , m_row(row)
    , m_form(form)
{
}

bool ScriptRowObject::isEmpty() const
{
    const TipoRiga* row = scriptRowAt(m_table, m_listId, m_row);
    return !row || row->IsRigaVuota();
}

int ScriptRowObject::uniqueId() const
{
    const TipoRiga* row = scriptRowAt(m_table, m_listId, m_row);
    return row ? row->nrUnico : -1;
}

bool ScriptRowObject::readCell(
    KDTabDati* table, int listId, int row, const QString& colName, CellForm form, QString& out)
{
    if (form == CellForm::Legacy)
        return JsScripts::KDTAdapter::CampoDatiGetLegacy(table, listId, row, colName, out);
    return JsScripts::KDTAdapter::CampoDatiGet(table, listId, row, colName, out);
}

void ScriptRowObject::addCellMessage(
    KDTabDati* table, int row, const QString& colName, const QString& msg, const QString& idMsg)
{
    // Without a message manager the message is dropped.
    if (!ToolMgr::msgMgr)
        return;
    if (!table || row < 0) {
        // This branch also serves a null table, so the column name is not looked up and has no
        // effect.
        ToolMgr::msgMgr->Aggiungi(idMsg, msg, QString(), table, -1, 0);
        return;
    }
    ToolMgr::msgMgr->Aggiungi(
        idMsg, msg, QString(), table, row, table->GetColonnaNcdByXmlName(colName));
}

QVariant ScriptRowObject::value(const QString& colName) const
{
    QString text;
    // A failed read gives an invalid QVariant, an empty cell a valid one with an empty text, so a
    // script can tell them apart.
    if (!readCell(m_table, m_listId, m_row, colName, m_form, text))
        return QVariant();
    return text;
}

QString ScriptRowObject::toJSON(const QStringList& colXmlNames) const
{
    // This one test also covers a missing table, list or row, which isEmpty() reports as empty.
    if (isEmpty())
        return QString();
    return JsScripts::TableConverters::tableRowToJSon(m_table, m_listId, m_row, colXmlNames, true);
}

void ScriptRowObject::addMessage(const QString& msg, const QString& colName, const QString& idMsg)
{
    addCellMessage(m_table, m_row, colName, msg, idMsg);
}
