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

// Whether a row's field, of which `testo` is the text in place or null, has a
// value or a formula: TipoRiga::IsCampoDatiUsed of a field found already.
inline bool fieldUsed(const TipoRiga& riga, const QString* testo, int ncd)
{
    return (testo && !testo->isEmpty()) || riga.formule().IsCampoDatiUsed(ncd);
}
