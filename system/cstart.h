#pragma once

#include <QtGlobal>

class SetupInternazionale;

// Owner of the process-wide regional set-up. The program entry keeps one on
// its stack for the whole run, from before the application object exists.
class CStart
{
public:
    // The first construction in the process creates the regional set-up from
    // the system locale; later ones do nothing.
    CStart();
    // Deletes the regional set-up and clears the pointer.
    ~CStart();

    // Null before the first CStart and after one is destroyed; readers fall
    // back to fixed values then.
    static SetupInternazionale* setupInt;

private:
    Q_DISABLE_COPY(CStart)
};
