#pragma once

#include "base/tables/tipochiave.h"

#include <QString>

class RigaList;

// A look-up index over up to two fields of a row list, for callers that
// repeat look-ups on a list that does not change meanwhile. It never notices
// changes of the list: call Aggiorna after changing the rows. The list is not
// owned and must outlive the index.
class FastGetNrRiga
{
public:
    // Field numbers of 0 or below index nothing.
    FastGetNrRiga(const RigaList& righe, int ncd1, int ncd2);

    void Aggiorna();
    // The last row holding the text in an indexed field; any other field is
    // searched linearly for the first match.
    bool GetNrRiga(int ncd, const QString& testo, int& riga) const;

private:
    int ncd1;
    TipoChiave chiavi1;
    int ncd2;
    TipoChiave chiavi2;
    const RigaList* righe;
};
