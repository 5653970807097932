#pragma once

#include <QString>

#include <memory>

// How engines open a file they wrote with the desktop's default application
// for its type. The user interface sets the one that does it; while none is
// set (tests, runs that never built a window) or while work is done for
// nobody at the screen (UnattendedScope), nothing is opened. GUI thread only.
class IFileOpener
{
public:
    virtual ~IFileOpener() = default;

    virtual void OpenFile(const QString& path) = 0;

    // Never null: without one set, or while unattended, one that opens nothing.
    static IFileOpener* Get();
    // Takes ownership; null goes back to opening nothing.
    static void Set(std::unique_ptr<IFileOpener> opener);
};
