// The entry of the library that asks the desktop's secret store for the
// test login's token (see googletestlogin.h).
#include "cloud/google/googletestlogin.h"

#include <type_traits>

// glib names struct members "signals", which Qt defines as a keyword.
#undef signals
#include <libsecret/secret.h>

namespace {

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

extern "C" {

void kivaraReadSecretStore(
    const QString& service, const QString& account, bool* answered, QString* token)
{
    token->clear();
    *answered = secretServiceAnswers();
    if (!*answered)
        return;
    GError* error = nullptr;
    gchar* secret = secret_password_lookup_sync(schema(), nullptr, &error, "service",
        service.toUtf8().constData(), "account", account.toUtf8().constData(), nullptr);
    g_clear_error(&error);
    if (!secret)
        return;
    *token = QString::fromUtf8(secret).trimmed();
    secret_password_free(secret);
}
}

// The type the program calls it by.
static_assert(
    std::is_same_v<decltype(&kivaraReadSecretStore), GoogleTestLogin::ReadSecretStoreEntry>);
