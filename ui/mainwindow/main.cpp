// The program's launcher: it sets the heap up (which restarts the process
// once) while it is still small, and only then loads the library with the
// program and its hundred libraries, so the loader maps and relocates them
// once instead of twice.
#include "platform/hugepageheap.h"
#include "ui/mainwindow/kivaramain.h"

#include <climits>
#include <cstdio>
#include <string>

#include <dlfcn.h>
#include <unistd.h>

namespace {

// The library beside the program (the build folder), else where the
// installation puts it relative to the program, else wherever the system
// finds it. Found from the program's own place: a loader hook (a sanitizer,
// say) may stand between this call and the loader's own search path.
// Its functions and those of the libraries it loads bind when first called:
// a run calls few of the tens of thousands they import, and binding them all
// here took a tenth of a short batch run.
void* loadLibrary()
{
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
    std::string folder = n > 0 ? std::string(self, size_t(n)) : std::string();
    folder.erase(folder.find_last_of('/') + 1);
    if (!folder.empty()) {
        for (const char* place : { "", KIVARA_LIBDIR_FROM_BIN "/" }) {
            const std::string path = folder + place + "libkivara.so";
            if (access(path.c_str(), F_OK) == 0)
                return dlopen(path.c_str(), RTLD_LAZY);
        }
    }
    return dlopen("libkivara.so", RTLD_LAZY);
}

} // namespace

int main(int argc, char** argv)
{
    HugePageHeap::RestartWithHugePages(argv);
    void* library = loadLibrary();
    using Start = decltype(&kivaraMain);
    Start start = library ? reinterpret_cast<Start>(dlsym(library, "kivaraMain")) : nullptr;
    if (!start) {
        const char* why = dlerror();
        std::fprintf(stderr, "kivara: the program's library cannot be loaded: %s\n",
            why ? why : "libkivara.so");
        return 1;
    }
    return start(argc, argv);
}
