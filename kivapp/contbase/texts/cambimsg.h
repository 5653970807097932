#pragma once

#include "system/textdef.h"

// The messages of the exchange-rate module; all but CAMBIOCONDATA carry a
// help id.
class CambiMsg : public TextDef
{
public:
    enum TextId {
        DIVISANONTROVINSTORICO = 0,
        CAMBIOCONDATA = 1,
        MANCA_FILECAMBI = 2,
        CAMBINONCOMPATIBILI = 3,
        MOLTNONCOMPATIBILE = 4,
        errCambioAperturaNonTrovato = 5,
        wrnCambioDoppio = 6,
        errCambioStoricoConMoltDiverso = 7,
    };

    CambiMsg(TextId id, int count);
};
