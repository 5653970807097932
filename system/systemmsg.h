/*
 * An id added here needs its own case in the constructor, or its text stays empty.
 */
#pragma once

#include "system/textdef.h"

// Messages of the system utilities.
class SystemMsg : public TextDef
{
public:
    enum TextId {
        ERR_FILENONTROVATO,
        ERR_XMLTROPPOPROFONDO,
        ERR_XMLDICHIARAZIONIPROPRIE,
    };

    SystemMsg(TextId id, int count);
};
