#pragma once

#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"

// One step of a journal build's progress; false once the user has cancelled.
// Without a progress service the build is never cancelled.
inline bool journalStep(const WaitToolAccess& attesa, long long incremento = 1)
{
    WaitTool* strumento = attesa.GetWaitTool();
    return !strumento || strumento->Step(incremento);
}
