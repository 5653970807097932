/*
 * Limits a script run's memory by sampling the process's resident size from a separate thread. The
 * guard sets a ceiling above the size at its start and calls the stop function once when a sample
 * passes it. A process-wide count of what finished runs left behind, updated as each Run ends,
 * lowers the ceiling of later guards.
 */
#include "system/scriptmemoryguard.h"

#include <chrono>

#include <fcntl.h>
#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Often enough that a loop that doubles a text is seen within one doubling.
constexpr auto kSampleInterval = std::chrono::milliseconds(5);

std::atomic<qint64>& limitSetting()
{
    static std::atomic<qint64> limit { ScriptMemoryGuard::DefaultLimitBytes };
    return limit;
}

std::atomic<qint64>& keptBytes()
{
    static std::atomic<qint64> kept { 0 };
    return kept;
}

// The resident pages are the second figure of /proc/self/statm.
qint64 residentOf(int fd)
{
    char text[128];
    // Reading at offset 0 lets one open descriptor serve every sample.
    const ssize_t length = pread(fd, text, sizeof text - 1, 0);
    if (length <= 0)
        return 0;
    text[length] = '\0';
    const char* at = text;
    while (*at && *at != ' ')
        ++at;
    qint64 pages = 0;
    for (++at; *at >= '0' && *at <= '9'; ++at)
        pages = pages * 10 + (*at - '0');
    return pages * qint64(sysconf(_SC_PAGESIZE));
}

int openStatm()
{
    return open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
}

} // namespace

ScriptMemoryGuard::ScriptMemoryGuard(std::function<void()> stop, qint64 limitBytes)
    : m_stop(std::move(stop))
{
    const int fd = openStatm();
    if (fd < 0)
        return;
    const qint64 start = residentOf(fd);
    if (start <= 0 || limitBytes <= 0) {
        close(fd);
        return;
    }
    // Kept memory serves the run first; some room stays for a run after a
    // runaway one.
    const qint64 room = qMax(limitBytes - keptBytes().load(), limitBytes / 8);
    // With a limit of 1024 MiB and 300 kept, the ceiling is 724 MiB above the start; with 1000
    // kept it is 128, not 24.
    m_thread = std::thread([this, fd, ceiling = start + room]() {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_wake.wait_for(lock, kSampleInterval, [this] { return m_done; })) {
            if (residentOf(fd) > ceiling) {
                m_exceeded = true;
                // Called with m_mutex held, so the destructor waits until it returns; a stop
                // function that destroyed the guard would deadlock.
                if (m_stop)
                    m_stop();
                break;
            }
        }
        close(fd);
    });
}

ScriptMemoryGuard::~ScriptMemoryGuard()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_done = true;
    }
    // The lock is released before the join, since the thread needs it to leave its wait.
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

ScriptMemoryGuard::Run::Run()
    : m_start(ResidentBytes())
{
}

ScriptMemoryGuard::Run::~Run()
{
    // Trimming comes before the measurement, or memory already freed would count as kept.
    ReleaseFreeMemory();
    const qint64 end = ResidentBytes();
    if (m_start > 0 && end > 0)
        keptBytes() = qMax<qint64>(0, keptBytes().load() + end - m_start);
}

qint64 ScriptMemoryGuard::KeptBytes()
{
    return keptBytes().load();
}

qint64 ScriptMemoryGuard::LimitBytes()
{
    return limitSetting().load();
}

void ScriptMemoryGuard::SetLimitBytes(qint64 bytes)
{
    limitSetting() = bytes > 0 ? bytes : DefaultLimitBytes;
}

qint64 ScriptMemoryGuard::ResidentBytes()
{
    const int fd = openStatm();
    if (fd < 0)
        return 0;
    const qint64 bytes = residentOf(fd);
    close(fd);
    return bytes;
}

void ScriptMemoryGuard::ReleaseFreeMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
