#pragma once

#include "base/services/tipomessaggio.h"
#include "base/tables/rigalist.h"
#include "kivapp/invoices/invoicemarkup.h"
#include "system/carrotonda.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

class ClientiFornitori_Parametri;
class ContBase;
class KDTabDati;
class KivCartella;
class TipoRiga;

// The invoice journal of the customers (or suppliers) of an accounting
// document: counterparty, invoice, line-item, invoice-total and transaction
// rows in the InvoiceColumns fields, each with its JSON object. Built anew
// by every load from the customer and supplier journal; owns its rows,
// messages and markups. Main thread.
class JournalInvoices : public QObject
{
    Q_OBJECT

public:
    enum RowType {
        Counterparty = 0,
        InvoiceDocument = 1,
        InvoiceLineItem = 2,
        InvoiceTotal = 3,
        Transaction = 4,
    };
    Q_ENUM(RowType)

    explicit JournalInvoices(KivCartella* document);
    ~JournalInvoices() override;

    void InitValues();
    static QString RowTypeToString(RowType type);
    static bool IsInvoiceDocument(const QString& docType);
    // The document's table "Counterparties" refilled with copies of the
    // rows; null without a document.
    KDTabDati* GetTabDati();

    // Loading.
    RigaList ContBase_LoadCustomers(const QString& account, const QString& invoice);
    RigaList ContBase_LoadSuppliers(const QString& account, const QString& invoice);
    void ContBase_LoadCurrencies(ClientiFornitori_Parametri& settings);
    void SetParamAddress();
    void ContBase_AddRows(ContBase* accounting, ClientiFornitori_Parametri& settings);
    void ContBase_AddRows_Invoice(const TipoRiga& source);
    void ContBase_AddRows_InvoiceTotal(const TipoRiga& source);
    void ContBase_AddRows_Customers(KDTabDati* accounts);
    void CheckInvoiceDuplicated();
    void ContBase_AddRows_Transaction(ContBase* accounting, const TipoRiga& source);
    void ContBase_AddRows_InvoiceLineItems(
        ContBase* accounting, ClientiFornitori_Parametri& settings, KDTabDati* table);
    void ContBase_AddRows_CalculateInvoices();
    void ContBase_AddRows_CalculateTotals();

    // JSON builders.
    QJsonObject GetInfoBilling(const QString& account, const QString& invoice);
    QJsonObject GetInfoCustomer(const QString& account, const QString& invoice);
    QJsonObject GetInfoShipping(const QString& account, const QString& invoice);
    QJsonObject GetInfoSupplier();
    QJsonArray GetInfoNote(const QString& invoice);
    QJsonObject GetInfoParam(const QString& invoice);
    QJsonArray GetInvoiceLineItems(const QString& account, const QString& invoice);
    QJsonArray GetInvoiceTransactions(const QString& account, const QString& invoice);
    QJsonObject ConvertStringToJson(const QString& text);
    QString ConvertJsonToString(const QJsonObject& object);

    // Look-ups.
    int GetRow(const QString& account, const QString& invoice, const QString& type,
        const QString& index) const;
    int GetObjectContent(QString& content, const QString& account, const QString& invoice,
        const QString& type, const QString& index);
    QStringList GetMapCustomers() const;
    QSet<QString> GetMapInvoices() const;
    QSet<QString> GetMapOpenings() const;
    static QString FormatCustomerId(const QString& id);
    QString GetLanguage() const;
    bool ContBase_UpdatePrintedInvoiceField(const QStringList& invoices);
    bool Errori() const { return !errors.isEmpty(); }
    QList<TipoMessaggio> GetErrori() const { return errors; }

    KivCartella* document = nullptr;
    InvoiceMarkup markups;
    CArrotonda rounding;
    bool multiCurrency = false;
    QString baseCurrency;
    QMap<QString, QString> currencyRoundings;
    // courtesy, company, name, family name, street 1, street 2, zip, city,
    // region, country, web, e-mail, phone, mobile, fax, fiscal number, VAT
    // number.
    QStringList ownAddress;
    QList<TipoMessaggio> errors;
    RigaList rows;
    QString referenceDate;

private:
    RigaList load(bool suppliers, const QString& account, const QString& invoice);
    void addMessage(const TextDef& text);
    // The invoice journal of one posting in the journal's rules: currency,
    // sign and VAT; `lineItem` chooses the line-item forms.
    struct Amount
    {
        QString amount;
        QString currency;
        bool vatInclusive = true;
        QString vatCode;
        QString vatRate;
    };
    Amount postingAmount(ContBase* accounting, const TipoRiga& source, bool lineItem) const;
    QJsonArray rowObjects(const QString& account, const QString& invoice, RowType type);
    // Appends a row and keeps the look-up index of GetRow while rows are
    // only appended, so that building a large journal stays linear.
    void appendRow(const TipoRiga& row);
    static QString rowKey(
        const QString& account, const QString& invoice, const QString& type, const QString& index);
    QHash<QString, int> rowIndex;
    QHash<QString, QVector<int>> rowGroups;
    int indexedRows = 0;
};
