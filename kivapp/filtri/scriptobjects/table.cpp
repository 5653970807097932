/*
 * Gives scripts the rows of one table list, singly, as an array or filtered by a script callback.
 * The base class holds the table and list, and this class adds the wrapping into values of the
 * engine. Filtering goes through findRowIndexs, on which both findRows and extractRows build, so
 * its rules for throwing and stopped callbacks hold for both.
 */
#include "kivapp/filtri/scriptobjects/table.h"

#include "base/tables/kdtabdati.h"
#include "kivapp/filtri/core/scriptdialogrules.h"
#include "kivapp/filtri/scriptobjects/row.h"
#include "system/interrompiscriptengine.h"

#include <QScriptEngine>

namespace ScriptObjects {

namespace {

// Every list named; cells in the legacy form.
constexpr ScriptTableObject::Rules legacyRules { ScriptTableObject::ListNames::EveryList,
    ScriptRowObject::CellForm::Legacy };

} // namespace

Table::Table(KDTabDati* table, QScriptEngine* engine)
    : ScriptTableObject(table, KDTabDati::ListaBase, legacyRules, engine)
    , m_engine(engine)
{
}

Table::Table(KDTabDati* table, int listId, QScriptEngine* engine)
    : ScriptTableObject(table, listId, legacyRules, engine)
    , m_engine(engine)
{
}

Table::Table(KivCartella* document, const QString& xmlName, const ColonnaList& columns,
    const RigaList& rows, QScriptEngine* engine)
    : ScriptTableObject(document, xmlName, columns, legacyRules, engine)
    , m_engine(engine)
{
    // The base constructor has already made the temporary table with its columns, which the rows
    // then fill.
    copyRows(rows);
}

Table::Table(KivCartella* document, const QString& xmlName, const ColonnaList& columns,
    RigaList* rowsInPlace, QScriptEngine* engine)
    : ScriptTableObject(document, xmlName, columns, legacyRules, engine)
    , m_engine(engine)
{
    lendRows(rowsInPlace);
}

// The row object receives table, list and index, not a copy of the cells, and is left to the
// garbage collector.
QScriptValue Table::wrapRow(int index)
{
    return m_engine->newQObject(
        new Row(getTable(), getListId(), index, m_engine), QScriptEngine::ScriptOwnership);
}

QScriptValue Table::rows()
{
    const int count = rowCount();
    QScriptValue array = m_engine->newArray(uint(count));
    for (int i = 0; i < count; ++i)
        array.setProperty(quint32(i), wrapRow(i));
    return array;
}

QList<int> Table::findRowIndexs(QScriptValue callback)
{
    QList<int> kept;
    if (!hasList() || !callback.isFunction() || !m_engine)
        return kept;
    // The default ownership applies here, so the wrapper handed to the callback does not make the
    // collector delete this table.
    const QScriptValue self = m_engine->newQObject(this);
    const QScriptValue global = m_engine->globalObject();
    const int count = rowCount();
    for (int i = 0; i < count; ++i) {
        const QScriptValue result
            = callback.call(global, QScriptValueList() << wrapRow(i) << QScriptValue(i) << self);
        // A stopped run (its time limit, a cancel) ends here and in every
        // script level above; what the callback threw only drops its row.
        if (InterrompiScriptEngine::PassOnStop(*m_engine))
            break;
        if (m_engine->hasUncaughtException()) {
            // This must come after the stop test, or a stop would be cleared like an ordinary
            // exception. Left uncleared, the exception would still be pending when the next row is
            // tested.
            m_engine->clearExceptions();
            continue;
        }
        // Only a real boolean selects: a callback returning 1 or "yes" keeps no row.
        if (result.isBool() && result.toBool())
            kept.append(i);
    }
    return kept;
}

QScriptValue Table::row(int rowNr)
{
    // A negative index still gives a row, one that reads nothing.
    if (!hasList() || !m_engine || rowNr >= rowCount())
        return QScriptValue();
    return wrapRow(rowNr);
}

QScriptValue Table::findRowByValue(const QString& colName, const QString& findValue)
{
    const int found = findRowIndexByValue(colName, findValue);
    // No match gives an empty value, while the first index, 0, is a valid hit.
    return found < 0 ? QScriptValue() : wrapRow(found);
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
    // The extract table becomes part of the document, which only the GUI
    // thread may change; a budget formula's script runs elsewhere.
    if (!getTable() || !callback.isFunction() || !onGuiThread())
        return;
    const QList<int> kept = findRowIndexs(callback);
    // After a stop the list holds just the rows tested so far, and showing it would pass off a
    // partial extract as complete.
    if (m_engine && InterrompiScriptEngine::RunStopped(*m_engine))
        return;
    showExtract(kept, tableHeader);
}

QScriptValue Table::list(const QString& listName)
{
    const int id = existingListId(listName);
    if (id == 0 || !m_engine)
        return QScriptValue();
    // The new object reads another list of the same table and is left to its Qt parent, not to the
    // garbage collector.
    return m_engine->newQObject(new Table(getTable(), id, m_engine));
}

} // namespace ScriptObjects
