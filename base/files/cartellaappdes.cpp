/*
 * Converts a document type to and from dotted text: "3.12.100" reads as group 3, number 12,
 * version 100.
 */
#include "base/files/cartellaappdes.h"

#include "system/cstringnumero.h"

#include <QStringList>

CartellaAppDes::CartellaAppDes(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    // value() answers an empty string past the end, so short text is no error.
    gruppo = CStringNumero::ConvToi(parts.value(0));
    numero = CStringNumero::ConvToi(parts.value(1));
    versione = CStringNumero::ConvToi(parts.value(2));
}

QString CartellaAppDes::GetSelectionValue() const
{
    return CStringNumero::ConvFromInt(gruppo) + QLatin1Char('.')
        + CStringNumero::ConvFromInt(numero) + QLatin1Char('.')
        + CStringNumero::ConvFromInt(versione);
}
