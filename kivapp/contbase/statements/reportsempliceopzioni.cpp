/*
 * Sets up, stores and reloads the choices that steer the income-and-expense report. A single
 * declaration list ties each member to its XML element and, for many, to a field number, so
 * reading and writing share the same names. The constructor runs InitValues, which resets the base
 * class first, then rebuilds the style builders and fills the report texts in the document's
 * language. Text maps and margins have their own read and write functions, because they are stored
 * as nested XML. Printing later fetches single texts by number through Testo.
 */
#include "kivapp/contbase/statements/reportsempliceopzioni.h"

#include "base/document/kivcartella.h"
#include "base/document/parametridlgfields.h"
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "kivapp/contbase/report/styleclassic1.h"
#include "kivapp/contbase/report/stylecolor1.h"
#include "kivapp/contbase/report/stylecolor2.h"
#include "kivapp/contbase/report/stylecolor3.h"
#include "kivapp/contbase/report/stylecolor4.h"
#include "kivapp/contbase/report/styledefault.h"
#include "kivapp/contbase/statements/reportsemplicetext.h"
#include "system/xmlserialiser.h"

#include <QDomDocument>
#include <QDomElement>

namespace {

using RT = ReportSempliceText;

// Field of ccTesti and the catalogue text that fills it; fields 12 and 13
// are not in catalogue order.
const std::pair<int, int> testiIniziali[] = {
    { 1, RT::REP_NCD_TXT_CAT_TIT },
    { 2, RT::REP_NCD_TXT_CAT_TIT_IMPORTO1 },
    { 3, RT::REP_NCD_TXT_CAT_TIT_IMPORTO2 },
    { 4, RT::REP_NCD_TXT_CAT_TOT },
    { 5, RT::REP_NCD_TXT_CAT_UTILE },
    { 6, RT::REP_NCD_TXT_CAT_PERDITA },
    { 7, RT::REP_NCD_TXT_CONTI_TIT },
    { 8, RT::REP_NCD_TXT_CONTI_TOT },
    { 9, RT::REP_NCD_TXT_CONTI_UTILE },
    { 10, RT::REP_NCD_TXT_CONTI_PERDITA },
    { 11, RT::REP_NCD_TXT_PERC_TIT },
    { 12, RT::REP_NCD_TXT_IMPORTOZERO },
    { 13, RT::REP_NCD_TXT_DIFFERENZA },
    { 14, RT::REP_NCD_TXT_BUDGET },
};

QString fontProgramma()
{
    // Without the program settings the default font name is empty.
    return ToolMgr::impostazioniBase ? ToolMgr::impostazioniBase->FontName : QString();
}

void scriviCampi(QDomElement& parent, const char* nome, const ContCampo& campi)
{
    QDomDocument doc = parent.ownerDocument();
    QDomElement contenitore = doc.createElement(QLatin1String(nome));
    // The node from ToXml belongs to another QDomDocument, so it is imported into this one before
    // it is appended; true copies its children too.
    contenitore.appendChild(doc.importNode(campi.ToXml(), true));
    parent.appendChild(contenitore);
}

// A stored map replaces the whole map; an absent element keeps it.
void leggiCampi(const QDomElement& parent, const char* nome, ContCampo& campi)
{
    const QDomElement contenitore = parent.firstChildElement(QLatin1String(nome));
    if (contenitore.isNull())
        return;
    ContCampo letti;
    letti.FromXml(contenitore);
    campi = letti;
}

} // namespace

ReportSempliceOpzioni::ReportSempliceOpzioni(KivCartella* cartella)
    : cartella(cartella)
{
    // Inside a constructor a virtual call reaches this class's own version, not that of a class
    // derived from it.
    InitValues();
}

void ReportSempliceOpzioni::declareFields(ParametriDlgFields& c)
{
    // Held in a named local, so it lives until the function returns, past the base class's
    // declarations at the end.
    const auto elemento = c.element("ReportSempliceOpzioni");
    // Element names and numbers are the stored format: renaming or renumbering one loses the value
    // in favourites already saved. The numbers follow no order, so a new field must be checked
    // against all of them.
    c.field(conBudget, false, "conBudget", 37);
    c.field(conData, false, "conData", 38);
    c.field(conMovimentoConto, false, "conMovimentoConto", 36);
    c.field(conNumeriConto, false, "conNumeriConto", 30);
    c.field(conNumeriPagina, false, "conNumeriPagina", 39);
    c.field(conPaginaIniziale, false, "conPaginaIniziale", 34);
    c.field(conPercentuali, false, "conPercentuali", 32);
    c.field(conSaldiAZero, false, "conSaldiAZero", 35);
    c.field(conSaldoPrecedente, false, "conSaldoPrecedente", 31);
    c.field(csFontName, fontProgramma(), "csFontName");
    // Unlike field, kept takes no default value: these are the header texts that a reset leaves
    // alone.
    c.kept(csInt_Cat_Prec, "csInt_Cat_Prec", 16);
    c.kept(csInt_Conti_Importo1, "csInt_Conti_Importo1", 14);
    c.kept(csInt_Conti_Importo1Periodo, "csInt_Conti_Importo1Periodo", 18);
    c.kept(csInt_Conti_Importo2, "csInt_Conti_Importo2", 15);
    // This element carries the first period header, as stored favourites
    // and their other readers have it; the second header has an element of
    // its own, so that a reload keeps it.
    c.xml(
        [this](QDomElement& parent) {
            XmlSerialiser::StringToXml(
                QStringLiteral("csInt_Conti_Importo2Periodo"), csInt_Conti_Importo1Periodo, parent);
        },
        [this](const QDomElement& parent) {
            XmlSerialiser::XmlToQString(
                parent, QStringLiteral("csInt_Conti_Importo2Periodo"), csInt_Conti_Importo1Periodo);
        });
    c.kept(csInt_Conti_Importo2Periodo, "csInt_Conti_Importo2PeriodoTesto", 19);
    c.kept(csIntestazione1, "csIntestazione1", 10);
    c.kept(csIntestazione2, "csIntestazione2", 11);
    c.kept(csIntestazione3, "csIntestazione3", 12);
    c.kept(csIntestazione4, "csIntestazione4", 13);
    c.kept(csIntestazione4Periodo, "csIntestazione4Periodo", 17);
    c.field(finePaginaDopoConti, false, "finePaginaDopoConti", 22);
    c.field(stampaCategorie, true, "stampaCategorie", 21);
    c.field(stampaConti, true, "stampaConti", 20);
    c.xml(
        [this](QDomElement& parent) {
            // Margins are wrapped the same way as the two text maps, through the ContCampo that
            // ccMargini gives out.
            QDomDocument doc = parent.ownerDocument();
            QDomElement margini = doc.createElement(QStringLiteral("ccMargini"));
            margini.appendChild(doc.importNode(ccMargini.GetContCampo().ToXml(), true));
            parent.appendChild(margini);
            scriviCampi(parent, "ccTesti", ccTesti);
            scriviCampi(parent, "ccTestiOri", ccTestiOri);
        },
        [this](const QDomElement& parent) {
            // Starts from the present margins, so that when the element is absent the same values
            // are set again.
            ContCampo margini = ccMargini.GetContCampo();
            leggiCampi(parent, "ccMargini", margini);
            ccMargini.SetContCampo(margini);
            leggiCampi(parent, "ccTesti", ccTesti);
            leggiCampi(parent, "ccTestiOri", ccTestiOri);
        });
    c.record(parametriStile, "parametriStile");
    c.record(periodo, "periodo", 1100);
    ParametriDlgXML::declareFields(c);
}

void ReportSempliceOpzioni::InitValues()
{
    // The base class goes first, so that the styles and texts set below are not overwritten by its
    // reset.
    ParametriDlgXML::InitValues();
    CreaStili();
    ccTesti = ContCampo();
    // No document means no language module, and translate is then given null.
    const LangModule* lingua = cartella ? cartella->LangCurrent() : nullptr;
    // Entry 12, for example, fills the field that TESTO_IMPORTOZERO reads, so the numbers in
    // testiIniziali must match the Testo enum in the header.
    for (const auto& [campo, id] : testiIniziali)
        ccTesti.CampoDatiSet(campo, RT(id, -1).translate(lingua));
    // Keeps a second copy of the starting texts, stored under its own element, so later edits to
    // ccTesti do not change it.
    ccTestiOri = ccTesti;
}

void ReportSempliceOpzioni::CreaStili()
{
    // InitValues can run again on the same object, so the earlier builders are dropped before new
    // ones are made.
    parametriStile.CancellaTuttiStili();
    auto& stili = parametriStile.buildersList;
    // The index identifies a style and does not follow the class names: 3 is StyleClassic1 and 4
    // is StyleColor3. Reordering would make a number chosen earlier mean another style.
    stili[0] = std::make_unique<StyleDefault>();
    stili[1] = std::make_unique<StyleColor1>();
    stili[2] = std::make_unique<StyleColor2>();
    stili[3] = std::make_unique<StyleClassic1>();
    stili[4] = std::make_unique<StyleColor3>();
    stili[5] = std::make_unique<StyleColor4>();
    parametriStile.stileSelezionato = 2;
}

// Takes a number from the Testo enum and reads ccTesti, thus the user's edited text rather than
// the copy in ccTestiOri.
QString ReportSempliceOpzioni::Testo(int testo) const
{
    QString valore;
    ccTesti.CampoDatiGet(testo, valore);
    return valore;
}
