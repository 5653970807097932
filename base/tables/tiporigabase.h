#pragma once

#include <QString>

class TipoRiga;

// The base of the typed records into which the application logic parses a
// row; derived records call Riempi_Inizio first, then read their own fields.
class TipoRigaBase
{
public:
    TipoRigaBase() = default;
    TipoRigaBase(const TipoRigaBase&) = default;
    TipoRigaBase& operator=(const TipoRigaBase&) = default;
    virtual ~TipoRigaBase() = default;

    virtual void clear();
    virtual bool Riempi_Inizio(int nrRiga, const TipoRiga& riga);

    int tipoErrore = 0;
    int nrRigaBase = -1;
    // Data field 2 of the source row.
    QString sysCod;
};
