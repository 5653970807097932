/*
 * Fills the row for an id through setRow(), marked as a message so that helpId() returns its id;
 * an id without a case leaves the text empty.
 */
#include "system/systemmsg.h"

SystemMsg::SystemMsg(TextId id, int count)
    : TextDef("SystemMsg", count)
{
    switch (id) {
    case ERR_FILENONTROVATO:
        setRow("ERR_FILENONTROVATO", "File not found", nullptr, true);
        break;
    case ERR_XMLTROPPOPROFONDO:
        // The caller supplies the number for %1 with addArg().
        setRow("ERR_XMLTROPPOPROFONDO",
            "The XML text is nested more than %1 levels deep and was not read", nullptr, true);
        break;
    case ERR_XMLDICHIARAZIONIPROPRIE:
        setRow("ERR_XMLDICHIARAZIONIPROPRIE",
            "The XML text declares document type rules of its own and was not read", nullptr, true);
        break;
    }
}
