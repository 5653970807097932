/*
 * Builds, stores and restores the options of the balance sheet by classes. InitValues lays down
 * the defaults in layers: the declared ones, the row options and style builders, then headers,
 * class texts and dates from the document, and for old documents the legacy records on top.
 * declareFields serves both the XML form and the numbered legacy form, with callbacks for the
 * parts that are not simple fields. The short query methods at the end combine the stored switches
 * with the chosen period, and callers should prefer them to the raw flags.
 */
#include "kivapp/contbase/parametri/reportbilancioopzioni.h"

#include "base/document/kivcartella.h"
#include "base/document/parametridlgfields.h"
#include "base/services/cprogrversionnum.h"
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/parametri/contcampoxml.h"
#include "kivapp/contbase/report/styleclassic1.h"
#include "kivapp/contbase/report/stylecolor1.h"
#include "kivapp/contbase/report/stylecolor2.h"
#include "kivapp/contbase/report/stylecolor3.h"
#include "kivapp/contbase/report/stylecolor4.h"
#include "kivapp/contbase/report/styledefault.h"
#include "kivapp/contbase/texts/reportbilanciotext.h"
#include "system/cdate.h"
#include "system/cstringnumero.h"
#include "system/xmlserialiser.h"

#include <QDomDocument>
#include <QDomElement>

namespace {

// ccTesti field and the catalogue text that fills it.
struct DefaultText
{
    int field;
    ReportBilancioText::TextId id;
};

// Each row names its target field, so the order is free. All twenty Testo values have a row; a new
// value without one would get no text from the catalogue.
constexpr DefaultText defaultTexts[] = {
    { ReportBilancioOpzioni::TXT_ATTIVI, ReportBilancioText::REP_NCD_TXT_ATTIVI },
    { ReportBilancioOpzioni::TXT_TOTATTIVI, ReportBilancioText::REP_NCD_TXT_TOTATTIVI },
    { ReportBilancioOpzioni::TXT_PASSIVI, ReportBilancioText::REP_NCD_TXT_PASSIVI },
    { ReportBilancioOpzioni::TXT_TOTPASSIVI, ReportBilancioText::REP_NCD_TXT_TOTPASSIVI },
    { ReportBilancioOpzioni::TXT_COSTI, ReportBilancioText::REP_NCD_TXT_COSTI },
    { ReportBilancioOpzioni::TXT_TOTCOSTI, ReportBilancioText::REP_NCD_TXT_TOTCOSTI },
    { ReportBilancioOpzioni::TXT_RICAVI, ReportBilancioText::REP_NCD_TXT_RICAVI },
    { ReportBilancioOpzioni::TXT_TOTRICAVI, ReportBilancioText::REP_NCD_TXT_TOTRICAVI },
    { ReportBilancioOpzioni::TXT_UTILE, ReportBilancioText::REP_NCD_TXT_UTILE },
    { ReportBilancioOpzioni::TXT_PERDITA, ReportBilancioText::REP_NCD_TXT_PERDITA },
    { ReportBilancioOpzioni::TXT_UTILEPERDITA, ReportBilancioText::REP_NCD_TXT_UTILEPERDITA },
    { ReportBilancioOpzioni::TXT_IMPORTOZERO, ReportBilancioText::REP_NCD_TXT_IMPORTOZERO },
    { ReportBilancioOpzioni::TXT_FUORIBILANCIO, ReportBilancioText::REP_NCD_TXT_FUORIBILANCIO },
    { ReportBilancioOpzioni::TXT_FUORIBILANCIO_ATTIVI,
        ReportBilancioText::REP_NCD_TXT_FUORIBILANCIO_ATTIVI },
    { ReportBilancioOpzioni::TXT_FUORIBILANCIO_ATTIVI_TOT,
        ReportBilancioText::REP_NCD_TXT_FUORIBILANCIO_ATTIVI_TOT },
    { ReportBilancioOpzioni::TXT_FUORIBILANCIO_PASSIVI,
        ReportBilancioText::REP_NCD_TXT_FUORIBILANCIO_PASSIVI },
    { ReportBilancioOpzioni::TXT_FUORIBILANCIO_PASSIVI_TOT,
        ReportBilancioText::REP_NCD_TXT_FUORIBILANCIO_PASSIVI_TOT },
    { ReportBilancioOpzioni::TXT_BUDGET, ReportBilancioText::REP_NCD_TXT_BUDGET },
    { ReportBilancioOpzioni::TXT_BILANCIO, ReportBilancioText::REP_NCD_TXT_BILANCIO },
    { ReportBilancioOpzioni::TXT_CONTO_ECONOMICO, ReportBilancioText::REP_NCD_TXT_CONTO_ECONOMICO },
};

// Files saved before this version keep the options as legacy records.
bool savedBeforeXmlOptions(const KivCartella& cartella)
{
    // A document never saved carries no version, and no legacy records.
    const CProgrVersionNum salvata(cartella.GetVersioneMassima());
    // The comparison is strict: a file saved by 5.9 counts as old, one saved by 6.0.0 does not.
    // Validity is tested first so that a missing version is not taken for a very low one.
    return salvata.IsValid() && CProgrVersionNum(QStringLiteral("6.0.0")) > salvata;
}

} // namespace

// The pointer is set in the initialiser list because InitValues reads it in the body. The document
// is not owned and must outlive this object.
ReportBilancioOpzioni::ReportBilancioOpzioni(KivCartella* cartella)
    : cartella(cartella)
{
    InitValues();
}

// Fields with a number can also be read from legacy records; those without one, such as conData
// and csFontName, exist only in the XML. The numbers are positions in saved records and must not
// be reused.
void ReportBilancioOpzioni::declareFields(ParametriDlgFields& c)
{
    const auto elemento = c.element("ReportBilancioOpzioni");
    c.field(conData, false, "conData");
    c.field(conImportiInDivisa, true, "conImportiInDivisa", 33);
    c.field(conMovimentoConto, true, "conMovimentoConto", 36);
    c.field(conNumeriConto, false, "conNumeriConto", 30);
    c.field(conNumeriPagina, false, "conNumeriPagina");
    c.field(conPaginaIniziale, false, "conPaginaIniziale", 34);
    c.field(conPercentuali, true, "conPercentuali", 32);
    c.field(conSaldiAZero, false, "conSaldiAZero", 35);
    c.field(conSaldoPrecedente, false, "conSaldoPrecedente", 31);
    c.field(csFontName, QString(), "csFontName");
    c.field(csInt_CurrentBil, QString(), "csInt_CurrentBil", 14);
    c.field(csInt_CurrentBilPeriodo, QString(), "csInt_CurrentBilPeriodo", 18);
    c.field(csInt_CurrentCE, QString(), "csInt_CurrentCE", 16);
    c.field(csInt_CurrentCEPeriodo, QString(), "csInt_CurrentCEPeriodo", 19);
    c.field(csInt_PrecBil, QString(), "csInt_PrecBil", 15);
    c.field(csInt_PrecCE, QString(), "csInt_PrecCE", 17);
    c.field(csIntestazione1, QString(), "csIntestazione1", 10);
    c.field(csIntestazione2, QString(), "csIntestazione2", 11);
    c.field(csIntestazione3, QString(), "csIntestazione3", 12);
    c.field(csIntestazione4, QString(), "csIntestazione4", 13);
    c.field(csIntestazione4Periodo, QString(), "csIntestazione4Periodo", 50);
    c.field(dueClassiPerPagina, false, "dueClassiPerPagina", 37);
    c.field(perditaNeiPassivi, true, "perditaNeiPassivi", 26);
    c.field(stampaAttivi, true, "stampaAttivi", 20);
    c.field(stampaCosti, true, "stampaCosti", 22);
    c.field(stampaFuoriBilancioAttivi, false, "stampaFuoriBilancioAttivi", 24);
    c.field(stampaFuoriBilancioPassivi, false, "stampaFuoriBilancioPassivi", 25);
    c.field(stampaPassivi, true, "stampaPassivi", 21);
    c.field(stampaRicavi, true, "stampaRicavi", 23);
    c.xml(
        [this](QDomElement& parent) {
            XmlSerialiser::StringToXml(
                QStringLiteral("parametriReport"), parametriReport.GetVariabile(), parent);
        },
        [this](const QDomElement& parent) {
            // Starts from the current options, so an element that lacks "parametriReport" leaves
            // them unchanged.
            QString opzioni = parametriReport.GetVariabile();
            XmlSerialiser::XmlToQString(parent, QStringLiteral("parametriReport"), opzioni);
            parametriReport.SetVariabile(opzioni);
        });
    // The margins live in a map of their own.
    ContCampoXml::declareAsMap(c, "ccMargini", ccMargini);
    // A stored favourite is read over the defaults of the document.
    ContCampoXml::declareAsMap(
        c, "ccTesti", ccTesti, [this] { return ReportBilancioOpzioni(cartella).ccTesti; });
    // The defaults are passed as a callback, not as a value. The temporary object runs InitValues
    // in its constructor, which goes through this declaration again, so building it directly here
    // would recurse without end.
    ContCampoXml::declareAsMap(
        c, "ccTestiOri", ccTestiOri, [this] { return ReportBilancioOpzioni(cartella).ccTestiOri; });
    c.record(periodo, "periodo", 1100);
    // Not a declared record: resetting it would reset the style options
    // that the defaults keep.
    c.xml(
        [this](QDomElement& parent) {
            QDomDocument doc = parent.ownerDocument();
            QDomElement wrapper = doc.createElement(QStringLiteral("parametriStile"));
            const QDomNode stile = parametriStile.ToXml();
            // ToXml returns a node of another document, which has to be imported before it can be
            // appended. With no style the wrapper is still written, but empty.
            if (!stile.isNull())
                wrapper.appendChild(doc.importNode(stile, true));
            parent.appendChild(wrapper);
        },
        [this](const QDomElement& parent) {
            const QDomElement wrapper = parent.firstChildElement(QStringLiteral("parametriStile"));
            // Without the wrapper the styles set by CreaStili stay in force.
            if (!wrapper.isNull())
                parametriStile.FromXml(wrapper);
        });
    c.xml(
        [this](QDomElement& parent) {
            if (mapAllegati.isEmpty())
                return;
            QDomDocument doc = parent.ownerDocument();
            QDomElement lista = doc.createElement(QStringLiteral("mapAllegati"));
            for (const QString& id : mapAllegati)
                XmlSerialiser::StringToXml(QStringLiteral("rowId"), id, lista);
            parent.appendChild(lista);
        },
        [this](const QDomElement& parent) {
            // Always rebuilt: an element without the list means no attachments.
            mapAllegati.clear();
            const QDomElement lista = parent.firstChildElement(QStringLiteral("mapAllegati"));
            // Takes the text of every child whatever its name. Nodes that are not elements convert
            // to a null element with empty text and are skipped with the blank ids.
            for (QDomNode n = lista.firstChild(); !n.isNull(); n = n.nextSibling()) {
                const QString id = n.toElement().text();
                if (!id.isEmpty())
                    mapAllegati.append(id);
            }
        });
    ParametriDlgXML::declareFields(c);
}

// The order matters. The base class resets the declared fields, so it has to run before anything
// else is filled in, and the document step comes after it so that its values survive.
void ReportBilancioOpzioni::InitValues()
{
    ParametriDlgXML::InitValues();
    // Replaces the whole option string, so it precedes the three switches, which would otherwise
    // be lost.
    parametriReport.SetVariabile(QString());
    parametriReport.EscludiConti(TriStateBool(false));
    parametriReport.IncludiContiConMovimenti(TriStateBool(false));
    parametriReport.IncludiContiSaldoZero(TriStateBool(false));
    CreaStili();
    if (cartella)
        initFromDocument();
    // Copied after the document step, so the reference texts include those taken from legacy
    // records. Copying earlier would make such texts look changed by the user.
    ccTestiOri = ccTesti;
    // The settings object may not exist, in which case the name stays empty. This runs after the
    // legacy options are read and so has the last word on the font.
    csFontName = ToolMgr::impostazioniBase ? ToolMgr::impostazioniBase->FontName : QString();
    mapAllegati.clear();
}

// Requires a document; InitValues checks for it. Headers and class texts are set for any file, the
// dates only when the engine is a ContBase.
void ReportBilancioOpzioni::initFromDocument()
{
    csIntestazione1 = cartella->GetDatiBase().intestazione1;
    csIntestazione2 = cartella->GetDatiBase().intestazione2;
    for (const DefaultText& t : defaultTexts)
        ccTesti.CampoDatiSet(
            t.field, ReportBilancioText(t.id, -1).translate(cartella->LangCurrent()));
    auto* contBase = dynamic_cast<ContBase*>(cartella->GetKivAction());
    // Other engines have no accounting period here, so the date headers keep their empty defaults.
    if (!contBase)
        return;
    const QString inizio = contBase->datiBaseConta.DataInizio;
    const QString fine = contBase->datiBaseConta.DataFine;
    csInt_CurrentBil = CStringNumero::ConvSNumToIntDate(fine, QString());
    csInt_CurrentCE = CStringNumero::ConvFromInt(CDate::GetAnno(fine));
    csInt_PrecBil = CStringNumero::ConvSNumToIntDate(inizio, QString());
    // The previous year is derived from the start of the period: a start in 2001 gives 2000. A
    // start year of 0 gives -1, and the header is left empty.
    const int annoPrecedente = CDate::GetAnno(inizio) - 1;
    if (annoPrecedente > 0)
        csInt_PrecCE = CStringNumero::ConvFromInt(annoPrecedente);
    // Comes last so that saved choices replace the defaults. The texts are replaced as a whole,
    // not merged, and the options are read with base 0, that is at the numbers declared above:
    // conNumeriConto at 30.
    if (savedBeforeXmlOptions(*cartella)) {
        ccTesti = contBase->report1Testi;
        ConvertFrom_ContCampo(contBase->report1Variabili, 0);
    }
}

void ReportBilancioOpzioni::CreaStili()
{
    // Drops the existing builders and any options set on them, so calling this on a loaded object
    // discards its style settings.
    parametriStile.CancellaTuttiStili();
    parametriStile.buildersList[0] = std::make_unique<StyleDefault>();
    parametriStile.buildersList[1] = std::make_unique<StyleColor1>();
    parametriStile.buildersList[2] = std::make_unique<StyleColor2>();
    parametriStile.buildersList[3] = std::make_unique<StyleClassic1>();
    parametriStile.buildersList[4] = std::make_unique<StyleColor3>();
    parametriStile.buildersList[5] = std::make_unique<StyleColor4>();
    // An index into the list above, here StyleColor2. The positions do not follow the class names,
    // since StyleClassic1 sits at 3 and StyleColor3 at 4; reordering them would change what a
    // selected index means.
    parametriStile.stileSelezionato = 2;
}

bool ReportBilancioOpzioni::StampaColonnaPrecedente() const
{
    // A specified period takes the place of the previous balance, so the column is dropped even
    // when its switch is on.
    return conSaldoPrecedente && !periodo.periodoSpecificato;
}

bool ReportBilancioOpzioni::StampaDatiPeriodo() const
{
    return periodo.periodoSpecificato;
}

bool ReportBilancioOpzioni::StampaImportiInDivisa() const
{
    // Does not depend on the period, unlike the method of the same name in
    // ReportBilancioOpzioni2_Versione6.
    return conImportiInDivisa;
}
