/*
 * Makes and checks password verifiers through libsodium. The two creating methods hash either the
 * upper-cased text or the text as typed, the latter with a tag before the result. The matching
 * methods choose by the stored value's prefix between a hash check and a plain comparison.
 * Creation and matching must keep the same case and UTF-8 steps, or stored verifiers stop opening.
 */
#include "system/passwordverifier.h"

#include <QByteArray>
#include <QRegularExpression>

#include <sodium.h>

namespace {

bool sodiumReady()
{
    // sodium_init answers 1 when the library was already set up, so only a negative result is a
    // failure.
    static const bool pronto = sodium_init() >= 0;
    return pronto;
}

// Marks a verifier made from the password as typed. Verifiers without it
// were made from the upper-cased password, and files keep both.
QLatin1String caseSensitiveTag()
{
    return QLatin1String("$kivcs");
}

// Each call draws a new salt, so equal passwords give different strings and only verifies can
// compare them.
QString hashed(const QByteArray& chiaro)
{
    if (!sodiumReady())
        return QString();
    char verificatore[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(verificatore, chiaro.constData(),
            static_cast<unsigned long long>(chiaro.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
            crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        return QString();
    return QString::fromLatin1(verificatore);
}

bool verifies(const QByteArray& chiaro, const QString& stored)
{
    if (!PasswordVerifier::IsAcceptable(stored) || !sodiumReady())
        return false;
    const QByteArray verificatore = stored.toLatin1();
    return crypto_pwhash_str_verify(verificatore.constData(), chiaro.constData(),
               static_cast<unsigned long long>(chiaro.size()))
        == 0;
}

bool sameText(const QByteArray& a, const QByteArray& b)
{
    return a.size() == b.size() && sodium_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

} // namespace

// The prefix holds lower-case letters, which an upper-cased password never
// does, so a stored value in clear is told apart from a verifier.
bool PasswordVerifier::IsVerifier(const QString& value)
{
    return value.startsWith(QLatin1String(crypto_pwhash_STRPREFIX));
}

bool PasswordVerifier::IsAcceptable(const QString& value)
{
    static const QRegularExpression forma(
        QStringLiteral("^\\$argon2id\\$v=19\\$m=(\\d{1,10}),t=(\\d{1,10}),p=1"
                       "\\$[A-Za-z0-9+/]{1,128}\\$[A-Za-z0-9+/]{1,128}$"));
    const QRegularExpressionMatch parti = forma.match(value);
    if (!parti.hasMatch())
        return false;
    const qulonglong memoriaKiB = parti.capturedRef(1).toULongLong();
    const qulonglong passaggi = parti.capturedRef(2).toULongLong();
    // The m figure is in KiB, the library's limit in bytes: 64 MiB gives 65536 KiB, doubled to
    // 131072, so m=65536 passes and m=200000 does not.
    const qulonglong memoriaMassimaKiB = 2 * (crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024);
    const qulonglong passaggiMassimi = 2 * crypto_pwhash_OPSLIMIT_INTERACTIVE;
    return memoriaKiB >= 8 && memoriaKiB <= memoriaMassimaKiB && passaggi >= 1
        && passaggi <= passaggiMassimi;
}

QString PasswordVerifier::Create(const QString& password)
{
    return hashed(password.toUpper().toUtf8());
}

bool PasswordVerifier::Matches(const QString& candidate, const QString& stored)
{
    const QByteArray chiaro = candidate.toUpper().toUtf8();
    if (IsVerifier(stored))
        return verifies(chiaro, stored);
    // A tagged verifier also ends here and never matches: the tag's lower-case letters cannot
    // occur in the upper-cased candidate.
    return sameText(stored.toUtf8(), chiaro);
}

QString PasswordVerifier::CreateCaseSensitive(const QString& password)
{
    const QString verificatore = hashed(password.toUtf8());
    // A failed hash stays empty, so that the tag alone is never taken for a result.
    return verificatore.isEmpty() ? QString() : caseSensitiveTag() + verificatore;
}

bool PasswordVerifier::IsCaseSensitiveVerifier(const QString& value)
{
    return value.startsWith(caseSensitiveTag())
        && IsVerifier(value.mid(caseSensitiveTag().size()));
}

bool PasswordVerifier::MatchesCaseSensitive(const QString& candidate, const QString& stored)
{
    // The tag comes off first, as IsAcceptable wants the libsodium form from the first character.
    if (IsCaseSensitiveVerifier(stored))
        return verifies(candidate.toUtf8(), stored.mid(caseSensitiveTag().size()));
    if (IsVerifier(stored))
        return verifies(candidate.toUpper().toUtf8(), stored);
    return sameText(stored.toUtf8(), candidate.toUtf8());
}
