#include "system/systemmsg.h"

SystemMsg::SystemMsg(TextId id, int count)
    : TextDef("SystemMsg", count)
{
    switch (id) {
    case ERR_FILENONTROVATO:
        setRow("ERR_FILENONTROVATO", "File not found", nullptr, true);
        break;
    }
}
