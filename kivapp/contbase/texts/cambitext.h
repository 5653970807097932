#pragma once

#include "system/textdef.h"

// The texts of the exchange-rate module.
class CambiText : public TextDef
{
public:
    enum TextId {
        NUOVASERIE = 0,
        ULTIMICAMBI = 1,
        // %1 the rates table's header, %2 the rate's date.
        CAMBIODATABELLA = 2,
        CAMBIODATABELLAALLADATA = 3,
    };

    CambiText(TextId id, int count);
};
