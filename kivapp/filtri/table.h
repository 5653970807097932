#pragma once

#include <QObject>
#include <QScriptValue>
#include <QString>

class ColonnaList;
class KDTabDati;
class KivCartella;
class QScriptEngine;
class RigaList;
class TipoRiga;

namespace ScriptObjects {

// A table as scripts read it: one row list of a table of the document, or
// a temporary table of its own (the rows of a query or of a budget build)
// that it deletes with itself. Scripts only read; `setRow` serves the code
// that fills a temporary table. Its Qt parent is the engine. GUI thread.
class Table : public QObject
{
    Q_OBJECT

public:
    // A temporary table with that XML name, columns and a copy of the rows.
    Table(KivCartella* document, const QString& xmlName, const ColonnaList& columns,
        const RigaList& rows, QScriptEngine* engine);
    ~Table() override;

    // Replaces row n (no undo, no view told); false out of range.
    bool setRow(int rowNr, const TipoRiga& row);

public slots:
    // The row object of row n; undefined out of range.
    QScriptValue row(int rowNr);

private:
    QScriptEngine* m_engine;
    KDTabDati* m_table;
    int m_listId;
    bool m_owning;
};

} // namespace ScriptObjects
