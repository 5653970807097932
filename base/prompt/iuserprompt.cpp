/*
 * Chooses who answers an engine's question: the installed prompt, or a built-in object that
 * cancels when none is set or an unattended scope is active. That object reports the questions it
 * cancels to UnattendedScope, so a refusal leaves a trace outside the returned value.
 */
#include "base/prompt/iuserprompt.h"

#include "base/prompt/unattendedscope.h"
#include "system/textdef.h"

namespace {

class NoUser : public IUserPrompt
{
public:
    bool Continue(const QString& testo, bool) override { return refuse(false, testo); }
    bool Continue(const TextDef& messaggio, bool) override { return refuse(false, messaggio); }
    bool Continue(const QString&, const TextDef& messaggio, bool) override
    {
        return refuse(false, messaggio);
    }
    Risposta Question(const TextDef& messaggio) override
    {
        return refuse(RispostaCancel, messaggio);
    }
    // There is no label to report, so the refusal is noted with an empty text.
    bool InputPassword(QString&) override { return refuse(false, QString()); }
    bool InputText(const QString& etichetta, QString&) override { return refuse(false, etichetta); }
    bool InputBoxLista(
        const RichiestaLista& richiesta, const ListaContCampo&, QStringList&) override
    {
        return refuse(false, richiesta.messaggio);
    }
    RispostaRecupero Recover(const QString& testo, const QString&, const QString&) override
    {
        return refuse(RecuperoAnnulla, testo);
    }
    // Nothing is noted here, because a message with Ok only has no answer to refuse.
    void Critical(const QString&) override { }
    RispostaAbortIgnore AbortIgnore(const QString&, const QString& testo) override
    {
        return refuse(AbortIgnoreAbort, testo);
    }

private:
    // T is deduced from the answer alone, so one helper serves bool and the enums, and a TextDef
    // converts to QString on the way in.
    template <typename T> static T refuse(T answer, const QString& domanda)
    {
        UnattendedScope::NoteRefused(domanda);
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
