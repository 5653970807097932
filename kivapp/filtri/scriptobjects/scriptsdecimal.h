#pragma once

#include <QObject>
#include <QScriptValue>
#include <QString>
#include <QVariantMap>

class CArrotonda;
class CDecimal;
class QScriptEngine;

namespace ScriptObjects {

// "Kivara.SDecimal": exact arithmetic on amounts given as internal number
// texts, on the program's 34-digit decimals, so scripts round as the
// accounting does. The optional last argument is a rounding context
// {decimals, mode}; a context with neither key means no rounding. Results
// are texts, the empty text for a result that is not a number. Keeps no
// state; its Qt parent is the engine.
class ScriptSDecimal : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int HALF_UP READ halfUp CONSTANT)
    Q_PROPERTY(int HALF_EVEN READ halfEven CONSTANT)

public:
    explicit ScriptSDecimal(QObject* parent);

    int halfUp() const { return 0; }
    int halfEven() const { return 1; }

    // The rule of a context (2 decimals, half up by default); false when
    // the context holds neither key.
    static bool GetRoundingContext(const QVariantMap& context, CArrotonda& rounding);
    static QString finalize(const CDecimal& value, const QVariantMap& context);

public slots:
    QString abs(const QString& x, const QScriptValue& context = QScriptValue()) const;
    QString add(
        const QString& x, const QString& y, const QScriptValue& context = QScriptValue()) const;
    QString subtract(
        const QString& x, const QString& y, const QScriptValue& context = QScriptValue()) const;
    QString multiply(
        const QString& x, const QString& y, const QScriptValue& context = QScriptValue()) const;
    QString divide(
        const QString& x, const QString& y, const QScriptValue& context = QScriptValue()) const;
    QString remainder(
        const QString& x, const QString& y, const QScriptValue& context = QScriptValue()) const;
    QString invert(const QString& x, const QScriptValue& context = QScriptValue()) const;
    // On equal values the second operand, in its own text form.
    QString max(
        const QString& x, const QString& y, const QScriptValue& context = QScriptValue()) const;
    QString min(
        const QString& x, const QString& y, const QScriptValue& context = QScriptValue()) const;
    QString round(const QString& x, const QScriptValue& context = QScriptValue()) const;
    QString roundNearest(const QString& x, const QString& nearest,
        const QScriptValue& context = QScriptValue()) const;
    // 1, 0 or -1; a text that is not a number compares as -1.
    int compare(const QString& x, const QString& y) const;
    bool isZero(const QString& x) const;
    // -1, 0 or 1; 1 for a text that is not a number.
    int sign(const QString& x) const;
};

} // namespace ScriptObjects
