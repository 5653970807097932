#pragma once

#include "base/tables/tiporiga.h"

#include <QString>

// A row's field read where the row stores it, the empty text for none: no
// copy, so no reference count touched, for passes that read every row and
// keep few of its texts. Valid until the row is next written.
inline const QString& fieldInPlace(const TipoRiga& riga, int ncd)
{
    static const QString vuoto;
    const QString* testo = riga.contDati.find(ncd);
    return testo ? *testo : vuoto;
}
