/*
 * Keeps the document password as a verifier and tests passwords against it. storePassword and
 * passwordMatches share datiBase.password, which may be empty, a verifier or still in clear;
 * TestaPassword is the step that shows messages and prompts.
 */
#include "base/document/kivcartella.h"

#include "base/prompt/iuserprompt.h"
#include "base/services/appmsg.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "system/passwordverifier.h"

namespace {

constexpr int MaxTentativi = 3;

void addMessage(AppMsg::TextId id)
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(AppMsg(id, -1), static_cast<KivCartella*>(nullptr));
}

} // namespace

bool KivCartella::storePassword(const QString& password)
{
    // An empty string removes the password; a verifier is stored unchanged, not turned into a
    // verifier of itself.
    if (password.isEmpty() || PasswordVerifier::IsVerifier(password)) {
        datiBase.password = password;
        return true;
    }
    const QString verificatore = PasswordVerifier::Create(password);
    // On failure the previous password stays in place.
    if (verificatore.isEmpty())
        return false;
    datiBase.password = verificatore;
    return true;
}

bool KivCartella::passwordMatches(const QString& candidata)
{
    const QString& memorizzata = datiBase.password;
    // Without a stored password only an empty candidate matches, so TestaPassword called with an
    // empty string succeeds without a prompt.
    if (memorizzata.isEmpty())
        return candidata.isEmpty();
    if (!PasswordVerifier::Matches(candidata, memorizzata))
        return false;
    // A value in clear from an earlier version becomes a verifier, which the
    // next save writes.
    if (!PasswordVerifier::IsVerifier(memorizzata)) {
        const QString verificatore = PasswordVerifier::Create(candidata);
        if (!verificatore.isEmpty())
            datiBase.password = verificatore;
    }
    return true;
}

bool KivCartella::TestaPassword(const QString& password)
{
    assertGuiThread();
    if (PasswordVerifier::IsVerifier(datiBase.password)
        && !PasswordVerifier::IsAcceptable(datiBase.password)) {
        addMessage(AppMsg::ERR_PASSWORDNONVERIFICABILE);
        return false;
    }
    if (passwordMatches(password))
        return true;
    // A password given by the caller gets one try; only an empty one leads to the prompt.
    if (!password.isEmpty()) {
        addMessage(AppMsg::ERR_PASSWORDERRATA);
        return false;
    }
    // Closing the box ends the test without a message. Three wrong entries give three error
    // messages and then the final one.
    for (int errati = 0; errati < MaxTentativi;) {
        QString inserita;
        if (!IUserPrompt::Get()->InputPassword(inserita))
            return false;
        if (passwordMatches(inserita))
            return true;
        addMessage(AppMsg::ERR_PASSWORDERRATA);
        ++errati;
    }
    addMessage(AppMsg::ERR_PASSWORDESAURITITENTATIVI);
    return false;
}
