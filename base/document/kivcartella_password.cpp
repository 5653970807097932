#include "base/document/kivcartella.h"

#include "base/app/appmsg.h"
#include "base/app/msgmgr.h"
#include "base/app/toolmgr.h"
#include "base/prompt/iuserprompt.h"

#include <QByteArray>
#include <QRegularExpression>

#include <sodium.h>

namespace {

constexpr int MaxTentativi = 3;

bool sodiumReady()
{
    static const bool pronto = sodium_init() >= 0;
    return pronto;
}

// Verifiers are the Argon2id strings of libsodium. Their prefix holds
// lower-case letters, which an upper-cased password never does, so a stored
// value in clear from earlier versions is told apart from a verifier.
bool isVerifier(const QString& valore)
{
    return valore.startsWith(QLatin1String(crypto_pwhash_STRPREFIX));
}

// The costs a verifier asks for come from the file, and the key derivation
// runs while the file opens: a crafted verifier could make it run for ever or
// take gigabytes. Only the costs this program writes, with some margin, and
// the form libsodium writes are accepted.
bool isAcceptableVerifier(const QString& valore)
{
    static const QRegularExpression forma(
        QStringLiteral("^\\$argon2id\\$v=19\\$m=(\\d{1,10}),t=(\\d{1,10}),p=1"
                       "\\$[A-Za-z0-9+/]{1,128}\\$[A-Za-z0-9+/]{1,128}$"));
    const QRegularExpressionMatch parti = forma.match(valore);
    if (!parti.hasMatch())
        return false;
    const qulonglong memoriaKiB = parti.capturedRef(1).toULongLong();
    const qulonglong passaggi = parti.capturedRef(2).toULongLong();
    const qulonglong memoriaMassimaKiB = 2 * (crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024);
    const qulonglong passaggiMassimi = 2 * crypto_pwhash_OPSLIMIT_INTERACTIVE;
    return memoriaKiB >= 8 && memoriaKiB <= memoriaMassimaKiB && passaggi >= 1
        && passaggi <= passaggiMassimi;
}

// Empty when the verifier could not be made (no memory).
QString createVerifier(const QString& password)
{
    if (!sodiumReady())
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

bool verifyPassword(const QString& candidata, const QString& memorizzata)
{
    const QByteArray chiaro = candidata.toUpper().toUtf8();
    if (isVerifier(memorizzata)) {
        if (!isAcceptableVerifier(memorizzata) || !sodiumReady())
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

void addMessage(AppMsg::TextId id)
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(AppMsg(id, -1), static_cast<KivCartella*>(nullptr));
}

} // namespace

bool KivCartella::storePassword(const QString& password)
{
    if (password.isEmpty() || isVerifier(password)) {
        datiBase.password = password;
        return true;
    }
    const QString verificatore = createVerifier(password);
    if (verificatore.isEmpty())
        return false;
    datiBase.password = verificatore;
    return true;
}

bool KivCartella::passwordMatches(const QString& candidata)
{
    const QString& memorizzata = datiBase.password;
    if (memorizzata.isEmpty())
        return candidata.isEmpty();
    if (!verifyPassword(candidata, memorizzata))
        return false;
    // A value in clear from an earlier version becomes a verifier, which the
    // next save writes.
    if (!isVerifier(memorizzata)) {
        const QString verificatore = createVerifier(candidata);
        if (!verificatore.isEmpty())
            datiBase.password = verificatore;
    }
    return true;
}

bool KivCartella::TestaPassword(const QString& password)
{
    assertGuiThread();
    if (isVerifier(datiBase.password) && !isAcceptableVerifier(datiBase.password)) {
        addMessage(AppMsg::ERR_PASSWORDNONVERIFICABILE);
        return false;
    }
    if (passwordMatches(password))
        return true;
    if (!password.isEmpty()) {
        addMessage(AppMsg::ERR_PASSWORDERRATA);
        return false;
    }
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
