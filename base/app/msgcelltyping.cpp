/*
 * Keeps a count of live objects; IsActive is true until it returns to zero.
 */
#include "base/app/msgcelltyping.h"

int MsgCellTyping::depth = 0;

MsgCellTyping::MsgCellTyping()
{
    ++depth;
}

MsgCellTyping::~MsgCellTyping()
{
    --depth;
}

bool MsgCellTyping::IsActive()
{
    return depth > 0;
}
