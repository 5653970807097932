#pragma once

#include <QObject>
#include <QString>

namespace ScriptObjects {

// "Kivara.SDecimal": decimal arithmetic on number texts, so scripts need
// not compute amounts in binary floating point. Its Qt parent is the engine.
class ScriptSDecimal : public QObject
{
    Q_OBJECT

public:
    explicit ScriptSDecimal(QObject* parent);

public slots:
    // -1, 0 or 1; 0 for a text that is no number.
    int sign(const QString& value) const;
    // The value without sign; empty for a text that is no number.
    QString abs(const QString& value) const;
};

} // namespace ScriptObjects
