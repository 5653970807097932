#pragma once

#include <QJSValue>
#include <QObject>
#include <QString>

class QJSEngine;

namespace JsScripts {

// "Kivara.SDecimal": exact arithmetic on amounts given as internal number
// texts, on the program's 34-digit decimals. The optional last argument is
// a rounding context {decimals, mode}; results are texts, the empty text
// for a result that is not a number. Keeps no state; its Qt parent is the
// engine. Main thread.
class JsSDecimal : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int HALF_UP READ halfUp CONSTANT)
    Q_PROPERTY(int HALF_EVEN READ halfEven CONSTANT)

public:
    explicit JsSDecimal(QJSEngine* engine);

    int halfUp() const { return 0; }
    int halfEven() const { return 1; }

public slots:
    QString add(const QString& v1, const QString& v2, const QJSValue& context = QJSValue());
    QString subtract(const QString& v1, const QString& v2, const QJSValue& context = QJSValue());
    QString multiply(const QString& v1, const QString& v2, const QJSValue& context = QJSValue());
    QString divide(const QString& v1, const QString& v2, const QJSValue& context = QJSValue());
    QString remainder(const QString& v1, const QString& v2, const QJSValue& context = QJSValue());
    QString abs(const QString& v1, const QJSValue& context = QJSValue());
    QString invert(const QString& v1, const QJSValue& context = QJSValue());
    // On equal values the second operand, in its own text form.
    QString max(const QString& v1, const QString& v2, const QJSValue& context = QJSValue());
    QString min(const QString& v1, const QString& v2, const QJSValue& context = QJSValue());
    QString round(const QString& v1, const QJSValue& context = QJSValue());
    QString roundNearest(
        const QString& v1, const QString& nearest, const QJSValue& context = QJSValue());
    // 1, 0 or -1; a text that is not a number compares as -1.
    int compare(const QString& v1, const QString& v2);
    // -1, 0 or 1; 1 for a text that is not a number.
    int sign(const QString& v1);
    bool isZero(const QString& v1);

private:
    QJSEngine* m_engine;
};

} // namespace JsScripts
