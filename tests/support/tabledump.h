#pragma once

#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"

#include <QStringList>

// Every stored field of every row of a table, with the row's error state:
// two dumps are equal only when the rows are byte for byte the same.
inline QStringList tableDump(KDTabDati* tabella)
{
    QStringList out;
    if (!tabella)
        return out;
    const RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    for (int r = 0; r < righe->count(); ++r) {
        const TipoRiga* riga = righe->at(r);
        QString testo
            = QStringLiteral("%1/%2 e%3:").arg(tabella->GetId()).arg(r).arg(int(riga->tipoErrore));
        for (const auto& campo : riga->contDati)
            testo += QStringLiteral(" %1=%2").arg(campo.ncd).arg(campo.valore);
        out << testo;
    }
    return out;
}
