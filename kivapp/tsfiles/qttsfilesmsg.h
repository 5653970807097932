#pragma once

#include "system/textdef.h"

// Messages of the translation document; every one has a help id.
class QtTsFilesMsg : public TextDef
{
public:
    enum TextId {
        XBRL_MSG_ELEMENTNOTFOUND,
    };

    QtTsFilesMsg(TextId id, int count);
};
