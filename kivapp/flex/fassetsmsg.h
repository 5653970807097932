#pragma once

#include "system/textdef.h"

// Messages kept with the fixed-asset register for its conversions; every one
// has a help id. The register itself issues none of them.
class FAssetsMsg : public TextDef
{
public:
    enum TextId {
        ASSETS_MSG_ELEMENTNOTFOUND,
        ASSETS_MSG_ELEMENTSAMEBALANCE,
        ASSETS_MSG_MAPPINGMISSING,
        ASSETS_MSG_LOADING,
        ASSETS_MSG_LOADINGSCHEMA,
    };

    FAssetsMsg(TextId id, int count);
};
