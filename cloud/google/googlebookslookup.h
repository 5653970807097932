#pragma once

#include "kivapp/flex/ibookslookup.h"

class GoogleBooks;

// The library's books lookup through GoogleBooks: the request properties
// go over to the client before each Execute and come back with its answer.
class GoogleBooksLookup : public IBooksLookup
{
    Q_OBJECT

public:
    explicit GoogleBooksLookup(QObject* parent);

    void ClearQuery() override;
    void AddQuery(requestType kind, const QString& value) override;
    void Execute() override;
    QString ServiceHost() const override;

    GoogleBooks* GetClient() const { return client; }

private:
    void answered(const QString& body);

    GoogleBooks* client;
};
