/*
 * Gives the VAT report options their defaults and fills them from stored XML or from a map of text
 * options. Both ways end in the same members; the numbered form is left empty on purpose of the
 * format, so nothing passes through it.
 */
#include "kivapp/contbase/parametri/riassuntoiva_parametri.h"

#include "base/document/parametridlgfields.h"
#include "base/import/cmdexecute_param.h"

RiassuntoIva_Parametri::RiassuntoIva_Parametri()
{
    // The flags have no initialiser of their own and get their first values here. The kept texts
    // start empty as new strings.
    InitValues();
}

void RiassuntoIva_Parametri::declareFields(ParametriDlgFields& c)
{
    const auto elemento = c.element("RiassuntoIvaParametri");
    c.field(includiMov, true, "includiMov");
    c.field(includiCodici, true, "includiCodici");
    c.field(includiConti, false, "includiConti");
    c.field(includiPerc, true, "includiPerc");
    c.field(singoloCodice, false, "singoloCodice");
    c.field(singoloGruppo, false, "singoloGruppo");
    c.field(gruppiUtente, false, "gruppiUtente");
    // Kept fields survive a reset, so a reused record still holds the last code and group.
    c.kept(csSingoloCodice, "csSingoloCodice");
    c.kept(csSingoloGruppo, "csSingoloGruppo");
    c.field(tieniGruppiVuoti, false, "tieniGruppiVuoti");
    c.record(periodo, "periodo");
    ParametriDlgXML::declareFields(c);
}

void RiassuntoIva_Parametri::ConvertFrom_Map(const QMap<QString, QString>& valori)
{
    ParametriDlgXML::ConvertFrom_Map(valori);
    // Without the key the option text is empty. The letters do not follow the order of the
    // members: B sets includiConti and C includiCodici.
    const QString opzioni = valori.value(QStringLiteral("vat_op"));
    CmdExecute_param::SetBoolFromOptions(opzioni, QLatin1Char('A'), includiMov);
    CmdExecute_param::SetBoolFromOptions(opzioni, QLatin1Char('B'), includiConti);
    CmdExecute_param::SetBoolFromOptions(opzioni, QLatin1Char('C'), includiCodici);
    CmdExecute_param::SetBoolFromOptions(opzioni, QLatin1Char('D'), includiPerc);
    CmdExecute_param::SetBoolFromOptions(opzioni, QLatin1Char('E'), gruppiUtente);
    CmdExecute_param::SetBoolFromOptions(opzioni, QLatin1Char('F'), singoloCodice);
    CmdExecute_param::SetBoolFromOptions(opzioni, QLatin1Char('G'), singoloGruppo);
    CmdExecute_param::SetBoolFromOptions(opzioni, QLatin1Char('H'), tieniGruppiVuoti);
    // An absent key leaves the field as it was, while a key with an empty value empties it;
    // valori.value() alone could not tell the two apart.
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
