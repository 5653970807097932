#pragma once

#include "base/tables/tiporiga.h"

#include <QString>

// Reads of a row's fields in place, for the passes of a journal selection
// over every row: no copy of the text, so no reference count touched.
namespace JournalSelectionFields {

inline const QString& emptyText()
{
    static const QString vuoto;
    return vuoto;
}

// The stored text of a field, or an empty one. Valid until the row is next
// written.
inline const QString& fieldRef(const TipoRiga& riga, int ncd)
{
    const QString* valore = riga.contDati.find(ncd);
    return valore ? *valore : emptyText();
}

} // namespace JournalSelectionFields
