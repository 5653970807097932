/*
 * Declares the stored settings of an account card in one place, declareFields, and handles what a
 * plain field cannot hold. The account list goes through a pair of XML callbacks, one writing a
 * nested element and one rebuilding the list from it. A reset runs the base class first and then
 * empties the list. A command's map can afterwards replace the account, the line count and three
 * of the flags.
 */
#include "kivapp/contbase/parametri/schedaconto_parametri.h"

#include "base/document/parametridlgfields.h"
#include "base/import/cmdexecute_param.h"
#include "system/cstringnumero.h"

#include <QDomDocument>
#include <QDomElement>

SchedaConto_Parametri::SchedaConto_Parametri()
{
    // The reset leaves this flag alone, so without a value here it would start indeterminate.
    usaTestoInputConti = false;
    InitValues();
}

void SchedaConto_Parametri::InitValues()
{
    RiempiValoriDiDefault();
}

void SchedaConto_Parametri::RiempiValoriDiDefault()
{
    ParametriDlgXML::InitValues();
    // The list is declared through XML callbacks, without a default, so it is emptied separately.
    listaConti.VuotaLista();
}

void SchedaConto_Parametri::declareFields(ParametriDlgFields& c)
{
    const auto elemento = c.element("SchedaContoParametri");
    c.field(ancheSenzaMovimento, false, "ancheSenzaMovimento", 1001);
    c.field(conFinePagina, true, "conFinePagina", 1002);
    c.field(stIntColSez, true, "stIntColSez", 1003);
    c.field(ordinaAlfabetico, false, "ordinaAlfabetico", 1005);
    c.field(lastIsConMovimento, false, "lastIsConMovimento");
    c.field(lineeMinSez, 3, "lineeMinSez", 1004);
    c.field(tipoContiVisualizza, 31, "tipoContiVisualizza");
    c.field(nrVistaSelezionata, -1, "nrVistaSelezionata");
    c.field(originType, 1, "originType");
    c.field(csConto, QString(), "csConto", 1008);
    c.kept(csTestoInputConti, "csTestoInputConti");
    c.kept(usaTestoInputConti, "usaTestoInputConti");
    c.xml([this](QDomElement& parent) { writeAccountList(parent); },
        [this](const QDomElement& element) { readAccountList(element); });
    c.record(periodo, "periodo", 1100);
    ParametriDlgXML::declareFields(c);
}

void SchedaConto_Parametri::writeAccountList(QDomElement& parent) const
{
    QDomDocument doc = parent.ownerDocument();
    QDomElement elemento = doc.createElement(QStringLiteral("listaConti"));
    ContCampo voce;
    for (int i = 0; i < listaConti.entries.count(); ++i) {
        listaConti.entries.GetContCampoAtIndex(i, voce);
        // The entry's node may belong to another document, so a deep copy is imported before
        // appending.
        elemento.appendChild(doc.importNode(voce.ToXml(), true));
    }
    parent.appendChild(elemento);
}

void SchedaConto_Parametri::readAccountList(const QDomElement& element)
{
    // Emptied before the lookup: if listaConti is absent, the loop never runs and no old accounts
    // remain.
    listaConti.VuotaLista();
    const QDomElement elemento = element.firstChildElement(QStringLiteral("listaConti"));
    for (QDomElement e = elemento.firstChildElement(QStringLiteral("ContCampo")); !e.isNull();
         e = e.nextSiblingElement()) {
        ContCampo voce;
        voce.FromXml(e);
        listaConti.Aggiungi(voce);
    }
}

void SchedaConto_Parametri::ConvertFrom_Map(const QMap<QString, QString>& valori)
{
    ParametriDlgXML::ConvertFrom_Map(valori);
    const QString opzioni = valori.value(QStringLiteral("cmd_op"));
    CmdExecute_param::SetBoolFromOptions(opzioni, QLatin1Char('A'), ancheSenzaMovimento);
    CmdExecute_param::SetBoolFromOptions(opzioni, QLatin1Char('B'), conFinePagina);
    CmdExecute_param::SetBoolFromOptions(opzioni, QLatin1Char('C'), stIntColSez);
    // A present but empty cmd_p1 clears csConto, while a missing key keeps it. An empty cmd_p2
    // changes nothing; "5" sets lineeMinSez to 5.
    const auto conto = valori.constFind(QStringLiteral("cmd_p1"));
    if (conto != valori.constEnd())
        csConto = conto.value();
    const QString linee = valori.value(QStringLiteral("cmd_p2"));
    if (!linee.isEmpty())
        lineeMinSez = CStringNumero::ConvToi(linee);
}
