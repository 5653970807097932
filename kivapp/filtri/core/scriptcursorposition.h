#pragma once

#include <QObject>
#include <QString>

// Where the user was in the document window when a script started: the
// current table, row and column and the selected rows; -1 and empty texts
// without a window. The cursor objects of both script engines are this one
// with their own read-only properties over it; scripts cannot change it.
// GUI thread only.
class ScriptCursorPosition : public QObject
{
    Q_OBJECT

public:
    explicit ScriptCursorPosition(QObject* parent);

    QString tableName() const { return m_tableName; }
    int rowNr() const { return m_rowNr; }
    QString columnName() const { return m_columnName; }
    int selectionTop() const { return m_selectionTop; }
    int selectionBottom() const { return m_selectionBottom; }

    // The selection becomes the row alone.
    void setPosition(const QString& tableName, int rowNr, const QString& columnName);
    void setSelection(int top, int bottom);

private:
    QString m_tableName;
    int m_rowNr = -1;
    QString m_columnName;
    int m_selectionTop = -1;
    int m_selectionBottom = -1;
};
