/*
 * Supplies only the identifier and name; the settings themselves come from the base class.
 */
#include "kivapp/contbase/parametri/fornitori_parametri.h"

QString Fornitori_Parametri::GetId() const
{
    return QStringLiteral("PARAMSUPPLIERS");
}

QString Fornitori_Parametri::GetName() const
{
    return QStringLiteral("Parametri fornitori");
}
