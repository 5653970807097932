#pragma once

#include <QtGlobal>

// The header of one record of a document file, as written: id, nesting
// level, whether the payload units are complemented, payload length in
// 16-bit units and a reserved field that is always 0.
struct TipoSalvaSuDisco
{
    qint16 id = 0;
    qint8 livello = 0;
    qint8 complementato = 0;
    qint32 lunghezza = 0;
    qint16 riservato = 0;
};
