#pragma once

#include <QObject>
#include <QString>

#include <functional>

// A books service asked for volumes. The engine sets its own dynamic
// properties on the client before Execute; they travel with that request and
// are set on the client again, together with "error" and "url", just before
// its answer is emitted, so answers that arrive out of order still name
// their own request. Made by the factory the program sets at start-up.
// GUI thread only.
class IBooksLookup : public QObject
{
    Q_OBJECT

public:
    enum requestType {
        FreeText = 0,
        Title = 1,
        Author = 2,
        Publisher = 3,
        Isbn = 5,
        Lccn = 6,
        Oclc = 7,
    };

    using Factory = std::function<IBooksLookup*(QObject* parent)>;
    static void SetFactory(Factory factory);
    static const Factory& GetFactory();

    explicit IBooksLookup(QObject* parent)
        : QObject(parent)
    {
    }

    virtual void ClearQuery() = 0;
    virtual void AddQuery(requestType kind, const QString& value) = 0;
    // Sends nothing for an empty query.
    virtual void Execute() = 0;
    // The host the queries go to; empty when the deployment names no service.
    virtual QString ServiceHost() const = 0;

signals:
    void sigResponse(const QString& body);
};
