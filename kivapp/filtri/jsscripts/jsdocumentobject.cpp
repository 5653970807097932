/*
 * Joins a script to one document: nearly all calls go on to m_access, which holds the document,
 * while the cursor and selection live in a separate object. Lookups report failure apart from
 * their text, so a script can tell an empty text from undefined. Tables are wrapped on request,
 * with the system keys table taking its own path. A change of the document is signalled to
 * listeners and passed to m_access.
 */
#include "kivapp/filtri/jsscripts/jsdocumentobject.h"

#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "kivapp/filtri/jsscripts/jscursorposition.h"
#include "kivapp/filtri/jsscripts/jstableobject.h"

#include <QJSEngine>

namespace JsScripts {

JsDocumentObject::JsDocumentObject(
    KivCartella* document, const QString& scriptId, QJSEngine* engine)
    : QObject(engine)
    , m_engine(engine)
    , m_access(document, scriptId)
    , m_cursor(new JsCursorPosition(engine))
{
    // Without a document there is nothing to connect to; the object still exists, with its cursor.
    if (!document)
        return;
    connect(document, &KivCartella::CartellaModified, this, &JsDocumentObject::dataChanged);
    connect(document, &KivCartella::CartellaModified, this, &JsDocumentObject::CartellaChanged);
}

JsDocumentObject::~JsDocumentObject() = default;

KivCartella* JsDocumentObject::getKivCartella() const
{
    return m_access.document();
}

void JsDocumentObject::setCursor(const QString& tableName, int rowNr, const QString& columnName)
{
    m_cursor->setPosition(tableName, rowNr, columnName);
}

void JsDocumentObject::setSelection(int top, int bottom)
{
    m_cursor->setSelection(top, bottom);
}

void JsDocumentObject::setFileProvider(std::shared_ptr<IFileProvider> provider)
{
    m_access.setFileProvider(std::move(provider));
}

std::shared_ptr<StructFaiStatistica> JsDocumentObject::getStatistisca()
{
    return m_access.statistics();
}

QJSValue JsDocumentObject::cursorValue() const
{
    // The same cursor object is wrapped at each reading, so a value the script kept also shows
    // later calls of setCursor and setSelection.
    return m_engine->newQObject(m_cursor);
}

QVariantMap JsDocumentObject::getRounding() const
{
    return m_access.rounding();
}

QString JsDocumentObject::locale() const
{
    return m_access.locale();
}

QStringList JsDocumentObject::tableNames() const
{
    return m_access.tableNames();
}

void JsDocumentObject::addMessage(const QString& msg, const QString& idMsg)
{
    m_access.addMessage(msg, idMsg);
}

void JsDocumentObject::clearMessages()
{
    m_access.clearMessages();
}

QJSValue JsDocumentObject::info(const QString& section, const QString& id)
{
    QString text;
    // `text` counts only when the call succeeds: true with an empty text gives "", false gives
    // undefined.
    return m_access.info(section, id, text) ? QJSValue(text) : QJSValue();
}

QJSValue JsDocumentObject::wrapTable(KDTabDati* table)
{
    // For the system keys the table object is built from the name, the field list and the rows
    // that sysKeysForScripts lets through, instead of from the table itself. Both table()
    // overloads come through here, so neither can go round that choice.
    if (ScriptDocumentAccess::isSysKeyTable(table))
        return m_engine->newQObject(new JsTableObject(getKivCartella(), table->GetNameXML(),
            table->GetVisteList().GetListaCampi(), ScriptDocumentAccess::sysKeysForScripts(table),
            m_engine));
    return m_engine->newQObject(new JsTableObject(table, m_engine));
}

QJSValue JsDocumentObject::table(const QString& tableName)
{
    KDTabDati* found = m_access.findTable(tableName);
    return found ? wrapTable(found) : QJSValue();
}

QJSValue JsDocumentObject::table(const QString& tableName, const QString& listName)
{
    KDTabDati* found = m_access.findTable(tableName);
    if (!found)
        return QJSValue();
    // wrapTable returns a script value, so the C++ object is taken out of it again to reach its
    // list. That way a named list of the system keys starts from the same filtered object.
    auto* object = qobject_cast<JsTableObject*>(wrapTable(found).toQObject());
    return object ? object->list(listName) : QJSValue();
}

// The exchange form: text attachments read as their text.
QJSValue JsDocumentObject::value(const QString& tableName, int rowNr, const QString& colName)
{
    QString text;
    return m_access.value(tableName, rowNr, colName, ScriptRowObject::CellForm::Exchange, text)
        ? QJSValue(text)
        : QJSValue();
}

QString JsDocumentObject::scriptReadSettings() const
{
    return m_access.readSettings();
}

void JsDocumentObject::scriptSaveSettings(const QString& settings)
{
    m_access.saveSettings(settings);
}

void JsDocumentObject::CartellaChanged()
{
    m_access.documentChanged();
}

} // namespace JsScripts
