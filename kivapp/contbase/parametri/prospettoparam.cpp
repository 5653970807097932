/*
 * Describes how the settings of the accounts report are reset, stored and filled from a command.
 * declareFields gives most fields both an XML name and a number, while the saved column views pass
 * through their own pair of callbacks. ConvertFrom_Map lets the base class read the map first and
 * then lays the short command keys over the result.
 */
#include "kivapp/contbase/parametri/prospettoparam.h"

#include "base/document/parametridlgfields.h"
#include "base/import/cmdexecute_param.h"

#include <QDomDocument>
#include <QDomElement>

ProspettoParam::ProspettoParam()
{
    InitValues();
}

void ProspettoParam::declareFields(ParametriDlgFields& c)
{
    const auto elemento = c.element("ProspettoParam");
    c.field(tipoProspetto, 0, "tipoProspetto", 1009);
    c.field(tabIdVisibile, 100, "tabIdVisibile", 1010);
    c.field(csIndex, QString(), "csIndex", 1001);
    c.field(ncdGRConti, 0, "ncdGRConti", 1002);
    c.field(opzioneSaldoZero, false, "opzioneSaldoZero", 1003);
    c.field(opzioneConMovimento, false, "opzioneConMovimento", 1004);
    c.field(opzioneSoloTotali, false, "opzioneSoloTotali", 1005);
    c.field(opzioneSegnalaMancaRagr, true, "opzioneSegnalaMancaRagr", 1006);
    c.field(opzioneEscludiGruppiSenzaConti, false, "opzioneEscludiGruppiSenzaConti", 1007);
    c.field(csFileProsp, QString(), "csFileProsp", 1008);
    c.record(paramContiPeriodo, "paramContiPeriodo");
    ParametriDlgXML::declareFields(c);
    c.field(lastPage, 0, nullptr, 1011);
    // Declared without a name, so that the views take part in a reset; their XML is left to the
    // two callbacks that follow.
    c.record(paramViste);
    c.xml([this](QDomElement& parent) { writeViews(parent); },
        [this](const QDomElement& element) { readViews(element); });
    // Has neither name nor number, so it is only reset here; ConvertFrom_Map fills it from
    // "cmd_p2".
    c.field(csColonnaRaggr, QString());
}

void ProspettoParam::writeViews(QDomElement& parent) const
{
    const QDomNode viste = paramViste.ToXml();
    if (!viste.isNull())
        parent.appendChild(parent.ownerDocument().importNode(viste, true));
}

// An element without saved views leaves paramViste as it was.
void ProspettoParam::readViews(const QDomElement& element)
{
    const QDomElement viste = element.firstChildElement(QStringLiteral("ParametriVisteXML"));
    if (!viste.isNull())
        paramViste.FromXml(viste);
}

void ProspettoParam::ConvertFrom_Map(const QMap<QString, QString>& valori)
{
    // Must come first: "cmd_p1" then wins over a value the base class may have put in csFileProsp.
    ParametriDlgXML::ConvertFrom_Map(valori);
    const QString opzioni = valori.value(QStringLiteral("cmd_op"));
    CmdExecute_param::SetBoolFromOptions(opzioni, QLatin1Char('A'), opzioneSaldoZero);
    CmdExecute_param::SetBoolFromOptions(opzioni, QLatin1Char('B'), opzioneConMovimento);
    CmdExecute_param::SetBoolFromOptions(opzioni, QLatin1Char('C'), opzioneSoloTotali);
    CmdExecute_param::SetBoolFromOptions(opzioni, QLatin1Char('D'), opzioneSegnalaMancaRagr);
    CmdExecute_param::SetBoolFromOptions(opzioni, QLatin1Char('E'), opzioneEscludiGruppiSenzaConti);
    // Looks the key up instead of taking a default, so an absent key keeps the field while a key
    // with an empty value clears it.
    const auto testo = [&valori](const char* chiave, QString& campo) {
        const auto it = valori.constFind(QLatin1String(chiave));
        if (it != valori.constEnd())
            campo = it.value();
    };
    testo("cmd_p1", csFileProsp);
    testo("cmd_p2", csColonnaRaggr);
}
