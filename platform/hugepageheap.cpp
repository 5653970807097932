#include "platform/hugepageheap.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

void HugePageHeap::RestartWithHugePages(char** argv)
{
    // No fast bins: a freed small block joins its free neighbours at once.
    // A printout frees millions of small blocks between larger requests,
    // and each larger request first sorted the whole fast-bin backlog.
    static const char setting[] = "glibc.malloc.hugetlb=1:glibc.malloc.mxfast=0";
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    if (!argv || !argv[0] || std::getenv("KIVARA_NO_HUGEPAGE_RESTART")
        || (tunables && std::strstr(tunables, "glibc.malloc.hugetlb")))
        return;
    std::string value = tunables && *tunables ? std::string(tunables) + ':' + setting : setting;
    // The restarted process finds the setting and goes on; without the
    // restart this one goes on as it is, on ordinary pages.
    if (setenv("GLIBC_TUNABLES", value.c_str(), 1) == 0)
        execv("/proc/self/exe", argv);
}
