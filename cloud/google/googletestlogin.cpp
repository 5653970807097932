#include "cloud/google/googletestlogin.h"

#include "base/app/cprogrversion.h"
#include "cloud/google/gcontactsconnections.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// glib names struct members "signals", which Qt defines as a keyword.
#undef signals
#include <libsecret/secret.h>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("GoogleTestLogin", text);
}

const SecretSchema* schema()
{
    static const SecretSchema s = { "org.kivara.ContactsTestLogin", SECRET_SCHEMA_NONE,
        {
            { "service", SECRET_SCHEMA_ATTRIBUTE_STRING },
            { "account", SECRET_SCHEMA_ATTRIBUTE_STRING },
            { nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING },
        },
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    return &s;
}

// Asks the bus without starting anything: libsecret would otherwise try to
// activate a service, or wait for one.
bool secretServiceAnswers()
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return false;
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        g_clear_error(&error);
        return false;
    }
    GVariant* answer
        = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
            "org.freedesktop.DBus", "NameHasOwner", g_variant_new("(s)", "org.freedesktop.secrets"),
            G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, &error);
    gboolean owned = FALSE;
    if (answer) {
        g_variant_get(answer, "(b)", &owned);
        g_variant_unref(answer);
    }
    g_clear_error(&error);
    g_object_unref(bus);
    return owned;
}

} // namespace

QString GoogleTestLogin::Account()
{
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
    *answered = secretServiceAnswers();
    if (!*answered)
        return QString();
    GError* error = nullptr;
    gchar* secret = secret_password_lookup_sync(schema(), nullptr, &error, "service",
        service.toUtf8().constData(), "account", account.toUtf8().constData(), nullptr);
    g_clear_error(&error);
    if (!secret)
        return QString();
    const QString token = QString::fromUtf8(secret).trimmed();
    secret_password_free(secret);
    return token;
}

QString GoogleTestLogin::RefreshToken(QString* error)
{
    bool answered = false;
    const QString stored
        = ReadSecretStore(GContactsConnections::ContactsAddress().toString(), Account(), &answered);
    if (!stored.isEmpty())
        return stored;
    return ReadFile(FilePath(), error);
}
