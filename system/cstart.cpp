/*
 * Creates the regional set-up once per process; setupCreated stays true after the deletion, so
 * nothing creates it again.
 */
#include "system/cstart.h"

#include "system/setupinternazionale.h"

SetupInternazionale* CStart::setupInt = nullptr;

namespace {
bool setupCreated = false;
} // namespace

CStart::CStart()
{
    if (setupCreated)
        return;
    setupCreated = true;
    setupInt = new SetupInternazionale;
}

CStart::~CStart()
{
    delete setupInt;
    setupInt = nullptr;
}
