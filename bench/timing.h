// Wall and processor milliseconds of one call: on a busy machine the
// processor time shows what the wall time would be on an idle one.
#pragma once

#include <QElapsedTimer>

#include <ctime>

// What a user may wait for an operation of a window on a book of 100,000
// transactions.
constexpr double WindowTargetMs = 100;

struct Timing
{
    double wall = 0;
    double cpu = 0;
};

inline double threadCpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

template <typename F> Timing timed(F&& f)
{
    QElapsedTimer timer;
    const double cpu = threadCpuMs();
    timer.start();
    f();
    return { timer.nsecsElapsed() / 1e6, threadCpuMs() - cpu };
}
