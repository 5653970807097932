#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// What every fuzz target shares: the program's services on a temporary home,
// set up once per process, and a scratch folder for the files a target
// hands to a reader. A target stops the process with a message when an
// invariant fails, so that the fuzzer and the replay both report it.
namespace FuzzSupport {

// Application object, regional set-up, engines and global managers, on a
// fresh temporary home; once.
void init();

// Removes the temporary home with its scratch folder, for a run that ends
// by returning from main (the replay); the fuzzer's own exit leaves it.
void removeHome();

// A path in the process's own scratch folder.
QString scratchPath(const QString& name);

// Writes the bytes to the path; false when it cannot.
bool writeFile(const QString& path, const uint8_t* data, size_t size);

[[noreturn]] void fail(const char* target, const QString& what);

} // namespace FuzzSupport

// The entry points of libFuzzer, which the replay runner calls too.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
