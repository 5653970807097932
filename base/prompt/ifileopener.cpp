/*
 * Keeps one process-wide opener and swaps in a do-nothing object when none may be used, so callers
 * can call the result of Get directly.
 */
#include "base/prompt/ifileopener.h"

#include "base/prompt/unattendedscope.h"

namespace {

class NoDesktop : public IFileOpener
{
public:
    void OpenFile(const QString&) override { }
};

std::unique_ptr<IFileOpener>& installedOpener()
{
    static std::unique_ptr<IFileOpener> opener;
    return opener;
}

} // namespace

IFileOpener* IFileOpener::Get()
{
    static NoDesktop nobody;
    IFileOpener* opener = installedOpener().get();
    // Checked on each call, so the installed opener stays installed during an unattended scope.
    return opener && !UnattendedScope::IsActive() ? opener : &nobody;
}

void IFileOpener::Set(std::unique_ptr<IFileOpener> opener)
{
    installedOpener() = std::move(opener);
}
