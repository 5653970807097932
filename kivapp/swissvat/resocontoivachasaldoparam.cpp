/*
 * Holds the defaults of the four net tax rates and their XML form. The constructor and InitValues
 * set the rates to zero, and declareFields describes how they and the period are written and read.
 */
#include "kivapp/swissvat/resocontoivachasaldoparam.h"

#include "base/document/parametridlgfields.h"
#include "system/cdecimal.h"
#include "system/xmlserialiser.h"

#include <QDomElement>

ResocontoIvaChASaldoParam::ResocontoIvaChASaldoParam()
{
    // In a constructor this calls the version of this class, even when a derived class overrides
    // it.
    InitValues();
}

void ResocontoIvaChASaldoParam::InitValues()
{
    ParametriDlgXML::InitValues();
    percentualeAliquota1 = 0;
    percentualeAliquota2 = 0;
    percentualeAliquota1_2010 = 0;
    percentualeAliquota2_2010 = 0;
}

void ResocontoIvaChASaldoParam::declareFields(ParametriDlgFields& c)
{
    // Kept in a variable so that it lives until the method ends, over the fields of the base class
    // as well.
    const auto elemento = c.element("resocontoIvaChASaldoParam");
    // Writer and reader must use the same four names; they are the stored format, so a renamed
    // element would no longer find the rates already saved.
    c.xml(
        [this](QDomElement& parent) {
            XmlSerialiser::DecimalToXml(QStringLiteral("percentualeAliquota1"),
                CDecimal(percentualeAliquota1), parent);
            XmlSerialiser::DecimalToXml(QStringLiteral("percentualeAliquota2"),
                CDecimal(percentualeAliquota2), parent);
            XmlSerialiser::DecimalToXml(QStringLiteral("percentualeAliquota1_2010"),
                CDecimal(percentualeAliquota1_2010), parent);
            XmlSerialiser::DecimalToXml(QStringLiteral("percentualeAliquota2_2010"),
                CDecimal(percentualeAliquota2_2010), parent);
        },
        [this](const QDomElement& parent) {
            XmlSerialiser::XmlToDouble(
                parent, QStringLiteral("percentualeAliquota1"), percentualeAliquota1);
            XmlSerialiser::XmlToDouble(
                parent, QStringLiteral("percentualeAliquota2"), percentualeAliquota2);
            XmlSerialiser::XmlToDouble(
                parent, QStringLiteral("percentualeAliquota1_2010"), percentualeAliquota1_2010);
            XmlSerialiser::XmlToDouble(
                parent, QStringLiteral("percentualeAliquota2_2010"), percentualeAliquota2_2010);
        });
    c.record(periodo, "periodo");
    ParametriDlgXML::declareFields(c);
}
