#include "base/prompt/unattendedscope.h"

int UnattendedScope::depth = 0;
unsigned long long UnattendedScope::refused = 0;

UnattendedScope::UnattendedScope()
    : refusedBefore(refused)
{
    ++depth;
}

UnattendedScope::~UnattendedScope()
{
    --depth;
}

bool UnattendedScope::questionRefused() const
{
    return refused != refusedBefore;
}

bool UnattendedScope::IsActive()
{
    return depth > 0;
}

void UnattendedScope::NoteRefused()
{
    ++refused;
}
