#include "base/commands/findmgr.h"

FindMgr::FindMgr()
    : QObject(nullptr)
{
}
