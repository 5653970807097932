#pragma once

#include "base/cartellaappdes.h"

#include <QLocale>

// Options of a new document: its type, amount rounding, language and country.
class OpzioniCreaCartella
{
public:
    OpzioniCreaCartella() = default;
    explicit OpzioniCreaCartella(const CartellaAppDes& tipo)
        : tipo(tipo)
    {
    }

    CartellaAppDes tipo;
    int decimaliImporto = 2;
    int decimaliDivisa = 2;
    QLocale lingua;
    int nazioneNr = 0;
    int tipoArrotondamento = 0;
};
