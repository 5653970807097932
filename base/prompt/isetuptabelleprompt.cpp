/*
 * Gives engines the installed tables-setup prompt, or a shared cancelling object when the holder
 * is empty.
 */
#include "base/prompt/isetuptabelleprompt.h"

namespace {

class NoUser : public ISetupTabellePrompt
{
public:
    bool ListaTabelle(KivAction*, int, int, QWidget*, MapTabelle&) override { return false; }
};

std::unique_ptr<ISetupTabellePrompt>& installedPrompt()
{
    // Constructed on first call, so Set also works while other static objects are still being
    // initialised.
    static std::unique_ptr<ISetupTabellePrompt> prompt;
    return prompt;
}

} // namespace

ISetupTabellePrompt* ISetupTabellePrompt::Get()
{
    static NoUser nobody;
    ISetupTabellePrompt* prompt = installedPrompt().get();
    return prompt ? prompt : &nobody;
}

void ISetupTabellePrompt::Set(std::unique_ptr<ISetupTabellePrompt> prompt)
{
    installedPrompt() = std::move(prompt);
}
