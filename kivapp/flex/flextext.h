#pragma once

#include "system/textdef.h"

// Texts of the flexible table applications. The numbers are those other
// catalogues and stored files refer to, so they are fixed.
class FlexText : public TextDef
{
public:
    enum TextId {
        TABLE_NAME = 36,
    };

    FlexText(TextId id, int count);
};
