/*
 * The constructor takes the id as given, so choosing between the normal and the experimental texts
 * is left to the caller.
 */
#pragma once

#include "system/textdef.h"

// Names and captions of the application.
class SystemText : public TextDef
{
public:
    enum TextId {
        NAME_APP,
        CAPTION_APP,
        CAPTION_APP_STAMPA,
        NAME_APP_EXPERIMENTAL,
        CAPTION_APP_EXPERIMENTAL,
        CAPTION_APP_EXPERIMENTAL_STAMPA,
    };

    SystemText(TextId id, int count);
};
