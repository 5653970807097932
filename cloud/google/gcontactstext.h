#pragma once

#include "system/textdef.h"

// Names of the contacts service's system groups.
class GContactsText : public TextDef
{
public:
    enum TextId { GROUP_MYCONTACTS, GROUP_FAMILY, GROUP_FRIENDS, GROUP_COWORKERS };
    GContactsText(int id, int count);
};

// Messages of the contacts synchronisation.
class GContactsMsg : public TextDef
{
public:
    GContactsMsg(int id, int count);
};
