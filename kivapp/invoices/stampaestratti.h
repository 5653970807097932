#pragma once

#include "base/services/tipomessaggio.h"
#include "kivapp/invoices/journalinvoices.h"

#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QStringList>

class KDTabDati;
class KivCartella;
class StampaEstratti_Parametri;

// Account statements of the customers as JSON objects: the opening, the
// selected invoices and a total line per customer, each with the customer's
// and the file's addresses. The record is the caller's and outlives this
// object. Main thread.
class StampaEstratti : public QObject
{
    Q_OBJECT

public:
    StampaEstratti(KivCartella* document, StampaEstratti_Parametri& parameters);

    KDTabDati* LoadJournalInvoices();
    QJsonArray GetEstrattiJson();
    QStringList GetEstrattiJson_Invoices(const QString& customer) const;
    bool Errori() const;
    QList<TipoMessaggio> GetErrori() const;

    // The journal of the last load, for marking and for its reference date.
    JournalInvoices& GetJournal() { return journal; }

private:
    QJsonObject item(
        const TipoRiga& row, const QString& number, const QString& type, bool invoice) const;

    StampaEstratti_Parametri& parametri;
    JournalInvoices journal;
    QList<TipoMessaggio> messaggi;
};
