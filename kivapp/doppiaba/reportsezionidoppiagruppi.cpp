/*
 * Builds the tree of report items for a balance sheet and income statement from an accounts table
 * and checks the result. The table comes either from the series calculator or from an accounting
 * report on a layout file, and both ways meet in LeggiRighe. That reads the group structure first,
 * then the tree, for which CreaParametroRiga and CreaReportItem supply parameters and items, and
 * then runs the checks. Only afterwards does aggiornaDaSerie hand the column lists to the three
 * section data objects. Failed checks collect in messaggi and conErrori, which start afresh with
 * each table read.
 */
#include "kivapp/doppiaba/reportsezionidoppiagruppi.h"

#include "base/document/kivcartella.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiponomecampocrea.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/parametri/reportbilanciopergruppi_parametri.h"
#include "kivapp/contbase/report/parametrireportsezionidoppia.h"
#include "kivapp/contbase/report/reportitemriga.h"
#include "kivapp/contbase/report/reportitemsezione.h"
#include "kivapp/contbase/report/reportitemtitolo.h"
#include "kivapp/contbase/report/stilireport.h"
#include "kivapp/contbase/texts/contatext.h"
#include "kivapp/contbase/texts/doppiamsg.h"
#include "kivapp/doppiaba/accountingreportdoppia.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "kivapp/doppiaba/tipocontidoppia.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"

#include <algorithm>

namespace {

constexpr int NcdSezione = 4;
constexpr int NcdGruppo = 1010;
constexpr int NcdConto = 1011;
constexpr int NcdBClasse = 1013;
constexpr int NcdGr = 1014;
constexpr int NcdSaldo = 1025;
constexpr int NcdRigaBasePerc = 24002;
constexpr int NcdTieni = 1019;
// The period description of a result table.
constexpr int AttributoPeriodo = 17;

// Section kinds of the codes "1" to "4"; "01" to "04" are four more.
constexpr int SezioneAttivi = 7;
// The four kinds must stay consecutive: VerificaReport walks them as SezioneAttivi + i and finds
// this one in its array by subtracting SezioneAttivi.
constexpr int SezionePassivi = 8;
constexpr int SezioneCosti = 9;
constexpr int SezioneRicavi = 10;

bool isInverted(int tipo)
{
    return tipo == 8 || tipo == 10 || tipo == 12 || tipo == 14;
}

// The first row of a list of group rows that the table has.
int firstRow(const QList<int>& righe)
{
    // The -1 for an empty list is not a usable row; VerificaReport uses the value only in branches
    // that have found the list filled.
    return righe.isEmpty() ? -1 : righe.first();
}

} // namespace

// Inside the initialisers opzioni is the reference parameter, while the member of the same name is
// a pointer to it, which the other methods use.
ReportSezioniDoppiaGruppi::ReportSezioniDoppiaGruppi(
    ContDoppia* contDoppia, ReportBilancioPerGruppi_Parametri& opzioni, int ncdOpzioni)
    : QObject(nullptr)
    , ReportSezioni(NcdSezione, ncdOpzioni)
    , contDoppia(contDoppia)
    , opzioni(&opzioni)
    , calcolaSerie(contDoppia, opzioni)
    , datiBilancio(contDoppia, opzioni.parametriStile, opzioni.paramContiPeriodo)
    , datiEconomico(contDoppia, opzioni.parametriStile, opzioni.paramContiPeriodo)
    , datiNote(contDoppia, opzioni.parametriStile, opzioni.paramContiPeriodo)
    , struttura(NcdGruppo, NcdGr, NcdBClasse, NcdConto)
{
    // Rows that open no section take their data object from their parent, so the root needs one
    // for the rows directly below it.
    root.SetReportDati(&datiBase);
    datiBilancio.SetClasseIntestazione(QLatin1String(StiliReport::CLASS_SECTION_BALANCE));
    datiEconomico.SetClasseIntestazione(QLatin1String(StiliReport::CLASS_SECTION_PROFITLOSS));
    datiNote.SetClasseIntestazione(QLatin1String(StiliReport::CLASS_SECTION_NOTES));
}

ReportSezioniDoppiaGruppi::~ReportSezioniDoppiaGruppi() = default;

KivCartella* ReportSezioniDoppiaGruppi::cartella() const
{
    return contDoppia ? contDoppia->GetCartella() : nullptr;
}

KDTabDati* ReportSezioniDoppiaGruppi::tabellaConti() const
{
    return contDoppia ? contDoppia->tabConti : nullptr;
}

QString ReportSezioniDoppiaGruppi::DescrizionePeriodo(const QString& attributo)
{
    // Only one separator goes: "a;b;" becomes "a;b", and "a;;" becomes "a;".
    if (attributo.endsWith(QLatin1Char(';')))
        return attributo.left(attributo.size() - 1);
    return attributo;
}

KDTabDati* ReportSezioniDoppiaGruppi::tabellaPeriodo() const
{
    return calcolaSerie.GetCalcolaSerie().GetTabConti();
}

bool ReportSezioniDoppiaGruppi::AggiornaDatiReport_Normale()
{
    if (!calcolaSerie.Ricalcola())
        return false;
    if (KDTabDati* tabella = tabellaPeriodo()) {
        // Has to precede LeggiRighe, because CreaParametroRiga picks the row options up from the
        // cells of this table.
        opzioni->SalvaParametriRiga(tabella);
        root.Parametri()->SetVariabile(opzioni->parametriReport.GetVariabile());
        // The result is left aside on purpose of the flow: errors stay in conErrori and messaggi
        // for Errori and GetErrori, and the update still returns true.
        LeggiRighe(tabella);
        // The options visit the table only while it is read.
        tabella->GetRigheMap(KDTabDati::ListaBase)->CampoDatiVuotaTutti(opzioni->ncdOpzioni);
        root.SalvaRigaBasePercRiga(tabella, NcdRigaBasePerc);
    }
    aggiornaDaSerie();
    // The wording depends on the signs of the printed figures, so it is chosen after the column
    // lists have been set.
    AggiornaDescrizioniUtilePerdita();
    return true;
}

void ReportSezioniDoppiaGruppi::aggiornaDaSerie()
{
    // Runs after LeggiRighe in both updates, since that call clears the root which receives the
    // segment headers here.
    CalcolaSeriePeriodi& calcolo = calcolaSerie.GetCalcolaSerie();
    KDTabDati* tabella = calcolo.GetTabConti();
    descrizionePeriodo
        = tabella ? DescrizionePeriodo(tabella->GetAttribute(AttributoPeriodo)) : QString();
    calcolaSerie.AggiornaIntestazioniSegmenti(&root, tabella);
    calcolo.EseguiPercentualiRiga();
    datiBilancio.SetListaColonne(calcolo.colonneBilancio);
    datiEconomico.SetListaColonne(calcolo.colonneProfittiPerdite);
    datiNote.SetListaColonne(calcolo.colonneNote);
}

void ReportSezioniDoppiaGruppi::AggiornaDatiReport_Esterno()
{
    if (!contDoppia || !contDoppia->IsDoppia() || !opzioni->usaReportContabile)
        return;
    ProspettoParam param;
    param.paramContiPeriodo = opzioni->paramContiPeriodo;
    param.csFileProsp = opzioni->csNomeFileReportContabile;
    param.ncdGRConti = opzioni->ncdRaggruppamentoReportContabile;
    param.opzioneSegnalaMancaRagr = opzioni->segnalaMancaRagrReportContabile;
    param.tipoProspetto = opzioni->tipoReportContabile;
    param.opzioneSoloTotali = false;
    AccountingReportDoppia report(contDoppia, param);
    report.SetListaColonne(opzioni->parametriColonne.listaColonne);
    report.Esegui();
    KDTabDati* risultato = report.GetTabContiPeriodo();
    // Without a result the rows, figures and columns of the previous update stay as they were.
    if (!risultato)
        return;

    CalcolaSeriePeriodi& calcolo = calcolaSerie.GetCalcolaSerie();
    const CalcolaSeriePeriodi& calcoloReport = report.GetCalcolo();
    // aggiornaDaSerie takes the column lists from this object's own calculator, so those of the
    // accounting report are copied there first.
    calcolo.colonneBilancio = calcoloReport.colonneBilancio;
    calcolo.colonneProfittiPerdite = calcoloReport.colonneProfittiPerdite;
    calcolo.colonneNote = calcoloReport.colonneNote;
    KDTabDati* tabella = calcolo.GetTabConti();
    if (tabella) {
        // An existing table is overwritten in place, so pointers to it stay valid; a new one is
        // made only when the calculator has none.
        tabella->CopyAllFrom(risultato);
    } else {
        tabella = new KDTabDati(*risultato);
        calcolo.SetTabConti(tabella);
    }
    tabella->SetIdTabellaOrigine(100);
    tabella->SetOrdineVisualizzazione(98);
    tabella->SetName(TipoNomeCampoCrea(
        ContaText(ContaText::PROSP_NOMETAB, -1), cartella() ? cartella()->LangCurrent() : nullptr));
    tabella->SetRighe(risultato->GetRigheMap(KDTabDati::ListaBase));
    calcolo.TabellaSetIntestazione(tabella, CreaListaSerie_Parametri(opzioni->paramContiPeriodo));
    tabella->GetRigheMap(KDTabDati::ListaBase)->CampoDatiVuotaTutti(NcdTieni);

    // The accounting report has already settled which rows exist, so the filters that would drop
    // accounts or zero balances are opened here. This works on a copy made from the variable text,
    // and the options themselves keep their settings.
    ParametriReportSezioniDoppia base;
    base.SetVariabile(opzioni->parametriReport.GetVariabile());
    base.IncludiContiConMovimenti(TriStateBool(true));
    base.IncludiContiSaldoZero(TriStateBool(true));
    base.IncludiGruppiSaldoZero(TriStateBool(true));
    base.EscludiConti(TriStateBool(false));
    root.Parametri()->SetVariabile(base.GetVariabile());
    LeggiRighe(tabella);
    root.SalvaRigaBasePercRiga(tabella, NcdRigaBasePerc);
    aggiornaDaSerie();
}

bool ReportSezioniDoppiaGruppi::LeggiRighe(KDTabDati* tabella)
{
    if (!tabella)
        return true;
    // Reset before anything is read, so that messages and flag describe this table alone. A null
    // table returns earlier and leaves both, and the tree, untouched.
    messaggi.clear();
    conErrori = false;
    RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    RigaList vuota;
    // Must come before the tree is built: TrovaRigheLivelloUno and CreaParametroRiga both ask
    // struttura which rows are special groups. A missing row list is read as an empty one, which
    // drops the groups of the previous chart.
    if (!struttura.LeggiRighe(righe ? *righe : vuota))
        conErrori = true;
    // Rows of a chart read before never print at level one.
    righeLivelloUno.clear();
    if (!opzioni->usaReportContabile)
        TrovaRigheLivelloUno();
    // Begin and end notification enclose the whole rebuild, so no return may be placed between
    // them; a failed read only sets the flag and goes on.
    root.notifyBeginResetItem();
    root.Clear();
    for (IReportDati* dati :
        std::initializer_list<IReportDati*> { &datiBase, &datiBilancio, &datiEconomico, &datiNote })
        dati->SetTabDati(tabella);
    if (!ReportSezioni::LeggiRighe(tabella, &root))
        conErrori = true;
    root.notifyEndResetItem();
    // Rows from an accounting report follow their own layout, so neither the level-one search nor
    // the section and profit checks apply to them.
    if (!opzioni->usaReportContabile && !VerificaReport())
        conErrori = true;
    return !conErrori;
}

ParametriReport* ReportSezioniDoppiaGruppi::CreaParametroRiga(const TipoRiga& riga, int nrRiga)
{
    auto* parametri = new ParametriReportSezioniDoppia(
        riga.CampoDatiGetString(ncdOpzioni), riga.CampoDatiGetString(ncdSezione));
    if (opzioni->usaReportContabile && riga.nuovaPagina)
        parametri->PageBreakBefore(TriStateBool(true));
    ParametriReport* base = parametri->Default();
    // The order decides for a row found in more than one list: a row that is both zero-difference
    // and profit group gets group 3 and is excluded. The numbers are 3 for zero difference, 2 for
    // the income-statement profit and 1 for the balance-sheet profit.
    if (struttura.GetGruppoDiffZero().contains(nrRiga)) {
        base->Gruppo(TriStateInt(3));
        base->EscludiRiga(TriStateBool(true));
        base->InvertiRiga(TriStateBool(false));
    } else if (struttura.GetGruppoUtileCE().contains(nrRiga)) {
        base->Gruppo(TriStateInt(2));
        base->InvertiRiga(TriStateBool(true));
    } else if (struttura.GetGruppoUtileBilancio().contains(nrRiga)) {
        base->Gruppo(TriStateInt(1));
        base->InvertiRiga(TriStateBool(false));
    }
    // Independent of the chain above, so a row can get a group number and level one together. The
    // set must be filled before the tree is read.
    if (righeLivelloUno.contains(nrRiga))
        base->LivelloGruppo(TriStateInt(1));
    return parametri;
}

IReportItem* ReportSezioniDoppiaGruppi::CreaReportItem(
    int riga, ParametriReport* parametri, IReportItem* parent)
{
    // A row without parameters still gets an item, a balance-sheet section with default
    // parameters.
    if (!parametri)
        return new ReportItemSezione(
            &datiBilancio, riga, new ParametriReportSezioniDoppia(), parent);
    const int tipo = parametri->Sezione().Value();
    // Title kinds are settled before the display setting is looked at, so a title stays on
    // datiBase whatever that setting says.
    if (tipo == 4 || tipo == 5 || tipo == 6)
        return new ReportItemTitolo(&datiBase, riga, parametri, parent);
    IReportDati* dati = nullptr;
    switch (parametri->Visualizzazione().Value()) {
    case ElementiReport::VIS_BALANCE:
        dati = &datiBilancio;
        break;
    case ElementiReport::VIS_INCOME:
        dati = &datiEconomico;
        break;
    case ElementiReport::VIS_NOTES:
        dati = &datiNote;
        break;
    default:
        // An ordinary row shares its parent's data object, so an account below an income-statement
        // section shows the income-statement columns.
        return new ReportItemRiga(
            parent ? parent->GetReportDati() : nullptr, riga, parametri, parent);
    }
    // Reached only by rows that open a section. A section with code "2" is kind 8 and is inverted,
    // while code "1", kind 7, keeps its sign.
    if (isInverted(tipo))
        parametri->Default()->InvertiSezione(true);
    return new ReportItemSezione(dati, riga, parametri, parent);
}

void ReportSezioniDoppiaGruppi::TrovaRigheLivelloUno()
{
    const QList<int> speciali = struttura.GetGruppoUtileCE() + struttura.GetGruppoUtileBilancio()
        + struttura.GetGruppoDiffZero();
    for (const int gruppo : speciali) {
        if (gruppo < 0)
            continue;
        for (const int figlio : struttura.GetSottoConti(gruppo)) {
            if (struttura.IsGruppo(figlio))
                righeLivelloUno.insert(figlio);
        }
    }
    // Has to wait until all children are in, because a profit group may itself lie below the
    // zero-difference group. If that group has the child groups 40 and 45 and 40 is a profit
    // group, both are inserted above and only 45 remains.
    for (const int gruppo : struttura.GetGruppoUtileCE() + struttura.GetGruppoUtileBilancio())
        righeLivelloUno.remove(gruppo);
}

// Every message added here also makes the check fail. A mere hint is appended to messaggi directly
// instead.
void ReportSezioniDoppiaGruppi::aggiungiMessaggio(
    const TextDef& testo, const QString& valore, int riga, int colonna)
{
    messaggi.append(TipoMessaggio(testo, valore, cartella(), tabellaConti(), riga, colonna));
    conErrori = true;
}

bool ReportSezioniDoppiaGruppi::VerificaReport()
{
    QList<IReportItem*> sezioni[4];
    // Index 0 holds the sections of kind 7 and index 3 those of kind 10.
    for (int i = 0; i < 4; ++i)
        TrovaSezioniPerTipo(&root, SezioneAttivi + i, sezioni[i]);

    for (const QList<IReportItem*>& lista : sezioni) {
        if (lista.size() < 2)
            continue;
        // All sections of the doubled kind are reported, not just the surplus ones, but only for
        // the first such kind: with two "1" and two "2" sections, two messages about "1" appear.
        for (IReportItem* item : lista)
            aggiungiMessaggio(DoppiaMsg(DoppiaMsg::errSezioneDoppia, -1),
                item->Parametri()->GetStruttura(), item->NrRiga(), ncdSezione);
        break;
    }
    if (std::all_of(std::begin(sezioni), std::end(sezioni),
            [](const QList<IReportItem*>& lista) { return lista.isEmpty(); })) {
        // An empty tree has no first item, and the message then carries row -1.
        const IReportItem* primo = root.Figlio(0);
        aggiungiMessaggio(DoppiaMsg(DoppiaMsg::wrnPianoSenzaSezioni, -1), QString(),
            primo ? primo->NrRiga() : -1, ncdSezione);
    }

    const int rigaZero = firstRow(struttura.GetGruppoDiffZero());
    const int rigaBilancio = firstRow(struttura.GetGruppoUtileBilancio());
    const int rigaCE = firstRow(struttura.GetGruppoUtileCE());
    // A zero-difference group alone decides the check: its balance must be zero, and the two
    // profit groups are not compared.
    if (!struttura.GetGruppoDiffZero().isEmpty()) {
        if (!CStringNumero::ConvToDecimal(datiBilancio.GetSaldo(rigaZero)).IsZero())
            aggiungiMessaggio(
                DoppiaMsg(DoppiaMsg::REP_ERR_DIFFUTILEATTUALE, -1), QString(), rigaZero, NcdSaldo);
    } else if (!struttura.GetGruppoUtileBilancio().isEmpty()
        && !struttura.GetGruppoUtileCE().isEmpty()) {
        // The two profits carry opposite signs, so the second is inverted before comparing: 1000
        // in the balance sheet matches -1000 in the income statement. Only the first row of each
        // list takes part.
        const CDecimal bilancio = CStringNumero::ConvToDecimal(datiBilancio.GetSaldo(rigaBilancio));
        const CDecimal economico = CStringNumero::ConvToDecimal(
            CStringNumero::ImportoInvertiSegno(datiBilancio.GetSaldo(rigaCE)));
        if (!(bilancio == economico)) {
            aggiungiMessaggio(DoppiaMsg(DoppiaMsg::REP_ERR_DIFFUTILEATTUALE, -1), QString(),
                rigaBilancio, NcdSaldo);
            // Looks for a likely cause of the difference: an income-statement profit group that
            // has no Gr and lies inside a "2" section. One hint is enough, so the search ends at
            // the first section containing it.
            if (datiBilancio.GetGr(rigaCE).isEmpty()) {
                for (IReportItem* sezione : sezioni[SezionePassivi - SezioneAttivi]) {
                    if (!sezione->FiglioAtRiga(rigaCE))
                        continue;
                    // A warning: the check has failed already.
                    messaggi.append(TipoMessaggio(
                        DoppiaMsg(DoppiaMsg::wrnReportGruppo1234SenzaGr, -1),
                        datiBilancio.GetGruppo(rigaCE), cartella(), tabellaConti(), rigaCE, NcdGr));
                    break;
                }
            }
        }
    } else {
        // With neither a zero-difference group nor both profit groups there is nothing to compare,
        // which counts as a failed check.
        aggiungiMessaggio(DoppiaMsg(DoppiaMsg::wrnPianoSenzaDiffZero, -1), QString(), -1, NcdSaldo);
    }
    // Also false when LeggiRighe had set conErrori before calling, even if the checks here all
    // pass.
    return !conErrori;
}

QString ReportSezioniDoppiaGruppi::testoUtile(int campo) const
{
    return opzioni->ccTesti.CampoDatiGetString(campo);
}

void ReportSezioniDoppiaGruppi::AggiornaDescrizioniUtilePerdita()
{
    auto descrivi = [this](int riga, const QString& testo) {
        IReportItem* item = root.FiglioAtRiga(riga);
        if (riga < 0 || !item || !item->Parametri())
            return;
        // Goes to the default layer, so a description written on the row itself still wins. Rows
        // without an item in the tree are skipped.
        item->Parametri()->Default()->Descrizione(TriStateQString(testo));
    };
    using Testo = ReportBilancioPerGruppi_Parametri::Testo;
    for (const int riga : struttura.GetGruppoUtileBilancio()) {
        // The combined text stays when the printed balances have mixed signs, for example a profit
        // in one period and a loss in another.
        int campo = Testo::TXT_UTILEPERDITA;
        if (datiBilancio.SaldiStampaTuttiPositivi(riga))
            campo = Testo::TXT_UTILE;
        else if (datiBilancio.SaldiStampaTuttiNegativi(riga))
            campo = Testo::TXT_PERDITA;
        descrivi(riga, testoUtile(campo));
    }
    for (const int riga : struttura.GetGruppoUtileCE()) {
        int campo = Testo::TXT_UTILEPERDITA;
        // The signs read the other way round from the balance sheet: -500 in every printed column
        // is a profit here, 500 a loss.
        if (datiEconomico.SaldiStampaTuttiNegativi(riga))
            campo = Testo::TXT_UTILE;
        else if (datiEconomico.SaldiStampaTuttiPositivi(riga))
            campo = Testo::TXT_PERDITA;
        descrivi(riga, testoUtile(campo));
    }
}

bool ReportSezioniDoppiaGruppi::Errori() const
{
    return conErrori || struttura.Errori() || calcolaSerie.Errori();
}

QList<TipoMessaggio> ReportSezioniDoppiaGruppi::GetErrori() const
{
    QList<TipoMessaggio> lista;
    // Works on copies, which get the document and the accounts table that the statement's own
    // messages already carry; the stored messages stay unchanged.
    for (TipoMessaggio m : struttura.GetErrori()) {
        m.cartella = cartella();
        m.dataUnit = tabellaConti();
        lista.append(m);
    }
    lista.append(messaggi);
    for (TipoMessaggio m : calcolaSerie.GetErrori()) {
        m.cartella = cartella();
        m.dataUnit = tabellaConti();
        lista.append(m);
    }
    return lista;
}

bool ReportSezioniDoppiaGruppi::GetUtileCE(QString& saldo) const
{
    int riga = -1;
    // Takes the lowest valid row instead of relying on the list's order: of 30, 12 and -1 it picks
    // 12.
    for (const int r : struttura.GetGruppoUtileCE()) {
        if (r >= 0 && (riga < 0 || r < riga))
            riga = r;
    }
    if (riga < 0) {
        saldo.clear();
        return false;
    }
    saldo = datiBilancio.GetSaldo(riga);
    return true;
}

bool ReportSezioniDoppiaGruppi::ParamReportPresenti() const
{
    KDTabDati* tabella = tabellaPeriodo();
    if (!tabella)
        return false;
    const RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    WaitToolAccess attesa(righe->count());
    for (int i = 0; i < righe->count(); ++i) {
        attesa.Step();
        if (righe->at(i)->IsCampoDatiUsed(opzioni->ncdOpzioni))
            return true;
    }
    return false;
}

void ReportSezioniDoppiaGruppi::PreprocessRighe_PreparaGruppiPerClassi(RigaList& righe)
{
    KDTabDati* tabella = tabellaPeriodo();
    if (!tabella || !contDoppia)
        return;
    for (int i = 0; i < righe.count(); ++i) {
        // Rows are changed in place and never removed, so index i keeps matching the row of the
        // period table that is passed along with it.
        TipoRiga& riga = *righe.listaRighe.at(size_t(i));
        TipoContiDoppia conto;
        contDoppia->TipoConti_RiempiTipoConti(tabella, i, riga, conto);
        if (conto.contoNormale)
            riga.CampoDatiSet(NcdGr, conto.classe);
        else
            riga = TipoRiga();
    }
}

bool ReportSezioniDoppiaGruppi::StampaPerPeriodo() const
{
    const CreaListaSerie_Parametri& p = opzioni->paramContiPeriodo;
    // A specified period is enough even with division type 2, so this and StampaPerSegmento can
    // both be true.
    return p.periodo.periodoSpecificato || p.tipoSuddivisione == 1;
}

bool ReportSezioniDoppiaGruppi::StampaPerSegmento() const
{
    return opzioni->paramContiPeriodo.tipoSuddivisione == 2;
}
