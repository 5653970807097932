// The program's heap backed by the kernel's transparent huge pages. A big
// book is read into hundreds of thousands of small blocks; with 4 kB pages
// each first touch of new heap memory is a page fault, and on a large book
// those faults cost more than the reading itself. The same start turns the
// heap's fast bins off (see the source). The C library takes these settings
// only when a process starts, from its environment, so the program starts
// itself once more with them before doing anything else.
#pragma once

class HugePageHeap
{
public:
    // Replaces the process with a fresh start of the same program, the same
    // arguments and the setting added, unless the setting is already there
    // or the environment asks for none (KIVARA_NO_HUGEPAGE_RESTART); returns
    // only when no restart happened. Call first thing in main.
    static void RestartWithHugePages(char** argv);
};
