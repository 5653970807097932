/*
 * Gives scripts their view of one document by passing nearly every call to m_access, which does
 * the reading and writing. Lookups that find nothing come back as an invalid QScriptValue instead
 * of raising a script error. Reads run on whichever thread calls them, while calls that change
 * messages or settings first ask onGuiThread(). Table objects are made anew for each request, and
 * change signals of the document are passed on to m_access.
 */
#include "kivapp/filtri/scriptobjects/document.h"

#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "kivapp/filtri/core/scriptdialogrules.h"
#include "kivapp/filtri/scriptobjects/table.h"
#include "system/scriptevaluationthread.h"

#include <QPointer>
#include <QScriptEngine>

namespace ScriptObjects {

CursorPosition::CursorPosition(QScriptEngine* engine)
    : ScriptCursorPosition(engine)
{
}

CursorPosition::CursorPosition(
    const QString& tableName, int rowNr, const QString& columnName, QScriptEngine* engine)
    : ScriptCursorPosition(engine)
{
    setPosition(tableName, rowNr, columnName);
}

Document::Document(KivCartella* document, QScriptEngine* engine)
    : Document(document, QString(), engine)
{
}

Document::Document(KivCartella* document, const QString& scriptId, QScriptEngine* engine)
    : QObject(engine)
    , m_engine(engine)
    , m_access(document, scriptId)
    , m_cursor(new CursorPosition(engine))
{
    // Without an engine the cursor object still exists for setCursor and setSelection, but
    // cursorValue() stays invalid.
    if (engine)
        m_cursorValue = engine->newQObject(m_cursor);
    // The slot is virtual, so an override in a derived class receives the signal too. Qt drops the
    // connection when either object is destroyed.
    if (document)
        connect(document, &KivCartella::CartellaModified, this, &Document::CartellaChanged);
}

Document::~Document() = default;

KivCartella* Document::GetKivCartella() const
{
    return m_access.document();
}

void Document::setCursor(const QString& tableName, int rowNr, const QString& columnName)
{
    m_cursor->setPosition(tableName, rowNr, columnName);
}

void Document::setSelection(int top, int bottom)
{
    m_cursor->setSelection(top, bottom);
}

void Document::setFileProvider(std::shared_ptr<IFileProvider> provider)
{
    m_access.setFileProvider(std::move(provider));
}

QString Document::locale() const
{
    return m_access.locale();
}

QStringList Document::tableNames() const
{
    return m_access.tableNames();
}

QVariantMap Document::rounding() const
{
    return m_access.rounding();
}

// The legacy engine also serves the budget formulas, which run on a thread
// of their own: messages and settings change only from the GUI thread, a
// formula's messages once its evaluation has ended.
void Document::addMessage(const QString& msg, const QString& idMsg)
{
    if (onGuiThread()) {
        m_access.addMessage(msg, idMsg);
        return;
    }
    // This object may be deleted before the evaluation ends, so the deferred call holds a guarded
    // pointer and its own copies of both texts. If the object is gone by then, the message is
    // dropped.
    const QPointer<Document> self(this);
    ScriptEvaluationThread::RunAfterEvaluation([self, msg, idMsg]() {
        if (self)
            self->m_access.addMessage(msg, idMsg);
    });
}

void Document::clearMessages()
{
    // Off the GUI thread the call is ignored, not deferred as in addMessage.
    if (onGuiThread())
        m_access.clearMessages();
}

QScriptValue Document::info(const QString& section, const QString& id)
{
    QString text;
    return m_access.info(section, id, text) ? QScriptValue(text) : QScriptValue();
}

Table* Document::tableObject(KDTabDati* table) const
{
    // Both table() overloads build their object here, so this branch covers every table they hand
    // out. A system key table is given as a name, columns and filtered rows, not as the table
    // itself.
    if (ScriptDocumentAccess::isSysKeyTable(table))
        return new Table(GetKivCartella(), table->GetNameXML(),
            table->GetVisteList().GetListaCampi(), ScriptDocumentAccess::sysKeysForScripts(table),
            m_engine);
    return new Table(table, m_engine);
}

QScriptValue Document::table(const QString& tableName)
{
    KDTabDati* found = m_access.findTable(tableName);
    if (!found || !m_engine)
        return QScriptValue();
    // Script ownership lets the engine delete the object once no script refers to it. Asking twice
    // for the same name gives two separate objects.
    return m_engine->newQObject(tableObject(found), QScriptEngine::ScriptOwnership);
}

QScriptValue Document::table(const QString& tableName, const QString& listName)
{
    KDTabDati* found = m_access.findTable(tableName);
    if (!found || !m_engine)
        return QScriptValue();
    Table* object = tableObject(found);
    // The list's object reads the table object's table: both stay with the engine.
    const QScriptValue wrapper = m_engine->newQObject(object);
    Q_UNUSED(wrapper)
    return object->list(listName);
}

// The legacy form: only dates and times are converted, attachments read as stored.
QScriptValue Document::value(const QString& tableName, int rowNr, const QString& colName)
{
    QString text;
    return m_access.value(tableName, rowNr, colName, ScriptRowObject::CellForm::Legacy, text)
        ? QScriptValue(text)
        : QScriptValue();
}

QString Document::scriptReadSettings() const
{
    return m_access.readSettings();
}

void Document::scriptSaveSettings(const QString& settings)
{
    // Off the GUI thread nothing is saved and the script gets no error, whereas scriptReadSettings
    // works from any thread.
    if (onGuiThread())
        m_access.saveSettings(settings);
}

void Document::CartellaChanged()
{
    // An override has to call this one, or m_access does not learn of the change.
    m_access.documentChanged();
}

} // namespace ScriptObjects
