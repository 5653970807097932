#pragma once

#include "system/textdef.h"

// Messages of the flexible table applications; every one has a help id.
class FlexMsg : public TextDef
{
public:
    enum TextId {
        ERR_CAMPONONTROVATO,
        ERR_ISBN_NONTROVATO,
        ERR_ISBN_NONVALIDO,
        ERR_HTTP_CONNECTION_ERROR,
        STAMPAE_NOVALINIZIOLABEL,
        STAMPAE_CAMPILABELVUOTO,
        WRN_ITEM_PRESTITOPRECEDENTE,
        ERR_DUPLICATEVALUE,
        ERR_VALUENONINLIST,
        ERR_VALUEREQUIRED,
    };

    FlexMsg(TextId id, int count);
};
