// The program started as a user starts it, in a process of its own, with
// what that process alone cost.
#pragma once

#include "bench/peakmemory.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QString>

#include <cstring>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

struct ProgramRun
{
    double ms = 0;
    // User and system time of the process: less moved by a loaded machine
    // than the wall time.
    double processorMs = 0;
    double peakMb = 0;
    bool ok = false;
};

// Points the home, settings and temporary folders of this process, and so of
// the programs it starts, into `root`.
inline void useFoldersUnder(const QString& root)
{
    const QDir dir(root);
    for (const char* name : { "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
             "XDG_RUNTIME_DIR", "TMPDIR" }) {
        const QString path = dir.filePath(QString::fromLatin1(name).toLower());
        QDir().mkpath(path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(name, QFile::encodeName(path));
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Runs `program` with `args` to its end: the wall time, processor time and
// the peak resident memory of its process. The peak is read as the process exits, stopped
// there as its tracer: the usage a wait returns would count this process's
// memory too, which the child carries until it starts the program. Where
// tracing is refused, that usage is all there is. The program's standard
// error, its warnings on the book, is left out of the figures' output.
inline ProgramRun runProgram(const QByteArray& program, const QList<QByteArray>& args)
{
    // The start sets its heap up itself, as from a shell: without the
    // setting this process may have restarted with.
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "GLIBC_TUNABLES=", 15) != 0)
            env.push_back(*e);
    env.push_back(nullptr);
    QList<QByteArray> texts { program };
    texts += args;
    std::vector<char*> argv;
    for (QByteArray& t : texts)
        argv.push_back(t.data());
    argv.push_back(nullptr);

    ProgramRun run;
    QElapsedTimer timer;
    timer.start();
    const pid_t pid = fork();
    if (pid < 0)
        return run;
    if (pid == 0) {
        // Only calls that are safe between fork and exec.
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        const int nulla = open("/dev/null", O_WRONLY);
        if (nulla >= 0)
            dup2(nulla, 2);
        execve(argv[0], argv.data(), env.data());
        _exit(127);
    }
    int status = 0;
    rusage usage {};
    bool traced = false;
    while (wait4(pid, &status, 0, &usage) == pid) {
        if (WIFEXITED(status) || WIFSIGNALED(status))
            break;
        if (!WIFSTOPPED(status))
            continue;
        const int signal = WSTOPSIG(status);
        const int event = status >> 16;
        int deliver = 0;
        if (!traced && signal == SIGTRAP) {
            // The stop after the first exec.
            traced = ptrace(PTRACE_SETOPTIONS, pid, nullptr,
                         PTRACE_O_TRACEEXIT | PTRACE_O_TRACEEXEC | PTRACE_O_EXITKILL)
                == 0;
        } else if (event == PTRACE_EVENT_EXIT) {
            run.peakMb = peakMegabytes(QString::number(pid));
        } else if (event == 0 && signal != SIGTRAP) {
            deliver = signal;
        }
        ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(long(deliver)));
    }
    run.ms = timer.nsecsElapsed() / 1e6;
    run.processorMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    if (run.peakMb <= 0)
        run.peakMb = usage.ru_maxrss / 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}
