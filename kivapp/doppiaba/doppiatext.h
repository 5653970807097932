#pragma once

#include "system/textdef.h"

// The double-entry catalogue.
class DoppiaText : public TextDef
{
public:
    enum TextId {
        CD_MOV_EXTRA_IMPORTO_CD = 23,
        CD_MOV_EXTRA_IMPORTO_CD_DIVISA = 24,
        CD_MOV_EXTRA_IMPORTO_CA = 25,
        CD_MOV_EXTRA_IMPORTO_CA_DIVISA = 26,
    };

    DoppiaText(TextId id, int count);
};
