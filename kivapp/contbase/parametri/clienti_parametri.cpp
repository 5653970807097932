/*
 * Gives the customers' settings their own storage id and title, inheriting the fields.
 */
#include "kivapp/contbase/parametri/clienti_parametri.h"

QString Clienti_Parametri::GetId() const
{
    return QStringLiteral("PARAMCUSTOMERS");
}

QString Clienti_Parametri::GetName() const
{
    return QStringLiteral("Parametri clienti");
}
