#pragma once

#include "kivapp/filtri/core/scripttableobject.h"

#include <QList>
#include <QScriptValue>
#include <QString>
#include <QStringList>

class ColonnaList;
class KDTabDati;
class KivCartella;
class QScriptEngine;
class RigaList;

namespace ScriptObjects {

// A table as scripts read it: one row list of a table of the document, or
// a temporary table of its own (the rows of a query or of a budget build)
// that it deletes with itself. Scripts only read, but for `extractRows`,
// which fills the document's extract table; `setRow` serves the code that
// fills a temporary table. Cells come in the legacy form; "listNames" names
// every list of the table; a negative index still gives a row object.
// Messages are added from any thread (budget formulas run their scripts off
// the GUI thread); an extract is made on the GUI thread only. Its Qt parent
// is the engine; a table it does not own must outlive it.
class Table : public ScriptTableObject
{
    Q_OBJECT
    Q_PROPERTY(bool isValid READ isValid)
    Q_PROPERTY(QScriptValue rows READ rows)

public:
    Table(KDTabDati* table, QScriptEngine* engine);
    Table(KDTabDati* table, int listId, QScriptEngine* engine);
    // A temporary table with that XML name, columns and a copy of the rows.
    Table(KivCartella* document, const QString& xmlName, const ColonnaList& columns,
        const RigaList& rows, QScriptEngine* engine);
    // A temporary table over the rows of an existing list, read where they
    // are: they move into the table for its life and back into the list,
    // unchanged, when it is deleted, so that a long list is not copied. The
    // list reads empty meanwhile, so its owner must not look at it until
    // then; scripts have no call that changes rows.
    Table(KivCartella* document, const QString& xmlName, const ColonnaList& columns,
        RigaList* rowsInPlace, QScriptEngine* engine);

    bool isValid() const { return true; }
    QScriptValue rows();

    // The indexes, ascending, of the rows for which the callback returned
    // the boolean true; a throwing call selects nothing.
    QList<int> findRowIndexs(QScriptValue callback);

public slots:
    // The row object of row n; undefined past the end.
    QScriptValue row(int rowNr);
    QScriptValue findRowByValue(const QString& colName, const QString& findValue);
    QScriptValue findRows(QScriptValue callback);
    void extractRows(QScriptValue callback, const QString& tableHeader = QString());
    QScriptValue list(const QString& listName);

private:
    QScriptValue wrapRow(int index);

    QScriptEngine* m_engine;
};

} // namespace ScriptObjects
