/*
 * Builds a QObject without a parent, so no parent deletes it.
 */
#include "base/findmgr.h"

FindMgr::FindMgr()
    : QObject(nullptr)
{
}
