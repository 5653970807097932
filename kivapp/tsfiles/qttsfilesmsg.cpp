/*
 * Fills in the message for an id; the %1 awaits the element.
 */
#include "kivapp/tsfiles/qttsfilesmsg.h"

QtTsFilesMsg::QtTsFilesMsg(TextId id, int count)
    : TextDef("QtTsFilesMsg", count)
{
    if (id == XBRL_MSG_ELEMENTNOTFOUND)
        setRow("XBRL_MSG_ELEMENTNOTFOUND", "Xbrl element not found: %1", nullptr, true);
}
