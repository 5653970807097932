/*
 * Hands TextDef the key and English text of the one row the id selects; any other id sets no row,
 * and GContactsMsg sets none at all.
 */
#include "cloud/google/gcontactstext.h"

GContactsText::GContactsText(int id, int count)
    : TextDef("GContactsText", count)
{
    switch (id) {
    case GROUP_MYCONTACTS:
        setRow("GROUP_MYCONTACTS", "My contacts");
        break;
    case GROUP_FAMILY:
        setRow("GROUP_FAMILY", "Family");
        break;
    case GROUP_FRIENDS:
        setRow("GROUP_FRIENDS", "Friends");
        break;
    case GROUP_COWORKERS:
        setRow("GROUP_COWORKERS", "Coworkers");
        break;
    default:
        break;
    }
}

GContactsMsg::GContactsMsg(int, int count)
    : TextDef("GContactsMsg", count)
{
}
