#include "kivapp/contbase/parametri/datiselezionaperiodo.h"

#include "base/tables/contcampo.h"
#include "system/cstringnumero.h"
#include "system/xmlserialiser.h"

#include <QDomDocument>
#include <QDomElement>

namespace {
constexpr int ncdDataInizio = 20;
constexpr int ncdDataFine = 21;
constexpr int ncdPeriodoSpecificato = 22;
constexpr int ncdCampoPerSortOffset = 23;
constexpr int ncdDataTransazioni = 1010;

QString elementName()
{
    return QStringLiteral("DatiSelezionaPeriodo");
}
} // namespace

DatiSelezionaPeriodo::DatiSelezionaPeriodo()
{
    InitValues();
}

void DatiSelezionaPeriodo::InitValues()
{
    ParametriDlgXML::InitValues();
    periodoSpecificato = false;
    csPeriodo_DataInizio.clear();
    csPeriodo_DataFine.clear();
    intFrequency = 0;
    ncdCampoPerSort = ncdDataTransazioni;
}

void DatiSelezionaPeriodo::ConvertFrom_ContCampo(const ContCampo& campi, int base)
{
    ParametriDlgXML::ConvertFrom_ContCampo(campi, base);
    ncdCampoPerSort = campi.CampoDatiGetInt(base + ncdCampoPerSortOffset);
    csPeriodo_DataInizio = campi.CampoDatiGetString(base + ncdDataInizio);
    csPeriodo_DataFine = campi.CampoDatiGetString(base + ncdDataFine);
    periodoSpecificato = campi.CampoDatiGetInt(base + ncdPeriodoSpecificato) != 0;
}

void DatiSelezionaPeriodo::ConvertTo_ContCampo(ContCampo& campi, int base) const
{
    ParametriDlgXML::ConvertTo_ContCampo(campi, base);
    campi.CampoDatiSetInt(base + ncdCampoPerSortOffset, ncdCampoPerSort);
    campi.CampoDatiSet(base + ncdDataInizio, csPeriodo_DataInizio);
    campi.CampoDatiSet(base + ncdDataFine, csPeriodo_DataFine);
    campi.CampoDatiSetBool(base + ncdPeriodoSpecificato, periodoSpecificato);
}

void DatiSelezionaPeriodo::ConvertFrom_Map(const QMap<QString, QString>& valori)
{
    ParametriDlgXML::ConvertFrom_Map(valori);
    const auto data = [&valori](const char* chiave, QString& campo) {
        const auto it = valori.constFind(QLatin1String(chiave));
        if (it == valori.constEnd())
            return false;
        if (!it.value().isEmpty())
            campo = CStringNumero::ConvIntDateYMDToSNum(it.value());
        return true;
    };
    const bool inizio = data("period_begin", csPeriodo_DataInizio);
    const bool fine = data("period_end", csPeriodo_DataFine);
    if (!inizio && !fine) {
        if (valori.contains(QStringLiteral("period_all")))
            periodoSpecificato = false;
        return;
    }
    periodoSpecificato = !csPeriodo_DataInizio.isEmpty() || !csPeriodo_DataFine.isEmpty();
}

void DatiSelezionaPeriodo::FromXml(QDomNode node)
{
    if (node.isNull())
        return;
    QDomNode sorgente = node.firstChildElement(elementName());
    if (sorgente.isNull())
        sorgente = node;
    XmlSerialiser::XmlToi(sorgente, QStringLiteral("intFrequency"), intFrequency);
    XmlSerialiser::XmlToQString(sorgente, QStringLiteral("csPeriodID"), csPeriodID);
    XmlSerialiser::XmlToQString(sorgente, QStringLiteral("csPeriodo_DataFine"), csPeriodo_DataFine);
    XmlSerialiser::XmlToQString(
        sorgente, QStringLiteral("csPeriodo_DataInizio"), csPeriodo_DataInizio);
    XmlSerialiser::XmlToi(sorgente, QStringLiteral("ncdCampoPerSort"), ncdCampoPerSort);
    XmlSerialiser::XmlToBool(sorgente, QStringLiteral("periodoSpecificato"), periodoSpecificato);
    ParametriDlgXML::FromXml(sorgente);
}

QDomNode DatiSelezionaPeriodo::ToXml() const
{
    QDomDocument doc(elementName());
    QDomElement elemento = doc.createElement(elementName());
    doc.appendChild(elemento);
    XmlSerialiser::liToXml(QStringLiteral("intFrequency"), intFrequency, elemento);
    XmlSerialiser::StringToXml(QStringLiteral("csPeriodID"), csPeriodID, elemento);
    XmlSerialiser::StringToXml(QStringLiteral("csPeriodo_DataFine"), csPeriodo_DataFine, elemento);
    XmlSerialiser::StringToXml(
        QStringLiteral("csPeriodo_DataInizio"), csPeriodo_DataInizio, elemento);
    XmlSerialiser::liToXml(QStringLiteral("ncdCampoPerSort"), ncdCampoPerSort, elemento);
    XmlSerialiser::BoolToXml(QStringLiteral("periodoSpecificato"), periodoSpecificato, elemento);
    elemento.appendChild(doc.importNode(ParametriDlgXML::ToXml(), true));
    return elemento;
}
