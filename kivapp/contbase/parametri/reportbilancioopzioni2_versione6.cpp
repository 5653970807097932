/*
 * Keeps the options of a second form of the balance report, with custom rows, a budget column and
 * subdivisions by period. The constructor fills everything through RiempiValoriDiDefault, the only
 * place here that sets the defaults, because InitValues is deliberately without effect. That
 * method also takes a snapshot of the initial texts, which declareFields later supplies as the
 * base for stored texts. The query methods at the end decide which columns print, most of them
 * giving way when a period is specified.
 */
#include "kivapp/contbase/parametri/reportbilancioopzioni2_versione6.h"

#include "base/document/kivcartella.h"
#include "base/document/parametridlgfields.h"
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "kivapp/contbase/parametri/contcampoxml.h"
#include "kivapp/contbase/texts/reportbilanciotext.h"
#include "system/xmlserialiser.h"

namespace {

// The order is binding: entry i fills the field TXT_UTILE + i, so the budget text, at index 4,
// goes to TXT_UTILE + 4. An entry added or moved must match the numbering of the fields.
constexpr ReportBilancioText::TextId defaultTexts[] = {
    ReportBilancioText::REP_NCD_TXT_UTILE,
    ReportBilancioText::REP_NCD_TXT_PERDITA,
    ReportBilancioText::REP_NCD_TXT_UTILEPERDITA,
    ReportBilancioText::REP_NCD_TXT_IMPORTOZERO,
    ReportBilancioText::REP_NCD_TXT_BUDGET,
};

} // namespace

ReportBilancioOpzioni2_Versione6::ReportBilancioOpzioni2_Versione6(KivCartella* cartella)
{
    // Calls this method and not InitValues, which would leave the members unset.
    RiempiValoriDiDefault(cartella);
}

void ReportBilancioOpzioni2_Versione6::declareFields(ParametriDlgFields& c)
{
    const auto elemento = c.element("ReportBilancioOpzioni2");
    c.field(conBudget, false, "conBudget");
    c.field(conData, false, "conData");
    c.field(conImportiInDivisa, true, "conImportiInDivisa");
    c.field(conMovimentoConto, true, "conMovimentoConto");
    c.field(conNumeriConto, false, "conNumeriConto");
    c.field(conNumeriPagina, false, "conNumeriPagina");
    c.field(conPaginaIniziale, false, "conPaginaIniziale");
    c.field(conPercentuali, true, "conPercentuali");
    c.field(conSaldiAZero, false, "conSaldiAZero");
    c.field(conSaldoPrecedente, false, "conSaldoPrecedente");
    // Font and the first two headers come from the settings and the
    // document, not from the declaration.
    c.kept(csFontName, "csFontName");
    c.field(csInt_CurrentBil, QString(), "csInt_CurrentBil");
    c.field(csInt_CurrentBilPeriodo, QString(), "csInt_CurrentBilPeriodo");
    c.field(csInt_CurrentCE, QString(), "csInt_CurrentCE");
    c.field(csInt_CurrentCEPeriodo, QString(), "csInt_CurrentCEPeriodo");
    c.field(csInt_PrecBil, QString(), "csInt_PrecBil");
    c.field(csInt_PrecCE, QString(), "csInt_PrecCE");
    c.kept(csIntestazione1, "csIntestazione1");
    c.kept(csIntestazione2, "csIntestazione2");
    c.field(csIntestazione3, QString(), "csIntestazione3");
    c.field(csIntestazione4, QString(), "csIntestazione4");
    c.field(csIntestazione4Periodo, QString(), "csIntestazione4Periodo");
    c.xml(
        [this](QDomElement& parent) {
            XmlSerialiser::StringToXml(
                QStringLiteral("parametriReport"), parametriReport.GetVariabile(), parent);
        },
        [this](const QDomElement& parent) {
            // A missing element means no options.
            QString opzioni;
            XmlSerialiser::XmlToQString(parent, QStringLiteral("parametriReport"), opzioni);
            parametriReport.SetVariabile(opzioni);
        });
    c.xml(
        [this](QDomElement& parent) {
            // The rows are kept as a document of their own; only its "customRigaList" element is
            // copied into the output, and nothing is written when there is none.
            const QDomElement righe
                = customRigaList.firstChildElement(QStringLiteral("customRigaList"));
            if (!righe.isNull())
                parent.appendChild(parent.ownerDocument().importNode(righe, true));
        },
        [this](const QDomElement& parent) {
            // Starts from a new document, so an element without rows leaves none behind. It also
            // makes room for the import, as a document can have only one root element.
            customRigaList = QDomDocument();
            const QDomElement righe = parent.firstChildElement(QStringLiteral("customRigaList"));
            if (!righe.isNull())
                customRigaList.appendChild(customRigaList.importNode(righe, true));
        });
    ContCampoXml::declareAsMap(c, "ccMargini", ccMargini);
    // The document passed to the constructor is not kept, so the defaults come from the snapshot
    // testiIniziali and not from a freshly built object.
    ContCampoXml::declareAsMap(c, "ccTesti", ccTesti, [this] { return testiIniziali; });
    ContCampoXml::declareAsMap(c, "ccTestiOri", ccTestiOri, [this] { return testiIniziali; });
    // A declared record, so a reset covers the style as well, unlike in ReportBilancioOpzioni.
    c.record(parametriStile, "parametriStile");
    c.record(paramContiPeriodo, "paramContiPeriodo");
    ParametriDlgXML::declareFields(c);
}

void ReportBilancioOpzioni2_Versione6::RiempiValoriDiDefault(KivCartella* cartella)
{
    // Names the base class explicitly because the override in this class is empty. It runs first,
    // since the values below are laid over the declared defaults.
    ParametriDlgXML::InitValues();
    ccMargini = MarginiStampa();
    csFontName = ToolMgr::impostazioniBase ? ToolMgr::impostazioniBase->FontName : QString();
    parametriReport.SetVariabile(QString());
    parametriReport.EscludiConti(TriStateBool(false));
    parametriReport.IncludiContiConMovimenti(TriStateBool(false));
    parametriReport.IncludiContiSaldoZero(TriStateBool(false));
    parametriReport.IncludiGruppiSaldoZero(TriStateBool(false));
    customRigaList = QDomDocument();
    // Emptied before refilling, so no earlier text survives. Without a document the texts stay
    // empty and the first two headers keep what they held.
    ccTesti = ContCampo();
    if (cartella) {
        csIntestazione1 = cartella->GetDatiBase().intestazione1;
        csIntestazione2 = cartella->GetDatiBase().intestazione2;
        for (int i = 0; i < int(std::size(defaultTexts)); ++i)
            ccTesti.CampoDatiSet(TXT_UTILE + i,
                ReportBilancioText(defaultTexts[i], -1).translate(cartella->LangCurrent()));
    }
    ccTestiOri = ccTesti;
    // Taken once the texts are complete; an earlier copy would hand empty defaults to the reading
    // of stored texts.
    testiIniziali = ccTesti;
}

// Overrides the base version so that a general reset leaves the values alone, including those
// taken from the document and the settings.
void ReportBilancioOpzioni2_Versione6::InitValues() { }

bool ReportBilancioOpzioni2_Versione6::StampaColonnaPrecedente() const
{
    return conSaldoPrecedente && !StampaDatiPeriodo();
}

bool ReportBilancioOpzioni2_Versione6::StampaDatiPeriodo() const
{
    return paramContiPeriodo.periodo.periodoSpecificato;
}

bool ReportBilancioOpzioni2_Versione6::StampaConSuddivisioni() const
{
    // Any type other than 0 counts as a subdivision, whether or not a period is specified.
    return paramContiPeriodo.tipoSuddivisione != 0;
}

bool ReportBilancioOpzioni2_Versione6::StampaImportiInDivisa() const
{
    // With a period specified the currency amounts are left out even if their switch is on.
    return conImportiInDivisa && !StampaDatiPeriodo();
}

bool ReportBilancioOpzioni2_Versione6::StampaColonnaBudget() const
{
    return conBudget && !StampaDatiPeriodo();
}
