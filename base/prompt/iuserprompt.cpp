#include "base/prompt/iuserprompt.h"

namespace {

class NoUser : public IUserPrompt
{
public:
    bool Continue(const TextDef&, bool) override { return false; }
    bool Continue(const QString&, const TextDef&, bool) override { return false; }
    Risposta Question(const TextDef&) override { return RispostaCancel; }
    bool InputPassword(QString&) override { return false; }
    bool InputText(const QString&, QString&) override { return false; }
    bool InputBoxLista(const RichiestaLista&, const ListaContCampo&, QStringList&) override
    {
        return false;
    }
    RispostaRecupero Recover(const QString&, const QString&, const QString&) override
    {
        return RecuperoAnnulla;
    }
    void Critical(const QString&) override { }
    RispostaAbortIgnore AbortIgnore(const QString&, const QString&) override
    {
        return AbortIgnoreAbort;
    }
};

std::unique_ptr<IUserPrompt>& installedPrompt()
{
    static std::unique_ptr<IUserPrompt> prompt;
    return prompt;
}

} // namespace

IUserPrompt* IUserPrompt::Get()
{
    static NoUser nobody;
    IUserPrompt* prompt = installedPrompt().get();
    return prompt ? prompt : &nobody;
}

void IUserPrompt::Set(std::unique_ptr<IUserPrompt> prompt)
{
    installedPrompt() = std::move(prompt);
}
