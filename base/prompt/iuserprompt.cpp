#include "base/prompt/iuserprompt.h"

#include "base/prompt/unattendedscope.h"

namespace {

class NoUser : public IUserPrompt
{
public:
    bool Continue(const QString&, bool) override { return refuse(false); }
    bool Continue(const TextDef&, bool) override { return refuse(false); }
    bool Continue(const QString&, const TextDef&, bool) override { return refuse(false); }
    Risposta Question(const TextDef&) override { return refuse(RispostaCancel); }
    bool InputPassword(QString&) override { return refuse(false); }
    bool InputText(const QString&, QString&) override { return refuse(false); }
    bool InputBoxLista(const RichiestaLista&, const ListaContCampo&, QStringList&) override
    {
        return refuse(false);
    }
    RispostaRecupero Recover(const QString&, const QString&, const QString&) override
    {
        return refuse(RecuperoAnnulla);
    }
    void Critical(const QString&) override { }
    RispostaAbortIgnore AbortIgnore(const QString&, const QString&) override
    {
        return refuse(AbortIgnoreAbort);
    }

private:
    template <typename T> static T refuse(T answer)
    {
        UnattendedScope::NoteRefused();
        return answer;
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
    return prompt && !UnattendedScope::IsActive() ? prompt : &nobody;
}

void IUserPrompt::Set(std::unique_ptr<IUserPrompt> prompt)
{
    installedPrompt() = std::move(prompt);
}
