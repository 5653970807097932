#pragma once

#include <QString>

// Salted one-way verifiers of passwords (Argon2id strings of libsodium),
// the only form in which documents keep a password. Create and Matches
// compare without regard to letter case (document passwords); the
// case-sensitive pair keeps it (transaction locks) and still opens the
// case-blind verifiers such files already hold. A stored value that is not
// a verifier is a password in clear written by an older version; it still
// matches, compared in constant time. Stateless; any thread.
class PasswordVerifier
{
public:
    // Empty when no verifier could be made (no memory).
    static QString Create(const QString& password);
    static bool Matches(const QString& candidate, const QString& stored);
    static bool IsVerifier(const QString& value);
    // Empty when no verifier could be made (no memory).
    static QString CreateCaseSensitive(const QString& password);
    // A case-sensitive verifier opens with the password as typed, a
    // case-blind one as Matches does, a value in clear with exactly itself.
    static bool MatchesCaseSensitive(const QString& candidate, const QString& stored);
    static bool IsCaseSensitiveVerifier(const QString& value);
    // A verifier in the form and within the costs this program writes: the
    // costs come from the file, and a crafted one could make the check run
    // for ever or take gigabytes.
    static bool IsAcceptable(const QString& value);
};
