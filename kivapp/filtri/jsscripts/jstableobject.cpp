#include "kivapp/filtri/jsscripts/jstableobject.h"

#include "base/app/msgmgr.h"
#include "base/app/toolmgr.h"
#include "base/document/kivcartella.h"
#include "base/prompt/iwindowmanager.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/kdtadapter.h"
#include "base/tables/rigalist.h"
#include "base/tables/tableconverters.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiporiga.h"
#include "kivapp/filtri/jsscripts/jsrowobject.h"
#include "system/cdate.h"
#include "system/ctime.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace JsScripts {

namespace {

// Only the boolean true selects; a call that throws selects nothing and the
// walk goes on. Catching inside the script keeps a thrown value from
// passing for a result.
const char* const selectorSource = "(function (callback, row, index, table) {"
                                   " try { return callback(row, index, table) === true; }"
                                   " catch (e) { return false; } })";

} // namespace

JsTableObject::JsTableObject(KDTabDati* table, QJSEngine* engine)
    : JsTableObject(table, KDTabDati::ListaBase, engine)
{
}

JsTableObject::JsTableObject(KDTabDati* table, int listId, QJSEngine* engine)
    : QObject(engine)
    , m_engine(engine)
    , m_table(table)
    , m_listId(listId)
    , m_ownsTable(false)
{
    if (m_table)
        connect(m_table, &KivDataUnit::DataModified, this, &JsTableObject::dataChanged);
}

JsTableObject::JsTableObject(KivCartella* document, const QString& xmlName,
    const ColonnaList& columns, const RigaList& rows, QJSEngine* engine)
    : QObject(engine)
    , m_engine(engine)
    , m_table(new KDTabDati(document, 0))
    , m_listId(KDTabDati::ListaBase)
    , m_ownsTable(true)
{
    // Named as the caller says: a card keeps the account query as passed.
    m_table->SetNameXMLAsIs(xmlName);
    m_table->GetVisteList().SetVista(columns);
    m_table->SetRighe(&rows);
}

JsTableObject::~JsTableObject()
{
    if (m_ownsTable)
        delete m_table;
}

bool JsTableObject::hasList() const
{
    return m_table && m_table->ContainsListId(m_listId);
}

QJSValue JsTableObject::wrapRow(int index)
{
    // Without a parent the engine owns the row and collects it when unused.
    return m_engine->newQObject(new JsRowObject(m_table, m_listId, index, m_engine));
}

QString JsTableObject::name() const
{
    return m_table ? m_table->GetNameXML() : QString();
}

QStringList JsTableObject::columnNames() const
{
    QStringList nomi;
    if (!m_table)
        return nomi;
    const ColonnaList& campi = m_table->GetVisteList().GetListaCampi();
    for (int i = 0; i < campi.length(); ++i)
        nomi.append(campi.GetColonnaAtPosition(i).GetNomeCampoXML());
    return nomi;
}

QString JsTableObject::listName() const
{
    return getRowListName(m_table, m_listId);
}

QStringList JsTableObject::listNames() const
{
    QStringList nomi;
    if (!m_table)
        return nomi;
    for (int id : { KDTabDati::ListaBase, KDTabDati::ListaTemplates, KDTabDati::ListaArchivio }) {
        if (m_table->ContainsListId(id))
            nomi.append(getRowListName(m_table, id));
    }
    return nomi;
}

int JsTableObject::rowCount() const
{
    return hasList() ? m_table->GetNrRighe(m_listId) : 0;
}

QJSValue JsTableObject::rows()
{
    const int n = rowCount();
    QJSValue array = m_engine->newArray(uint(n));
    for (int i = 0; i < n; ++i)
        array.setProperty(quint32(i), wrapRow(i));
    return array;
}

QList<int> JsTableObject::findRowIndexs(const QJSValue& callback)
{
    QList<int> scelti;
    if (!hasList() || !callback.isCallable())
        return scelti;
    QJSValue selector = m_engine->evaluate(QLatin1String(selectorSource));
    const QJSValue self = m_engine->newQObject(this);
    const int n = m_table->GetNrRighe(m_listId);
    for (int i = 0; i < n; ++i) {
        // A stopped script stops the walk as well.
        if (m_engine->isInterrupted())
            break;
        const QJSValue esito = selector.call({ callback, wrapRow(i), QJSValue(i), self });
        if (esito.isBool() && esito.toBool())
            scelti.append(i);
    }
    return scelti;
}

ColonnaList JsTableObject::getColumns(const QStringList& colXmlNames) const
{
    return getTableColumns(m_table, colXmlNames);
}

bool JsTableObject::setRow(int index, const TipoRiga& row)
{
    if (!hasList() || index < 0 || index >= m_table->GetNrRighe(m_listId))
        return false;
    return m_table->GetRigheMap(m_listId)->RigaSet(index, row);
}

QVariant JsTableObject::row(int rowNr)
{
    if (!hasList() || rowNr < 0 || rowNr >= m_table->GetNrRighe(m_listId))
        return QVariant();
    auto* riga = new JsRowObject(m_table, m_listId, rowNr, m_engine);
    QQmlEngine::setObjectOwnership(riga, QQmlEngine::JavaScriptOwnership);
    return QVariant::fromValue(static_cast<QObject*>(riga));
}

QVariant JsTableObject::value(int rowNr, const QString& colName) const
{
    QString testo;
    if (!KDTAdapter::CampoDatiGet(m_table, m_listId, rowNr, colName, testo))
        return QVariant();
    return testo;
}

QJSValue JsTableObject::findRowByValue(const QString& colName, const QString& findValue)
{
    if (!m_table || !m_table->ExistColonna(colName) || !hasList())
        return QJSValue();
    const int ncd = m_table->GetColonnaNcdByXmlName(colName);
    QString valore = findValue;
    switch (m_table->GetColonna(ncd).GetDefCampo().tipo) {
    case TVC_DATA:
        valore = CDate::FromIsoDate(findValue);
        break;
    case TVC_ORA:
        valore = CTime::FromIsoTime(findValue);
        break;
    default:
        break;
    }
    int trovata = -1;
    const bool ok = m_listId == KDTabDati::ListaBase
        ? m_table->GetNrRiga(ncd, valore, trovata)
        : m_table->GetRigheMap(m_listId)->GetNrRiga(ncd, valore, trovata);
    if (!ok || trovata < 0)
        return QJSValue();
    return wrapRow(trovata);
}

QJSValue JsTableObject::findRows(const QJSValue& callback)
{
    const QList<int> scelti = findRowIndexs(callback);
    QJSValue array = m_engine->newArray(uint(scelti.size()));
    for (int k = 0; k < scelti.size(); ++k)
        array.setProperty(quint32(k), wrapRow(scelti.at(k)));
    return array;
}

void JsTableObject::extractRows(const QJSValue& callback, const QString& tableHeader)
{
    if (!m_table || !callback.isCallable())
        return;
    KDTAdapter::showExtract(m_table, m_listId, findRowIndexs(callback), tableHeader);
}

QJSValue JsTableObject::list(const QString& listName)
{
    const int id = getRowListId(m_table, listName);
    if (!m_table || id == 0 || !m_table->ContainsListId(id))
        return QJSValue();
    return m_engine->newQObject(new JsTableObject(m_table, id, m_engine));
}

void JsTableObject::addMessage(
    const QString& msg, int rowNr, const QString& colName, const QString& idMsg)
{
    if (!ToolMgr::msgMgr)
        return;
    if (m_table && rowNr >= 0)
        ToolMgr::msgMgr->Aggiungi(
            idMsg, msg, QString(), m_table, rowNr, m_table->GetColonnaNcdByXmlName(colName));
    else
        ToolMgr::msgMgr->Aggiungi(idMsg, msg, QString(), m_table, -1, 0);
}

QString JsTableObject::toHtml(const QStringList& colXmlNames, bool formatValues)
{
    return tableToHtml(m_table, m_listId, colXmlNames, formatValues);
}

QString JsTableObject::toJSON(const QStringList& colXmlNames, bool includeEmptyValues)
{
    return tableToJSon(m_table, m_listId, colXmlNames, includeEmptyValues);
}

QString JsTableObject::toLatex(const QStringList& colXmlNames)
{
    return tableToLatex(m_table, m_listId, colXmlNames, false);
}

QString JsTableObject::toTsv(const QStringList& colXmlNames)
{
    return tableToTsv(m_table, m_listId, colXmlNames);
}

QString JsTableObject::getRowListName(KDTabDati* table, int listId)
{
    return KDTAdapter::getRowListName(table, listId);
}

int JsTableObject::getRowListId(KDTabDati* table, const QString& name)
{
    return KDTAdapter::getRowListId(table, name);
}

ColonnaList JsTableObject::getTableColumns(KDTabDati* table, const QStringList& columns)
{
    return KDTAdapter::getTableColumns(table, columns);
}

QString JsTableObject::tableToHtml(
    KDTabDati* table, int listId, const QStringList& columns, bool formatValues)
{
    return TableConverters::tableToHtml(table, listId, columns, formatValues);
}

QString JsTableObject::tableToHtml(KDTabDati* table, const QStringList& columns, bool formatValues)
{
    return TableConverters::tableToHtml(table, columns, formatValues);
}

QString JsTableObject::tableToJSon(
    KDTabDati* table, int listId, const QStringList& columns, bool includeEmptyValues)
{
    return TableConverters::tableToJSon(table, listId, columns, includeEmptyValues);
}

QString JsTableObject::tableToJSon(
    KDTabDati* table, const QStringList& columns, bool includeEmptyValues)
{
    return TableConverters::tableToJSon(table, columns, includeEmptyValues);
}

QString JsTableObject::tableToLatex(
    KDTabDati* table, int listId, const QStringList& columns, bool skipEmptyRows)
{
    return TableConverters::tableToLatex(table, listId, columns, skipEmptyRows);
}

QString JsTableObject::tableToLatex(
    KDTabDati* table, const QStringList& columns, bool skipEmptyRows)
{
    return TableConverters::tableToLatex(table, columns, skipEmptyRows);
}

QString JsTableObject::tableToTsv(KDTabDati* table, int listId, const QStringList& columns)
{
    return TableConverters::tableToTsv(table, listId, columns);
}

QString JsTableObject::tableToTsv(KDTabDati* table, const QStringList& columns)
{
    return TableConverters::tableToTsv(table, columns);
}

QString JsTableObject::tableRowToJSon(
    KDTabDati* table, int listId, int row, const QStringList& columns, bool includeEmptyValues)
{
    return TableConverters::tableRowToJSon(table, listId, row, columns, includeEmptyValues);
}

QString JsTableObject::tableRowToJSon(
    KDTabDati* table, int row, const QStringList& columns, bool includeEmptyValues)
{
    return TableConverters::tableRowToJSon(table, row, columns, includeEmptyValues);
}

} // namespace JsScripts
