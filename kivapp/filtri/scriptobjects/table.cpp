#include "kivapp/filtri/scriptobjects/table.h"

#include "base/app/msgmgr.h"
#include "base/app/toolmgr.h"
#include "base/document/kivcartella.h"
#include "base/prompt/iwindowmanager.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/kdtadapter.h"
#include "base/tables/rigalist.h"
#include "base/tables/tableconverters.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "kivapp/filtri/scriptobjects/document.h"
#include "kivapp/filtri/scriptobjects/row.h"
#include "system/cdate.h"
#include "system/ctime.h"

#include <QScriptEngine>

namespace ScriptObjects {

using JsScripts::KDTAdapter;
using JsScripts::TableConverters;

Table::Table(KDTabDati* table, QScriptEngine* engine)
    : Table(table, KDTabDati::ListaBase, engine)
{
}

Table::Table(KDTabDati* table, int listId, QScriptEngine* engine)
    : QObject(engine)
    , m_engine(engine)
    , m_table(table)
    , m_listId(listId)
    , m_owning(false)
{
}

Table::Table(KivCartella* document, const QString& xmlName, const ColonnaList& columns,
    const RigaList& rows, QScriptEngine* engine)
    : QObject(engine)
    , m_engine(engine)
    , m_table(new KDTabDati(document, 0))
    , m_listId(KDTabDati::ListaBase)
    , m_owning(true)
{
    // Named as the caller says: a card keeps the account query as passed.
    m_table->SetNameXMLAsIs(xmlName);
    m_table->GetVisteList().SetVista(columns);
    m_table->SetRighe(&rows);
}

Table::Table(KivCartella* document, const QString& xmlName, const ColonnaList& columns,
    RigaList* rowsInPlace, QScriptEngine* engine)
    : QObject(engine)
    , m_engine(engine)
    , m_table(new KDTabDati(document, 0))
    , m_listId(KDTabDati::ListaBase)
    , m_owning(true)
    , m_lent(rowsInPlace)
    , m_lentType(rowsInPlace ? rowsInPlace->tipoLista : 0)
{
    m_table->SetNameXMLAsIs(xmlName);
    m_table->GetVisteList().SetVista(columns);
    if (m_lent)
        m_table->SetRighe(std::move(*m_lent));
}

Table::~Table()
{
    if (m_lent) {
        // Moving keeps every row where it was: pointers to them stay valid.
        *m_lent = std::move(*m_table->GetRigheMap(KDTabDati::ListaBase));
        m_lent->tipoLista = m_lentType;
    }
    if (m_owning)
        delete m_table;
}

bool Table::hasList() const
{
    return m_table && m_table->ContainsListId(m_listId);
}

QScriptValue Table::wrapRow(int index)
{
    return m_engine->newQObject(
        new Row(m_table, m_listId, index, m_engine), QScriptEngine::ScriptOwnership);
}

QString Table::name() const
{
    return m_table ? m_table->GetNameXML() : QString();
}

QStringList Table::columnNames() const
{
    QStringList names;
    if (!m_table)
        return names;
    const ColonnaList& columns = m_table->GetVisteList().GetListaCampi();
    for (int i = 0; i < columns.length(); ++i)
        names.append(columns.GetColonnaAtPosition(i).GetNomeCampoXML());
    return names;
}

QString Table::listName() const
{
    return KDTAdapter::getRowListName(m_table, m_listId);
}

QStringList Table::listNames() const
{
    QStringList names;
    if (!m_table)
        return names;
    for (const int id : m_table->GetRigheMapId())
        names.append(KDTAdapter::getRowListName(m_table, id));
    return names;
}

int Table::rowCount() const
{
    return hasList() ? m_table->GetNrRighe(m_listId) : 0;
}

QScriptValue Table::rows()
{
    const int count = rowCount();
    QScriptValue array = m_engine->newArray(uint(count));
    for (int i = 0; i < count; ++i)
        array.setProperty(quint32(i), wrapRow(i));
    return array;
}

bool Table::setRow(int rowNr, const TipoRiga& row)
{
    if (!hasList() || rowNr < 0 || rowNr >= m_table->GetNrRighe(m_listId))
        return false;
    return m_table->GetRigheMap(m_listId)->RigaSet(rowNr, row);
}

QList<int> Table::findRowIndexs(QScriptValue callback)
{
    QList<int> kept;
    if (!hasList() || !callback.isFunction() || !m_engine)
        return kept;
    const QScriptValue self = m_engine->newQObject(this);
    const QScriptValue global = m_engine->globalObject();
    const int count = m_table->GetNrRighe(m_listId);
    for (int i = 0; i < count; ++i) {
        const QScriptValue result
            = callback.call(global, QScriptValueList() << wrapRow(i) << QScriptValue(i) << self);
        if (m_engine->hasUncaughtException()) {
            m_engine->clearExceptions();
            continue;
        }
        // An aborted evaluation (time limit, cancel) stops the walk too.
        if (!result.isValid())
            break;
        if (result.isBool() && result.toBool())
            kept.append(i);
    }
    return kept;
}

QScriptValue Table::row(int rowNr)
{
    // A negative index still gives a row, one that reads nothing.
    if (!hasList() || !m_engine || rowNr >= m_table->GetNrRighe(m_listId))
        return QScriptValue();
    return wrapRow(rowNr);
}

QScriptValue Table::value(int rowNr, const QString& colName) const
{
    QString text;
    if (!KDTAdapter::CampoDatiGetLegacy(m_table, m_listId, rowNr, colName, text))
        return QScriptValue();
    return QScriptValue(text);
}

QScriptValue Table::findRowByValue(const QString& colName, const QString& findValue)
{
    if (!m_table || !m_table->ExistColonna(colName) || !hasList())
        return QScriptValue();
    const int ncd = m_table->GetColonnaNcdByXmlName(colName);
    QString value = findValue;
    switch (m_table->GetColonna(ncd).GetDefCampo().tipo) {
    case TVC_DATA:
        value = CDate::FromIsoDate(findValue);
        break;
    case TVC_ORA:
        value = CTime::FromIsoTime(findValue);
        break;
    default:
        break;
    }
    int found = -1;
    const bool ok = m_listId == KDTabDati::ListaBase
        ? m_table->GetNrRiga(ncd, value, found)
        : m_table->GetRigheMap(m_listId)->GetNrRiga(ncd, value, found);
    if (!ok || found < 0)
        return QScriptValue();
    return wrapRow(found);
}

QScriptValue Table::findRows(QScriptValue callback)
{
    const QList<int> kept = findRowIndexs(callback);
    QScriptValue array = m_engine->newArray(uint(kept.size()));
    for (int k = 0; k < kept.size(); ++k)
        array.setProperty(quint32(k), wrapRow(kept.at(k)));
    return array;
}

void Table::extractRows(QScriptValue callback, const QString& tableHeader)
{
    if (!m_table || !callback.isFunction() || !onGuiThread())
        return;
    KDTAdapter::showExtract(m_table, m_listId, findRowIndexs(callback), tableHeader);
}

QScriptValue Table::list(const QString& listName)
{
    const int id = KDTAdapter::getRowListId(m_table, listName);
    if (!m_table || id == 0 || !m_table->ContainsListId(id) || !m_engine)
        return QScriptValue();
    return m_engine->newQObject(new Table(m_table, id, m_engine));
}

void Table::addMessage(const QString& msg, int rowNr, const QString& colName, const QString& idMsg)
{
    if (!ToolMgr::msgMgr || !onGuiThread())
        return;
    if (m_table && rowNr >= 0)
        ToolMgr::msgMgr->Aggiungi(
            idMsg, msg, QString(), m_table, rowNr, m_table->GetColonnaNcdByXmlName(colName));
    else
        ToolMgr::msgMgr->Aggiungi(idMsg, msg, QString(), m_table, -1, 0);
}

QString Table::toLatex(const QStringList& colXmlNames)
{
    return TableConverters::tableToLatex(m_table, m_listId, colXmlNames, false);
}

QString Table::toHtml(const QStringList& colXmlNames, bool formatValues)
{
    return TableConverters::tableToHtml(m_table, m_listId, colXmlNames, formatValues);
}

QString Table::toTsv(const QStringList& colXmlNames)
{
    return TableConverters::tableToTsv(m_table, m_listId, colXmlNames);
}

QString Table::toJSON(const QStringList& colXmlNames, bool includeEmptyValues)
{
    return TableConverters::tableToJSon(m_table, m_listId, colXmlNames, includeEmptyValues);
}

} // namespace ScriptObjects
