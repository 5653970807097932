#include "base/prompt/isetuptabelleprompt.h"

namespace {

class NessunUtente : public ISetupTabellePrompt
{
public:
    bool ListaTabelle(KivAction*, int, int, QWidget*, MapTabelle&) override { return false; }
};

std::unique_ptr<ISetupTabellePrompt>& installato()
{
    static std::unique_ptr<ISetupTabellePrompt> prompt;
    return prompt;
}

} // namespace

ISetupTabellePrompt* ISetupTabellePrompt::Get()
{
    static NessunUtente nessuno;
    ISetupTabellePrompt* prompt = installato().get();
    return prompt ? prompt : &nessuno;
}

void ISetupTabellePrompt::Set(std::unique_ptr<ISetupTabellePrompt> prompt)
{
    installato() = std::move(prompt);
}
