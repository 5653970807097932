#pragma once

#include "system/textdef.h"

// The XBRL statement messages; each carries a help id.
class XbrlMsg : public TextDef
{
public:
    enum TextId {
        XBRL_MSG_ELEMENTNOTFOUND = 0,
        XBRL_MSG_ELEMENTSAMEBALANCE = 1,
        XBRL_MSG_MAPPINGMISSING = 2,
        XBRL_MSG_LOADING = 3,
        XBRL_MSG_LOADINGSCHEMA = 4,
    };

    // An id outside the catalogue gives an empty text.
    XbrlMsg(TextId id, int count);
};
