/*
 * Builds the exchange-rates table with its two views, checks its rows, sorts them and derives
 * choice lists from them. The instance methods share tabCambi, which is set either by
 * CreateAllDataUnits for a new document or by VerifyLettoTuttoDaFile for one read from file; until
 * then sorting does nothing. The static methods work on whatever rows or table the caller passes.
 * A row check runs in two steps: TipoCambi_RiempiTipoCambi fills a TipoCambiConta, then
 * TipoCambi_VisualizzaErrori turns its flags into messages.
 */
#include "kivapp/cambi/storicocambi.h"

#include "base/document/kivcartella.h"
#include "base/services/apptext.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiponomecampocrea.h"
#include "base/tables/tiporiga.h"
#include "base/undo/storiaundo.h"
#include "base/values/listacontcampo.h"
#include "base/values/strucampichiavisort.h"
#include "base/values/tabdatiposition.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/texts/cambimsg.h"
#include "kivapp/contbase/texts/cambitext.h"
#include "kivapp/contbase/texts/contatext.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"

namespace {

constexpr int idTabellaCambi = 105;
// These column numbers address the fields of a rate row and must agree with the columns that
// ContBase::CreateCampiCambi supplies.
constexpr int ncdDivisa = 1010;
constexpr int ncdDescrizione = 1011;
constexpr int ncdMolt = 1013;
constexpr int ncdCambio = 1014;
constexpr int ncdCambioMin = 1016;
constexpr int ncdCambioMax = 1017;
constexpr int ncdDivisaRif = 1018;
constexpr int ncdData = 1019;

// The historical row's multiplier must be the undated row's: the same text
// or the same number however written; an empty or zero one is not taken as
// 1 here.
bool sameHistoricalMultiplier(const QString& apertura, const QString& storico)
{
    // Equal texts match before any parsing, so two empty multipliers agree here although the next
    // test refuses an empty one against a filled one.
    if (apertura == storico)
        return true;
    if (apertura.isEmpty() || storico.isEmpty())
        return false;
    const CDecimal a(apertura);
    const CDecimal b(storico);
    // "1" and "1.00" differ as texts but match here as numbers; the IsFinite tests keep a value
    // that is not a finite number from matching.
    return a.IsFinite() && b.IsFinite() && a == b;
}

} // namespace

const QString StoricoCambi::EXCHANGE_FILE_NAME = QStringLiteral("exchange");

// Clears the flags of the previous check, so one object can serve row after row; the row number is
// kept for placing messages later.
void TipoCambiConta::AzzeraValori(int riga)
{
    tipoErrore = 0;
    nrRiga = riga;
    errCambioAperturaNonTrovato = false;
    wrnCambioDoppio = false;
    errCambioStoricoConMoltDiverso = false;
}

StoricoCambi::StoricoCambi(KivCartella* cartella, const OpzioniCreaCartella& opzioni)
    : KivAction(cartella, opzioni)
{
    if (cartella)
        cartella->SetTabellaIniziale(idTabellaCambi);
}

// The caller owns the returned table until a document accepts it. The table starts with one row
// and opens on view 1.
KDTabDati* StoricoCambi::CreateUnitCambi() const
{
    KivCartella* cartella = GetCartella();
    const LangModule* lingua = cartella->LangCurrent();
    auto* tabella = new KDTabDati(cartella, idTabellaCambi);
    tabella->SetName(TipoNomeCampoCrea(ContaText(ContaText::CAMBI_NOMETAB, -1), lingua));
    tabella->RigaAppend();

    ColonnaList base = ContBase::CreateCampiCambi(cartella->GetDatiBase(), true, true);
    base.SetNrVista(1);
    tabella->GetVisteList().SetVista(base);
    // View 12 starts as a copy of view 1 and differs in its number, its name and the two columns,
    // minimum and maximum rate, made visible below.
    ColonnaList completa = base;
    completa.SetNrVista(12);
    completa.SetNomeVista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTACOMPLETA, -1), lingua), true);
    for (const int ncd : { ncdCambioMin, ncdCambioMax })
        completa.SetColonnaVisibile(ncd, true);
    tabella->GetVisteList().SetVista(completa);
    tabella->GetVisteList().SetDefaultNrVista(1);
    tabella->SetSalvaConRighe(true);
    tabella->SetVisibile(true);
    return tabella;
}

bool StoricoCambi::CreateAllDataUnits(const OpzioniCreaCartella&)
{
    KDTabDati* tabella = CreateUnitCambi();
    tabella->SetOrdineVisualizzazione(1);
    // A refused table still belongs to this method, so it is deleted here, and tabCambi is set
    // only after the document has accepted it.
    if (!GetCartella()->AddKivDataUnit(tabella)) {
        delete tabella;
        return false;
    }
    tabCambi = tabella;
    return true;
}

void StoricoCambi::ChangeNotifyTestValore_Pulisci(const TabDatiPosition& posizione, QString& valore)
{
    if (posizione.nrTabella == idTabellaCambi
        && (posizione.nrColonna == ncdDivisa || posizione.nrColonna == ncdCambio))
        valore = valore.trimmed();
}

// Finds the table again by its id after reading; a document without table 105 gives false and
// leaves tabCambi null.
bool StoricoCambi::VerifyLettoTuttoDaFile()
{
    tabCambi = GetCartella()->GetTabDati(idTabellaCambi);
    return tabCambi != nullptr;
}

// Compares the row with the base list of the table. Without a table or list the result stays
// reset, with error type 0. An undated row skips the opening-rate check, and a row without
// currency skips both checks.
void StoricoCambi::TipoCambi_RiempiTipoCambi(
    KDTabDati* cambi, int riga, const TipoRiga& r, TipoCambiConta& esito)
{
    esito.AzzeraValori(riga);
    RigaList* righe = cambi ? cambi->GetRigheMap(RigaList::ListaBase) : nullptr;
    if (!righe)
        return;
    const QString divisa = r.CampoDatiGetString(ncdDivisa);
    const QString data = r.CampoDatiGetString(ncdData);
    const QString riferimento = r.CampoDatiGetString(ncdDivisaRif);
    const QString molt = r.CampoDatiGetString(ncdMolt);

    if (!data.isEmpty() && !divisa.isEmpty()) {
        const TipoRiga* apertura = nullptr;
        // The scan stops at the first undated row with the same reference and currency, so that
        // row alone supplies the multiplier to compare.
        for (int i = 0; i < righe->count() && !apertura; ++i) {
            const TipoRiga* altra = righe->at(i);
            if (altra && altra->CampoDatiGetString(ncdData).isEmpty()
                && altra->CampoDatiGetString(ncdDivisaRif) == riferimento
                && altra->CampoDatiGetString(ncdDivisa) == divisa)
                apertura = altra;
        }
        if (apertura)
            esito.errCambioStoricoConMoltDiverso
                = !sameHistoricalMultiplier(apertura->CampoDatiGetString(ncdMolt), molt);
        else
            esito.errCambioAperturaNonTrovato = true;
    }
    if (!divisa.isEmpty()) {
        int uguali = 0;
        // The count includes the checked row itself when it is in the list, so two matches mean
        // one duplicate; the scan stops there because more would change nothing.
        for (int i = 0; i < righe->count() && uguali < 2; ++i) {
            const TipoRiga* altra = righe->at(i);
            if (altra && altra->CampoDatiGetString(ncdData) == data
                && altra->CampoDatiGetString(ncdDivisaRif) == riferimento
                && altra->CampoDatiGetString(ncdDivisa) == divisa)
                ++uguali;
        }
        esito.wrnCambioDoppio = uguali >= 2;
    }
    // An error outranks the warning: a row with a missing opening rate and a duplicate gets type
    // 2, while wrnCambioDoppio stays set.
    if (esito.errCambioAperturaNonTrovato || esito.errCambioStoricoConMoltDiverso)
        esito.tipoErrore = 2;
    else if (esito.wrnCambioDoppio)
        esito.tipoErrore = 1;
}

void StoricoCambi::OrdinaPerData()
{
    sortRates({ ncdData, ncdDivisaRif, ncdDivisa });
}

void StoricoCambi::OrdinaPerDivisa()
{
    sortRates({ ncdDivisaRif, ncdDivisa, ncdData });
}

// The list order is the sort priority, first key first; both callers pass three columns.
void StoricoCambi::sortRates(const QList<int>& chiavi)
{
    KivCartella* cartella = GetCartella();
    if (!tabCambi)
        return;
    StruCampiChiaviSort criterio;
    for (int i = 0; i < chiavi.size(); ++i)
        criterio.nrCampo[i] = chiavi.at(i);
    cartella->TabDatiRigheSortConUndo(tabCambi, criterio);
}

// Adds to the list as the caller left it, without clearing it first.
bool StoricoCambi::GetListaSigleDivise(RigaList& righe, ListaContCampo& lista)
{
    bool senzaRiferimento = false;
    for (int i = 0; i < righe.count(); ++i) {
        const TipoRiga* r = righe.at(i);
        if (!r)
            continue;
        senzaRiferimento = senzaRiferimento || r->CampoDatiGetString(ncdDivisaRif).isEmpty();
        const QString divisa = r->CampoDatiGetString(ncdDivisa);
        // This one search drops both a currency repeated in the rows and one the caller had
        // already put in the list.
        if (divisa.isEmpty() || lista.FindValueUguale(ListaContCampo::NcdReturnValue, divisa) >= 0)
            continue;
        ContCampo voce;
        voce.CampoDatiSet(ListaContCampo::NcdReturnValue, divisa);
        voce.CampoDatiSet(3, divisa + QLatin1Char(' ') + r->CampoDatiGetString(ncdDescrizione));
        voce.CampoDatiSet(ListaContCampo::NcdSortValue, divisa);
        lista.AddContCampo(voce);
    }
    // The empty choice waits until all rows are seen, and the search for an empty value keeps a
    // second call on the same list from adding it twice.
    if (senzaRiferimento && lista.FindValueUguale(ListaContCampo::NcdReturnValue, QString()) < 0)
        lista.AddContCampo(ContCampo());
    lista.Sort_ncdSortValue(true);
    return true;
}

void StoricoCambi::CreaListaDate(RigaList& righe, ListaContCampo& lista)
{
    QStringList date;
    for (int i = 0; i < righe.count(); ++i) {
        const TipoRiga* r = righe.at(i);
        if (!r || r->CampoDatiGetString(ncdDivisa).isEmpty())
            continue;
        const QString data = r->CampoDatiGetString(ncdData);
        if (!date.contains(data))
            date.append(data);
    }
    // Unlike GetListaSigleDivise, this replaces whatever the caller's list held.
    lista = ListaContCampo();
    for (const QString& data : date) {
        ContCampo voce;
        voce.CampoDatiSet(ListaContCampo::NcdReturnValue, data);
        // The list is sorted downwards, so 99999999 puts the undated current rates ahead of a date
        // such as 20240131, while the returned value stays empty.
        voce.CampoDatiSet(
            ListaContCampo::NcdSortValue, data.isEmpty() ? QStringLiteral("99999999") : data);
        voce.CampoDatiSet(3,
            data.isEmpty() ? CambiText(CambiText::ULTIMICAMBI, -1).translate(nullptr)
                           : CStringNumero::ConvSNumToIntDate_YearThousand(data, QString()));
        lista.AddContCampo(voce);
    }
    lista.Sort_ncdSortValue(false);
}

// More lenient than the check of historical rows: an empty text and "1.00" both become 1 and match
// here, whereas sameHistoricalMultiplier refuses that pair.
bool StoricoCambi::MoltiplicatoriUguali(const QString& primo, const QString& secondo)
{
    if (primo == secondo)
        return true;
    const auto valore = [](const QString& testo) {
        const CDecimal m(testo);
        return m.IsZero() ? CDecimal(1) : m;
    };
    const CDecimal a = valore(primo);
    const CDecimal b = valore(secondo);
    return a.IsFinite() && b.IsFinite() && a == b;
}

// Returns true on every path, so the result does not tell whether a message was posted. It reads
// the two error flags, not tipoErrore, and both messages can appear for one result.
bool StoricoCambi::TipoCambi_VisualizzaErrori(KDTabDati* cambi, const TipoCambiConta& esito)
{
    if (!ToolMgr::msgMgr || !cambi)
        return true;
    if (esito.errCambioAperturaNonTrovato)
        ToolMgr::msgMgr->AggiungiErrore(
            CambiMsg(CambiMsg::errCambioAperturaNonTrovato, -1), cambi, esito.nrRiga, ncdData);
    if (esito.errCambioStoricoConMoltDiverso)
        ToolMgr::msgMgr->AggiungiErrore(
            CambiMsg(CambiMsg::errCambioStoricoConMoltDiverso, -1), cambi, esito.nrRiga, ncdMolt);
    return true;
}
