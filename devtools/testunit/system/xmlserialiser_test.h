#pragma once

#include <QObject>

// Fixes the element form of typed values in parameter records and the header
// of written XML documents.
class TestXmlSerialiser : public QObject
{
    Q_OBJECT

private slots:
    void WriteDoc();
    void BoolToXml();
    void DecimalToXml();
    void StringToXml();
    void liToXml();
    void XmlToBool();
    void XmlToDecimal();
    void XmlToString();
    void XmlToli();
    void XmlToi();
};
