#pragma once

#include <QObject>

namespace ScriptObjects {

// "Kivara.Converter": conversions between the script form of values and the
// program's internal form. The built-in library "scriptdataconv.js" adds its
// script functions (toDate) to this object. Its Qt parent is the engine.
class ScriptDataConvertionFunctions : public QObject
{
    Q_OBJECT

public:
    explicit ScriptDataConvertionFunctions(QObject* parent);
};

} // namespace ScriptObjects
