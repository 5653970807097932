#pragma once

#include <functional>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs a check in a forked child process and gives its result: true when
// the check passed. Used where another process must look at a file (locks),
// and, with unprivileged set, where a permission must hold: a child of a
// test run as root first drops to the unprivileged user, since root may
// write anything.
inline bool runInChildProcess(const std::function<bool()>& check, bool unprivileged)
{
    const pid_t pid = ::fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        if (unprivileged && ::geteuid() == 0) {
            const gid_t nogroup = 65534;
            if (::setgroups(0, nullptr) != 0 || ::setgid(nogroup) != 0 || ::setuid(65534) != 0)
                ::_exit(3);
        }
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) { }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
