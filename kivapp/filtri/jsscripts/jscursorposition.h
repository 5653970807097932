#pragma once

#include <QObject>
#include <QString>

class QJSEngine;

namespace JsScripts {

// Where the user was in the document window when the script started: the
// current table, row and column and the selected rows; -1 and empty texts
// without a window. Read-only for scripts. Main thread.
class JsCursorPosition : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString tableName READ tableName CONSTANT)
    Q_PROPERTY(int rowNr READ rowNr CONSTANT)
    Q_PROPERTY(QString columnName READ columnName CONSTANT)
    Q_PROPERTY(int selectionTop READ selectionTop CONSTANT)
    Q_PROPERTY(int selectionBottom READ selectionBottom CONSTANT)

public:
    explicit JsCursorPosition(QJSEngine* engine);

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

} // namespace JsScripts
