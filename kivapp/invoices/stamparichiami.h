#pragma once

#include "base/services/tipomessaggio.h"
#include "kivapp/invoices/journalinvoices.h"

#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class ContBase;
class KDTabDati;
class StampaRichiami_Parametri;
class TipoRiga;

namespace Report {
class DocumentNode;
class TableCellNode;
class TableRowNode;
}

// The payment reminders printed through a layout app: which open invoices
// are due for a reminder and with which number (1 to 3), kept as reminder
// rows in the record; the reminders recorded last; the recording of the
// selected reminders as transactions; the reminders as JSON objects (one
// per customer or one per reminder row) and their summary table. Only
// double-entry books have reminders. The journal's reference date (empty:
// today) is the day every reminder is judged at. The record is the
// caller's and outlives this object. Main thread.
class StampaRichiami : public QObject
{
    Q_OBJECT

public:
    // Fields of a reminder row besides those of a transaction.
    enum Campo {
        Selezionato = 903,
        Date = 1010,
        Description = 1012,
        Cc1 = 1020,
        Cc2 = 1021,
        Cc3 = 1022,
        DocType = 1030,
        DocInvoice = 1031,
        AccountDebit = 1350,
        ExchangeCurrency = 1370,
        ExchangeMultiplier = 1373,
    };

    StampaRichiami(ContBase* contBase, StampaRichiami_Parametri& parametri);

    // Reminder rows.
    bool CreaRigaListRichiami();
    void CreaRigaListRichiami_AggiungiRighe(const TipoRiga& riga);
    void CreaRigaListRichiami_AggiungiRighe_Doppia(const TipoRiga& riga);
    void CreaRigaListRichiami_AggiungiRighe_Semplice(const TipoRiga& riga);
    int CreaRigaListRichiami_GetNuovoNumeroRichiamo(const TipoRiga& riga) const;
    QString GetDataNuovoRichiamo() const;
    QString GetDataUltimoRichiamo() const;

    // Records the selected reminder rows (those the filter accepts, when
    // given) as one undo step; false, adding nothing, unless new reminders
    // are asked for in a double-entry book and some row qualifies.
    bool AggiungiRegistrazioniRichiami(
        const std::function<bool(const TipoRiga&)>& filtro = nullptr);
    bool AggiungiRegistrazioniRichiami_Doppia(
        const std::function<bool(const TipoRiga&)>& filtro = nullptr);
    bool AggiungiRegistrazioniRichiami_Semplice();

    // JSON objects; the journal must be loaded first.
    KDTabDati* LoadJournalInvoices();
    QJsonArray GetRichiamiJson();
    QJsonArray GetRichiamiJson_ByCustomer();
    QJsonArray GetRichiamiJson_ByInvoice();
    QStringList GetRichiamiJson_Invoices(const QString& account) const;

    // The summary of reminders grouped by customer, with one grand total
    // per currency and, in a multi-currency book, one in the base currency.
    void StampaTabellaRiepilogo(Report::DocumentNode& documento, QJsonArray richiami);
    Report::TableCellNode* StampaImporto(Report::TableRowNode& riga, const QString& importo);

    bool Errori() const;
    QList<TipoMessaggio> GetErrori() const;

    JournalInvoices& GetJournal() { return journal; }
    // Which reminder rows each object of the last JSON array stands for, in
    // order: the key of ChiaveRiga.
    QStringList ChiaviUltimoJson() const { return contiJson; }
    // By customer the account, by invoice the account and the invoice.
    QString ChiaveRiga(const TipoRiga& riga) const;
    // The day reminders are judged at: the journal's reference date when
    // valid, otherwise today.
    QString DataRiferimento() const;
    // The translated word of "1. reminder".
    QString ParolaRichiamo() const;

private:
    // An object's amounts in base currency and the currencies of its items.
    struct SommeBase
    {
        QString dare, avere, saldo;
        QSet<QString> valute;
    };

    QJsonObject documento(const QString& conto, const QString& data);
    QJsonObject voce(
        const TipoRiga& riga, const QString& numero, const QString& tipo, SommeBase& base) const;
    static QJsonObject voceTotale(
        const QString& dare, const QString& avere, const QString& saldo, const QString& valuta);
    QJsonObject totale(const QJsonArray& voci, const SommeBase& base) const;

    ContBase* contBase;
    StampaRichiami_Parametri& parametri;
    JournalInvoices journal;
    QList<TipoMessaggio> messaggi;
    QStringList contiJson;
    // Base-currency debit, credit and open balance of the invoices, by
    // account and number, from the customers' ledger at the last load.
    struct ImportiBase
    {
        QString dare, avere, saldo;
    };
    QHash<QString, ImportiBase> saldiBase;
};
