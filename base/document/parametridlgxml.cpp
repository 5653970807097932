#include "base/document/parametridlgxml.h"

#include "system/xmlserialiser.h"

#include <QDomDocument>
#include <QDomElement>

namespace {

QString elementName()
{
    return QStringLiteral("ParametriDlgCC_default");
}

} // namespace

ParametriDlgXML::ParametriDlgXML()
{
    ParametriDlgXML::InitValues();
}

void ParametriDlgXML::InitValues()
{
    ParametriDlgCC::InitValues();
    csDescrizioneParametri.clear();
    apriDialogoImpostazioni = true;
    soloLettura = false;
    visualizzaNelMenu = true;
    aggiungiAiPreferiti = false;
}

void ParametriDlgXML::FromXml(QDomNode node)
{
    if (node.isNull())
        return;
    QDomNode sorgente = node.firstChildElement(elementName());
    if (sorgente.isNull())
        sorgente = node;
    XmlSerialiser::XmlToi(sorgente, QStringLiteral("lastPage"), lastPage);
    XmlSerialiser::XmlToQString(
        sorgente, QStringLiteral("csDescrizioneParametri"), csDescrizioneParametri);
    XmlSerialiser::XmlToBool(
        sorgente, QStringLiteral("apriDialogoImpostazioni"), apriDialogoImpostazioni);
    XmlSerialiser::XmlToBool(sorgente, QStringLiteral("soloLettura"), soloLettura);
    XmlSerialiser::XmlToBool(sorgente, QStringLiteral("visualizzaNelMenu"), visualizzaNelMenu);
    XmlSerialiser::XmlToBool(sorgente, QStringLiteral("aggiungiAiPreferiti"), aggiungiAiPreferiti);
}

QDomNode ParametriDlgXML::ToXml() const
{
    QDomDocument doc(elementName());
    QDomElement elemento = doc.createElement(elementName());
    doc.appendChild(elemento);
    XmlSerialiser::liToXml(QStringLiteral("lastPage"), lastPage, elemento);
    XmlSerialiser::StringToXml(
        QStringLiteral("csDescrizioneParametri"), csDescrizioneParametri, elemento);
    XmlSerialiser::BoolToXml(
        QStringLiteral("apriDialogoImpostazioni"), apriDialogoImpostazioni, elemento);
    XmlSerialiser::BoolToXml(QStringLiteral("soloLettura"), soloLettura, elemento);
    XmlSerialiser::BoolToXml(QStringLiteral("visualizzaNelMenu"), visualizzaNelMenu, elemento);
    XmlSerialiser::BoolToXml(QStringLiteral("aggiungiAiPreferiti"), aggiungiAiPreferiti, elemento);
    return elemento;
}
