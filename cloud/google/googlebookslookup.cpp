/*
 * Passes the library's lookup calls to a GoogleBooks client it owns, and mirrors the dynamic
 * properties in both directions around each request.
 */
#include "cloud/google/googlebookslookup.h"

#include "cloud/google/googlebooks.h"

GoogleBooksLookup::GoogleBooksLookup(QObject* parent)
    : IBooksLookup(parent)
    , client(new GoogleBooks(this))
{
    connect(client, &GoogleBooks::sigResponse, this, &GoogleBooksLookup::answered);
}

void GoogleBooksLookup::ClearQuery()
{
    client->query.clear();
}

void GoogleBooksLookup::AddQuery(requestType kind, const QString& value)
{
    client->AddQuery(int(kind), value);
}

void GoogleBooksLookup::Execute()
{
    for (const QByteArray& name : dynamicPropertyNames())
        client->setProperty(name.constData(), property(name.constData()));
    client->Execute();
    // The client sets "url" while sending, so it can be read here before the answer arrives.
    setProperty("url", client->property("url"));
}

QString GoogleBooksLookup::ServiceHost() const
{
    return client->GetVolumesAddress().host();
}

void GoogleBooksLookup::answered(const QString& body)
{
    // Copied before the signal, so that receivers find this answer's "error" on the lookup.
    for (const QByteArray& name : client->dynamicPropertyNames())
        setProperty(name.constData(), client->property(name.constData()));
    emit sigResponse(body);
}
