#include "base/document/kivcartella.h"

#include "base/app/appmsg.h"
#include "base/app/msgmgr.h"
#include "base/app/toolmgr.h"
#include "base/prompt/iuserprompt.h"

#include <QByteArray>

#include <sodium.h>

namespace {

constexpr int MaxTentativi = 3;

bool sodiumPronto()
{
    static const bool pronto = sodium_init() >= 0;
    return pronto;
}

// Verifiers are the Argon2id strings of libsodium. Their prefix holds
// lower-case letters, which an upper-cased password never does, so a stored
// value in clear from earlier versions is told apart from a verifier.
bool isVerificatore(const QString& valore)
{
    return valore.startsWith(QLatin1String(crypto_pwhash_STRPREFIX));
}

// Empty when the verifier could not be made (no memory).
QString creaVerificatore(const QString& password)
{
    if (!sodiumPronto())
        return QString();
    const QByteArray chiaro = password.toUpper().toUtf8();
    char verificatore[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(verificatore, chiaro.constData(),
            static_cast<unsigned long long>(chiaro.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
            crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        return QString();
    return QString::fromLatin1(verificatore);
}

bool verifica(const QString& candidata, const QString& memorizzata)
{
    const QByteArray chiaro = candidata.toUpper().toUtf8();
    if (isVerificatore(memorizzata)) {
        if (!sodiumPronto())
            return false;
        const QByteArray verificatore = memorizzata.toLatin1();
        return crypto_pwhash_str_verify(verificatore.constData(), chiaro.constData(),
                   static_cast<unsigned long long>(chiaro.size()))
            == 0;
    }
    const QByteArray vecchia = memorizzata.toUtf8();
    return vecchia.size() == chiaro.size()
        && sodium_memcmp(vecchia.constData(), chiaro.constData(), size_t(chiaro.size())) == 0;
}

void aggiungiMessaggio(AppMsg::TextId id)
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(AppMsg(id, -1), static_cast<KivCartella*>(nullptr));
}

} // namespace

bool KivCartella::storePassword(const QString& password)
{
    if (password.isEmpty() || isVerificatore(password)) {
        datiBase.password = password;
        return true;
    }
    const QString verificatore = creaVerificatore(password);
    if (verificatore.isEmpty())
        return false;
    datiBase.password = verificatore;
    return true;
}

bool KivCartella::passwordCorrisponde(const QString& candidata)
{
    const QString& memorizzata = datiBase.password;
    if (memorizzata.isEmpty())
        return candidata.isEmpty();
    if (!verifica(candidata, memorizzata))
        return false;
    // A value in clear from an earlier version becomes a verifier, which the
    // next save writes.
    if (!isVerificatore(memorizzata)) {
        const QString verificatore = creaVerificatore(candidata);
        if (!verificatore.isEmpty())
            datiBase.password = verificatore;
    }
    return true;
}

bool KivCartella::TestaPassword(const QString& password)
{
    assertGuiThread();
    if (passwordCorrisponde(password))
        return true;
    if (!password.isEmpty()) {
        aggiungiMessaggio(AppMsg::ERR_PASSWORDERRATA);
        return false;
    }
    for (int errati = 0; errati < MaxTentativi;) {
        QString inserita;
        if (!IUserPrompt::Get()->InputPassword(inserita))
            return false;
        if (passwordCorrisponde(inserita))
            return true;
        aggiungiMessaggio(AppMsg::ERR_PASSWORDERRATA);
        ++errati;
    }
    aggiungiMessaggio(AppMsg::ERR_PASSWORDESAURITITENTATIVI);
    return false;
}
