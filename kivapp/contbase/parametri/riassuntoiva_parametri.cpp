#include "kivapp/contbase/parametri/riassuntoiva_parametri.h"

#include "base/commands/cmdexecute_param.h"
#include "system/xmlserialiser.h"

#include <QDomDocument>
#include <QDomElement>

namespace {

QString elementName()
{
    return QStringLiteral("RiassuntoIvaParametri");
}

QString elementoPeriodo()
{
    return QStringLiteral("periodo");
}

// The stored flags in their stored order; P is the record, const when writing.
template <typename P, typename Visita> void perOgniFlag(P& p, Visita visita)
{
    visita("includiMov", p.includiMov);
    visita("includiCodici", p.includiCodici);
    visita("includiConti", p.includiConti);
    visita("includiPerc", p.includiPerc);
    visita("singoloCodice", p.singoloCodice);
    visita("singoloGruppo", p.singoloGruppo);
    visita("gruppiUtente", p.gruppiUtente);
}

} // namespace

RiassuntoIva_Parametri::RiassuntoIva_Parametri()
{
    RiassuntoIva_Parametri::InitValues();
}

void RiassuntoIva_Parametri::InitValues()
{
    ParametriDlgXML::InitValues();
    includiMov = true;
    includiCodici = true;
    includiConti = false;
    includiPerc = true;
    gruppiUtente = false;
    singoloCodice = false;
    singoloGruppo = false;
    tieniGruppiVuoti = false;
    periodo.InitValues();
}

void RiassuntoIva_Parametri::ConvertFrom_Map(const QMap<QString, QString>& valori)
{
    ParametriDlgXML::ConvertFrom_Map(valori);
    const QString opzioni = valori.value(QStringLiteral("vat_op"));
    CmdExecute_param::SetBoolFromOptions(opzioni, QLatin1Char('A'), includiMov);
    CmdExecute_param::SetBoolFromOptions(opzioni, QLatin1Char('B'), includiConti);
    CmdExecute_param::SetBoolFromOptions(opzioni, QLatin1Char('C'), includiCodici);
    CmdExecute_param::SetBoolFromOptions(opzioni, QLatin1Char('D'), includiPerc);
    CmdExecute_param::SetBoolFromOptions(opzioni, QLatin1Char('E'), gruppiUtente);
    CmdExecute_param::SetBoolFromOptions(opzioni, QLatin1Char('F'), singoloCodice);
    CmdExecute_param::SetBoolFromOptions(opzioni, QLatin1Char('G'), singoloGruppo);
    CmdExecute_param::SetBoolFromOptions(opzioni, QLatin1Char('H'), tieniGruppiVuoti);
    const auto testo = [&valori](const char* chiave, QString& campo) {
        const auto it = valori.constFind(QLatin1String(chiave));
        if (it != valori.constEnd())
            campo = it.value();
    };
    testo("vat_text", csSingoloCodice);
    testo("group_text", csSingoloGruppo);
    testo("vat_sort", csColonnaSort);
    periodo.ConvertFrom_Map(valori);
}

void RiassuntoIva_Parametri::ConvertFrom_ContCampo(const ContCampo&, int) { }

void RiassuntoIva_Parametri::ConvertTo_ContCampo(ContCampo&, int) const { }

void RiassuntoIva_Parametri::FromXml(QDomNode node)
{
    if (node.isNull())
        return;
    QDomNode sorgente = node.firstChildElement(elementName());
    if (sorgente.isNull())
        sorgente = node;
    ParametriDlgXML::FromXml(sorgente);
    perOgniFlag(*this, [&sorgente](const char* nome, bool& valore) {
        XmlSerialiser::XmlToBool(sorgente, QLatin1String(nome), valore);
    });
    XmlSerialiser::XmlToQString(sorgente, QStringLiteral("csSingoloCodice"), csSingoloCodice);
    XmlSerialiser::XmlToQString(sorgente, QStringLiteral("csSingoloGruppo"), csSingoloGruppo);
    XmlSerialiser::XmlToBool(sorgente, QStringLiteral("tieniGruppiVuoti"), tieniGruppiVuoti);
    const QDomElement elementoP = sorgente.firstChildElement(elementoPeriodo());
    if (!elementoP.isNull())
        periodo.FromXml(elementoP);
}

QDomNode RiassuntoIva_Parametri::ToXml() const
{
    QDomDocument doc(elementName());
    QDomElement elemento = doc.createElement(elementName());
    doc.appendChild(elemento);
    perOgniFlag(*this, [&elemento](const char* nome, bool valore) {
        XmlSerialiser::BoolToXml(QLatin1String(nome), valore, elemento);
    });
    XmlSerialiser::StringToXml(QStringLiteral("csSingoloCodice"), csSingoloCodice, elemento);
    XmlSerialiser::StringToXml(QStringLiteral("csSingoloGruppo"), csSingoloGruppo, elemento);
    XmlSerialiser::BoolToXml(QStringLiteral("tieniGruppiVuoti"), tieniGruppiVuoti, elemento);
    QDomElement elementoP = doc.createElement(elementoPeriodo());
    elementoP.appendChild(doc.importNode(periodo.ToXml(), true));
    elemento.appendChild(elementoP);
    elemento.appendChild(doc.importNode(ParametriDlgXML::ToXml(), true));
    return elemento;
}
