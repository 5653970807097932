#pragma once

#include <QJsonObject>
#include <QString>

// An address object of the invoice format.
class JsonInvoiceAddress
{
public:
    JsonInvoiceAddress() = default;
    explicit JsonInvoiceAddress(const QJsonObject& object)
        : m_object(object)
    {
    }

    QString GetCity() const;

private:
    QJsonObject m_object;
};
