/*
 * Passes the parent to QObject, which then owns the converter object.
 */
#include "kivapp/filtri/scriptdataconvertionfunctions.h"

namespace ScriptObjects {

ScriptDataConvertionFunctions::ScriptDataConvertionFunctions(QObject* parent)
    : QObject(parent)
{
}

} // namespace ScriptObjects
