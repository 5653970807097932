#pragma once

#include <QJSValue>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

class KDTabDati;
class QJSEngine;

namespace JsScripts {

// One row of a table's row list as a script sees it: an address by index,
// not a copy, so it shows whatever row has that index at each call. The
// engine owns it and frees it once no script holds it, so a loop over many
// rows keeps few alive; the table must outlive the engine. Main thread.
class JsRowObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isEmpty READ isEmpty)
    Q_PROPERTY(int rowNr READ rowNr CONSTANT)
    Q_PROPERTY(int uniqueId READ uniqueId)

public:
    JsRowObject(KDTabDati* table, int listId, int row, QJSEngine* engine);

    // Also when the row cannot be read.
    bool isEmpty() const;
    int rowNr() const { return m_row; }
    // -1 when the row cannot be read.
    int uniqueId() const;

public slots:
    // The cell in its exchange form; undefined when the read fails. A
    // plain value, not QJSValue: each QJSValue a call hands back costs the
    // engine a persistent slot, which a loop over many rows pays for.
    QVariant value(const QString& colName) const;
    // Every chosen column, empty ones too; empty for an empty row.
    QString toJSON(const QStringList& colXmlNames = QStringList()) const;
    void addMessage(
        const QString& msg, const QString& colName = QString(), const QString& idMsg = QString());

private:
    QJSEngine* m_engine;
    KDTabDati* m_table;
    int m_listId;
    int m_row;
};

} // namespace JsScripts
