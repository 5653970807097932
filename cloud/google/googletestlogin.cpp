/*
 * Supplies the sign-in data of the test account: its address from the system settings and its
 * refresh token from one of two places. RefreshToken asks ReadSecretStore first and turns to
 * ReadFile when that yields no text. Callers judge the outcome by whether the returned token is
 * empty; the error text explains a failed file read.
 */
#include "cloud/google/googletestlogin.h"

#include "base/services/cprogrversion.h"
#include "cloud/google/gcontactsconnections.h"
#include "system/siblinglibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QSettings>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Free functions have no QObject context of their own, so the translation context is named here.
QString tr(const char* text)
{
    return QCoreApplication::translate("GoogleTestLogin", text);
}

} // namespace

QString GoogleTestLogin::Account()
{
    // System scope keeps a user's own settings file from overriding the account.
    const QSettings s(QSettings::IniFormat, QSettings::SystemScope,
        CProgrVersion::GetOrganizationName(), CProgrVersion::GetAppFullName());
    return s.value(QStringLiteral("Google/TestAccount")).toString().trimmed();
}

QString GoogleTestLogin::FilePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("contacts-test-login"));
}

QString GoogleTestLogin::ReadFile(const QString& path, QString* error)
{
    // Lets each failed check report and return in one statement; `error` may be null.
    auto refuse = [&](const QString& why) {
        if (error)
            *error = why;
        return QString();
    };
    // Opened first and checked through the descriptor, so that what is
    // checked is what is read; a link is not followed.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return refuse(tr("The test login's file %1 cannot be read.").arg(path));
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid()) {
        ::close(fd);
        return refuse(tr("The test login's file %1 is not a file of this user.").arg(path));
    }
    // Any group or other bit refuses the file: 0640 & 077 leaves 040, while 0600 and 0400 leave 0.
    if ((st.st_mode & 077) != 0) {
        ::close(fd);
        return refuse(
            tr("The test login's file %1 may be read by others: its mode must be 0600.").arg(path));
    }
    QByteArray data(4096, Qt::Uninitialized);
    const ssize_t n = ::read(fd, data.data(), size_t(data.size()));
    ::close(fd);
    if (n < 0)
        return refuse(tr("The test login's file %1 cannot be read.").arg(path));
    // The buffer starts uninitialized, so it is cut to the bytes read before decoding; an empty
    // file gives n = 0 and ends as "no token".
    data.truncate(int(n));
    const QString token = QString::fromUtf8(data).section(QLatin1Char('\n'), 0, 0).trimmed();
    if (token.isEmpty())
        return refuse(tr("The test login's file %1 holds no token.").arg(path));
    if (error)
        error->clear();
    return token;
}

QString GoogleTestLogin::ReadSecretStore(
    const QString& service, const QString& account, bool* answered)
{
    // Static, so later calls reuse the same library object.
    static QLibrary library(SiblingLibrary::path(QStringLiteral("libkivara_secretstore.so")));
    const auto read = library.load()
        ? reinterpret_cast<ReadSecretStoreEntry>(library.resolve("kivaraReadSecretStore"))
        : nullptr;
    QString token;
    *answered = false;
    if (read)
        read(service, account, answered, &token);
    return token;
}

QString GoogleTestLogin::RefreshToken(QString* error)
{
    bool answered = false;
    const QString stored
        = ReadSecretStore(GContactsConnections::ContactsAddress().toString(), Account(), &answered);
    // Only the text decides: a store that answered without an entry also leads to the file. When
    // the store has a token, `error` is left untouched.
    if (!stored.isEmpty())
        return stored;
    return ReadFile(FilePath(), error);
}
