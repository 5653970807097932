/*
 * Keeps the installed prompt in a function-local static; while it is empty, Get returns a shared
 * object that cancels.
 */
#include "base/prompt/iimportamovprompt.h"

namespace {

class NoUser : public IImportaMovPrompt
{
public:
    bool ImportaMov(KivAction*, ParametriDlgCC&, const Offerta&, QWidget*) override
    {
        return false;
    }
};

std::unique_ptr<IImportaMovPrompt>& installedPrompt()
{
    static std::unique_ptr<IImportaMovPrompt> prompt;
    return prompt;
}

} // namespace

IImportaMovPrompt* IImportaMovPrompt::Get()
{
    static NoUser nobody;
    IImportaMovPrompt* prompt = installedPrompt().get();
    return prompt ? prompt : &nobody;
}

void IImportaMovPrompt::Set(std::unique_ptr<IImportaMovPrompt> prompt)
{
    // The assignment destroys the previous prompt, so a pointer obtained earlier from Get must not
    // be used afterwards.
    installedPrompt() = std::move(prompt);
}
