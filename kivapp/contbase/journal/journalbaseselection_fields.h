#pragma once

#include "base/tables/tiporiga.h"

#include <QString>

#include <algorithm>

// Reads of a row's fields in place, for the passes of a journal selection
// over every row: no copy of the text, so no reference count touched.
namespace JournalSelectionFields {

inline const QString& emptyText()
{
    static const QString vuoto;
    return vuoto;
}

// The first of a row's fields numbered ncd or higher.
inline ContCampo::const_iterator firstFieldFrom(const TipoRiga& riga, int ncd)
{
    return std::lower_bound(riga.contDati.begin(), riga.contDati.end(), ncd,
        [](const ContCampo::Campo& campo, int cercato) { return campo.ncd < cercato; });
}

// The stored text of a field, or an empty one. Valid until the row is next
// written.
inline const QString& fieldRef(const TipoRiga& riga, int ncd)
{
    const auto it = firstFieldFrom(riga, ncd);
    return it != riga.contDati.end() && it->ncd == ncd ? it->valore : emptyText();
}

} // namespace JournalSelectionFields
