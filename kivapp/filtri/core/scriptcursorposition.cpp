/*
 * Holds a snapshot of table, row, column and selection; call setPosition before setSelection,
 * because it resets the selected range to its own row.
 */
#include "kivapp/filtri/core/scriptcursorposition.h"

ScriptCursorPosition::ScriptCursorPosition(QObject* parent)
    : QObject(parent)
{
}

void ScriptCursorPosition::setPosition(
    const QString& tableName, int rowNr, const QString& columnName)
{
    m_tableName = tableName;
    m_rowNr = rowNr;
    m_columnName = columnName;
    m_selectionTop = rowNr;
    m_selectionBottom = rowNr;
}

void ScriptCursorPosition::setSelection(int top, int bottom)
{
    m_selectionTop = top;
    m_selectionBottom = bottom;
}
