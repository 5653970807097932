#pragma once

#include <QtGlobal>

// Where a table is shown: view, row and column, -1 for unset. The table view
// keeps them in the system keys of the document.
class Param_ShowDataUnit
{
public:
    Param_ShowDataUnit() = default;
    Param_ShowDataUnit(quint32 nrTabella, int vista, int riga, int colonna)
        : nrTabella(nrTabella)
        , vista(vista)
        , riga(riga)
        , colonna(colonna)
    {
    }

    // True when any position is set; false for a record as the default
    // constructor builds it.
    bool HasDefaultValues() const
    {
        return vista != -1 || riga != -1 || colonna != -1 || valoreExtra != 0;
    }

    quint32 nrTabella = 0;
    qint32 valoreExtra = 0;
    qint32 vista = -1;
    qint32 riga = -1;
    qint32 colonna = -1;
    bool flag = true;
};
