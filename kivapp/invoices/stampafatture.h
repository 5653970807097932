#pragma once

#include "base/services/tipomessaggio.h"
#include "kivapp/invoices/journalinvoices.h"

#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QStringList>

class KDTabDati;
class KivCartella;
class StampaFatture_Parametri;

namespace Report {
class CssStyleSheet;
class DocumentNode;
}

// The invoices a printout selects, as the invoice objects of the customers'
// invoice journal. Load first, then take the objects, then the messages.
// The record is the caller's and outlives this object. Main thread.
class StampaFatture : public QObject
{
    Q_OBJECT

public:
    StampaFatture(KivCartella* document, StampaFatture_Parametri& parametri);

    KDTabDati* LoadJournalInvoices();
    QJsonArray GetFattureJson();
    QList<TipoMessaggio> GetErrori() const;
    bool Errori() const;
    // Asks before replacing a file; false for no name, a refused overwrite
    // or a failed export.
    bool CreaPdf(
        const QString& fileName, Report::DocumentNode& document, Report::CssStyleSheet& styleSheet);
    bool UpdatePrintedInvoiceField(const QStringList& invoices);

    // The invoice numbers the record selects, before they are looked up.
    QStringList NumeriSelezionati();

    // The journal of the last load, for marking and for its reference date.
    JournalInvoices& GetJournal() { return journal; }

private:
    QJsonObject invoiceObject(const TipoRiga& row);
    bool isInvoiceRow(const TipoRiga& row) const;

    StampaFatture_Parametri& parametri;
    JournalInvoices journal;
    QList<TipoMessaggio> messaggi;
};
