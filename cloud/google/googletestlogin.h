#pragma once

#include <QString>

// The sign-in of the developer tests' account: its e-mail address comes
// from the deployment (group "Google", TestAccount), its refresh token from
// the desktop's secret store when a Secret Service answers on the session
// bus, else from a file that only its owner may read. The token is never
// read from the settings and never written by the program.
namespace GoogleTestLogin {

QString Account();
// The file the token is read from without a secret store entry.
QString FilePath();
// The token held by the file at `path`, its first line; empty with the
// reason in `error` when it is missing, empty, not a plain file of the
// user or readable by anyone else (its mode must be 0600 or narrower).
QString ReadFile(const QString& path, QString* error);
// The token stored for the account; empty when no Secret Service answers
// or it holds none. `answered` tells which. libsecret and the GLib bus code
// it brings along took a hundredth of a short batch run to load: they live
// in a library of their own, loaded by the first call, which answers as no
// Secret Service when it cannot be loaded.
QString ReadSecretStore(const QString& service, const QString& account, bool* answered);
// That library's entry, found by this name.
using ReadSecretStoreEntry = void (*)(const QString&, const QString&, bool*, QString*);
// The secret store first, then the file.
QString RefreshToken(QString* error);

} // namespace GoogleTestLogin
