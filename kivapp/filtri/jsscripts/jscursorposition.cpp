#include "kivapp/filtri/jsscripts/jscursorposition.h"

#include <QJSEngine>

namespace JsScripts {

JsCursorPosition::JsCursorPosition(QJSEngine* engine)
    : QObject(engine)
{
}

void JsCursorPosition::setPosition(const QString& tableName, int rowNr, const QString& columnName)
{
    m_tableName = tableName;
    m_rowNr = rowNr;
    m_columnName = columnName;
    m_selectionTop = rowNr;
    m_selectionBottom = rowNr;
}

void JsCursorPosition::setSelection(int top, int bottom)
{
    m_selectionTop = top;
    m_selectionBottom = bottom;
}

} // namespace JsScripts
