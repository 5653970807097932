#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class KivCartella;
class RigaList;

// One collected markup row: the parts of its document type from index 1 up
// (empty parts left out), its value, invoice, date and origin.
struct InvoiceMarkupEntry
{
    QMap<int, QString> parts;
    QString description;
    QString invoice;
    QString date;
    QString originRow;
    QString originTable;
};

// Invoice data kept in transaction rows: a document type "10:code" or
// "10:code:subcode" with the invoice number and the value as description.
// Collected once per load of the invoice journal. Main thread.
class InvoiceMarkup : public QObject
{
    Q_OBJECT

public:
    static constexpr const char MARKUP_ADDRESS[] = "adr";
    static constexpr const char MARKUP_SHIPPING_ADDRESS[] = "sadr";
    static constexpr const char MARKUP_ADDRESS_BUSINESS_NAME[] = "bna";
    static constexpr const char MARKUP_ADDRESS_FIRST_NAME[] = "fna";
    static constexpr const char MARKUP_ADDRESS_LAST_NAME[] = "lna";
    static constexpr const char MARKUP_ADDRESS_STREET1[] = "str1";
    static constexpr const char MARKUP_ADDRESS_STREET2[] = "str2";
    static constexpr const char MARKUP_ADDRESS_STREET3[] = "str3";
    static constexpr const char MARKUP_ADDRESS_POSTAL_CODE[] = "cod";
    static constexpr const char MARKUP_ADDRESS_CITY[] = "cit";
    static constexpr const char MARKUP_ADDRESS_STATE[] = "sta";
    static constexpr const char MARKUP_ADDRESS_COUNTRY[] = "cou";
    static constexpr const char MARKUP_PAYMENT_TERM[] = "ter";
    static constexpr const char MARKUP_NOTE[] = "not";
    static constexpr const char MARKUP_PARAM[] = "par";
    static constexpr const char MARKUP_GREETINGS[] = "gre";
    static constexpr const char MARKUP_TITLE[] = "tit";
    static constexpr const char MARKUP_TOTAL[] = "tot";

    explicit InvoiceMarkup(KivCartella* document);
    ~InvoiceMarkup() override;

    // Replaces the entries by the markups of the rows, only those of the
    // invoice when one is given. False, with no entries, without document,
    // rows or accounting engine.
    bool Load(RigaList& rows, QString invoice);
    QStringList GetMarkups(const QString& invoice, const QString& code, const QString& subCode1,
        const QString& subCode2) const;
    const QList<InvoiceMarkupEntry>& Entries() const { return entries; }

    KivCartella* document = nullptr;

private:
    QList<InvoiceMarkupEntry> entries;
};
