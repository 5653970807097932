/*
 * Turns a computed journal into columns of figures per period on two result tables, one for
 * accounts and one for categories. A caller registers series with AggiungiSerie, supplies a
 * journal through CreaJournalCalc or by assignment, then runs Esegui. Esegui refills the tables'
 * rows, appends five columns per value series, posts the matching journal lines into them and
 * totals the groups before it goes on to differences, control balances and views. The steps share
 * the series map, the two maps of total columns and the two tables, so they depend on their order.
 */
#include "kivapp/contbase/calcolaserieperiodi.h"

#include "base/app/appmsg.h"
#include "base/app/msgmgr.h"
#include "base/app/toolmgr.h"
#include "base/app/waittool.h"
#include "base/app/waittoolaccess.h"
#include "base/commands/strucalcolalivelli.h"
#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocampoconparti.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiponomecampocrea.h"
#include "kivapp/contbase/contamsg.h"
#include "kivapp/contbase/contatext.h"
#include "kivapp/contbase/doppiatext.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"
#include "system/cstringnumero.h"

#include <QThread>

namespace {

using JT = JournalTransactions;

constexpr int ncdGruppo = 1010;
constexpr int ncdGr = 1014;
constexpr int ncdFlag = 1019;
constexpr int tabContiSorgente = 100;
constexpr int tabCategorieSorgente = 101;
constexpr int attributoTipoColonna = 210;
constexpr int attributoAbbrevPeriodo = 102;
// These five types run in the same order as the OFF_ offsets, so type minus 1030 is the offset
// inside a series' block: 1033 gives 3, OFF_SALDO. Reordering either side would put headings over
// the wrong figures.
constexpr int primoTipoColonna = 1030;
constexpr int ultimoTipoColonna = 1034;

TextDef testoColonna(int tipo)
{
    switch (tipo - primoTipoColonna) {
    case CalcolaSeriePeriodi::OFF_APERTURA:
        return ContaText(ContaText::CD_CONTI_IMP_APER, -1);
    case CalcolaSeriePeriodi::OFF_DARE:
        return DoppiaText(DoppiaText::CD_CONTI_IMP_PERIODO_DARE, -1);
    case CalcolaSeriePeriodi::OFF_AVERE:
        return DoppiaText(DoppiaText::CD_CONTI_IMP_PERIODO_AVERE, -1);
    case CalcolaSeriePeriodi::OFF_SALDO:
        return ContaText(ContaText::CD_CONTI_IMP_SALDO, -1);
    // Takes OFF_MOVIMENTO, and any type outside the range as well.
    default:
        return ContaText(ContaText::CD_CONTI_IMP_MOV, -1);
    }
}

} // namespace

CalcolaSeriePeriodi::CalcolaSeriePeriodi(ContBase* contBase)
    : contBase(contBase)
{
    if (contBase && contBase->GetCartella())
        arrotondaPercentuale = contBase->GetCartella()->GetDatiBase().GetArrotondaImporto();
    arrotondaPercentuale.setDecimals(2);
}

CalcolaSeriePeriodi::~CalcolaSeriePeriodi()
{
    // The result tables belong to this object; pointers handed out by GetTabConti and
    // GetTabCategorie end with it.
    delete tabConti;
    delete tabCategorie;
}

void CalcolaSeriePeriodi::Clear()
{
    serie.clear();
    colonneTotaliConti.clear();
    colonneTotaliCategorie.clear();
    colonneBilancio.clear();
    colonneProfittiPerdite.clear();
    colonneNote.clear();
    prossimaColonna = PRIMA_COLONNA_SERIE;
}

int CalcolaSeriePeriodi::AggiungiSerie(ParametriCalcoloSerie& nuova)
{
    // Number and first column advance together: the first series gets 1 and 25000, the second 2
    // and 25010. The map's size can serve as the counter because entries leave it only all at
    // once, in Clear, which also resets the column.
    nuova.primaColonna = prossimaColonna;
    nuova.numero = int(serie.size()) + 1;
    prossimaColonna += 10;
    // The map keeps a copy, so changes the caller makes to its own object afterwards do not reach
    // the calculation.
    serie[nuova.numero] = nuova;
    return nuova.numero;
}

void CalcolaSeriePeriodi::CreaJournalCalc(const JournalTransactionsParam& param)
{
    if (contBase)
        journal = contBase->GetJournalTransactions(param, false);
}

void CalcolaSeriePeriodi::Esegui()
{
    if (!CreaTabdati())
        return;
    // The four steps are the posting, the totals of the two tables and the differences; the work
    // after them is not counted.
    WaitToolAccess attesa(AppMsg(AppMsg::RICALCOLOINCORSO, -1), 4);
    CalcolaSerieValori();
    attesa.Step();
    Calcola_RicalcolaTotali(tabConti, colonneTotaliConti);
    attesa.Step();
    Calcola_RicalcolaTotali(tabCategorie, colonneTotaliCategorie);
    attesa.Step();
    // After the totals: a group's difference comes from its own totals.
    CalcolaSerieDifferenzeFinali();
    attesa.Step();
    AggiungiColonneSaldiControllo(tabConti);
    AggiungiColonneSaldiControllo(tabCategorie);
    CreaViste();
    ColonneAggiornaProprieta(colonneBilancio);
    ColonneAggiornaProprieta(colonneProfittiPerdite);
    ColonneAggiornaProprieta(colonneNote);
}

bool CalcolaSeriePeriodi::CreaTabdati()
{
    // One source table is enough. The lookups, the column code and the totals all accept a null
    // result table.
    if (!journal || !contBase || (!contBase->tabConti && !contBase->tabCategorie))
        return false;
    // The document's tables are read without a lock: only their own thread may.
    if (QThread::currentThread() != contBase->GetCartella()->thread())
        return false;
    if (contBase->tabConti)
        creaTabella(tabConti, TAB_CONTI, tabContiSorgente, journal->accountRows);
    if (contBase->tabCategorie)
        creaTabella(tabCategorie, TAB_CATEGORIE, tabCategorieSorgente, journal->categoryRows);
    return true;
}

void CalcolaSeriePeriodi::creaTabella(
    KDTabDati*& tabella, int id, int idSorgente, const RigaList& righe)
{
    KivCartella* cartella = contBase->GetCartella();
    KDTabDati* sorgente = contBase->GetTabConto(idSorgente);
    // The table object is made on the first call and reused later, so its name stays in the
    // language current at that time.
    if (!tabella) {
        tabella = new KDTabDati(cartella, id);
        tabella->SetIdTabellaOrigine(idSorgente);
        tabella->SetOrdineVisualizzazione(id == TAB_CONTI ? 98 : 99);
        const ContaText nome(
            id == TAB_CONTI ? ContaText::PROSP_CONTI_NOMETAB : ContaText::PROSP_CATEGORIE_NOMETAB,
            -1);
        tabella->SetName(TipoNomeCampoCrea(nome, cartella->LangCurrent()));
    }
    // Keys, views and rows are taken over on every call, so a reused table follows the present
    // state of its source.
    tabella->NrCampoChiaveSet(sorgente->NrCampoChiaveGet());
    tabella->NrCampoChiaveSet2(sorgente->NrCampoChiaveGet2());
    // The replacement of the rows is enclosed in a begin and end notice, so that attached views do
    // not work on rows being deleted.
    tabella->NotifyViewBeginResetTable();
    tabella->SetVisteList(sorgente->GetVisteList());
    RigaList* lista = tabella->GetRigheMap(KDTabDati::ListaBase);
    lista->EveryDelete();
    lista->AddRighe(righe, false);
    tabella->NotifyViewEndResetTable();
}

void CalcolaSeriePeriodi::CalcolaSerieValori()
{
    WaitToolAccess attesa(qint64(serie.size()) * 2);
    for (auto& [numero, s] : serie) {
        // Only series of tipo 0 are filled from journal lines; GetListaNcdColonne applies the same
        // test.
        if (s.tipo != 0)
            continue;
        CalcolaSerieValori_AggiungiColonna(s);
        attesa.Step();
        CalcolaSerieValori_PassaMovimenti(s);
        attesa.Step();
    }
}

void CalcolaSeriePeriodi::CalcolaSerieValori_AggiungiColonna(ParametriCalcoloSerie& s)
{
    for (int tipo = primoTipoColonna; tipo <= ultimoTipoColonna; ++tipo)
        CalcolaSerieValori_AggiungiColonna(s, tipo);
}

void CalcolaSeriePeriodi::CalcolaSerieValori_AggiungiColonna(ParametriCalcoloSerie& s, int tipo)
{
    KivCartella* cartella = contBase->GetCartella();
    const CArrotonda arrotonda = cartella->GetDatiBase().GetArrotondaImporto();
    const bool divisaConto = s.tipoImporto == 1;
    const bool budget = s.origin == JT::ORIGINTYPE_BUDGET;
    TipoDefCampo importo(TVC_IMPORTO);
    importo.arrotonda = arrotonda;
    const TipoNomeCampoCrea nomi(testoColonna(tipo), cartella->LangCurrent());
    // The suffix keeps column names apart between series: series 3 with account currency and
    // budget amounts gets "CurrencyBudget_3", series 1 with neither gets "_1".
    const QString suffisso = QString(divisaConto ? "Currency" : "") + (budget ? "Budget" : "")
        + QLatin1Char('_') + QString::number(s.numero);
    // For the second series, type 1033 gives 25010 + 1033 - 1030 = 25013. The posting writes to
    // the same numbers through primaColonna and the OFF_ offsets.
    const int ncd = s.primaColonna + tipo - primoTipoColonna;
    TipoColonna colonna(nomi, ncd, importo, 280);
    colonna.SetNomeCampo(nomi.GetNomeCampo() + suffisso);
    colonna.SetNomeCampoXML(nomi.GetNomeCampoXML() + suffisso);
    colonna.SetAttribute(attributoTipoColonna, QString::number(tipo));
    colonna.SetIntestazione1((budget ? QStringLiteral("Budget ") : QString())
        + nomi.GetIntestazione() + QLatin1Char(' ')
        + (divisaConto ? QStringLiteral("Currency") : contBase->datiBaseConta.DivisaBase));
    colonna.SetIntestazione2(s.periodo.CreaString_Periodo());
    colonna.SetAttribute(attributoAbbrevPeriodo,
        s.periodo.periodoSpecificato ? s.periodo.AbbrevPeriodo_Get() : QString());
    colonna.SetDiSistema(true);
    colonna.SetDiSistemaProtetto(true);
    // Adds the same column to whichever tables exist. Only columns entered in the totals map are
    // summed over the groups later.
    const auto aggiungi = [&](KDTabDati* tabella, std::map<int, CArrotonda>& totali) {
        if (!tabella)
            return;
        tabella->AppendColonna(colonna);
        // Amounts in the accounts' own currencies do not add up.
        if (!divisaConto)
            totali[ncd] = arrotonda;
    };
    aggiungi(tabConti, colonneTotaliConti);
    aggiungi(tabCategorie, colonneTotaliCategorie);
}

bool CalcolaSeriePeriodi::segmentoAccettato(
    const ParametriCalcoloSerie& s, const QString& segmento) const
{
    // A line without a segment is accepted when the list holds the symbol for the empty one; any
    // other segment must be listed literally.
    if (segmento.isEmpty() && s.listaSegmenti.contains(TipoCampoConParti::EmptyAccountSymbol))
        return true;
    return s.listaSegmenti.contains(segmento);
}

// Filters the journal lines from the cheaper tests to the period and segment ones, then posts a
// surviving line to its account and, at each segment level in use, to the row of its segment. One
// line can thus change several rows with the same amount.
void CalcolaSeriePeriodi::CalcolaSerieValori_PassaMovimenti(ParametriCalcoloSerie& s)
{
    if (!journal)
        return;
    const RigaList& righe = journal->lines;
    const bool filtro = s.filtroRighe.tipoConfronto != StruRigheEstrai::nessunConfronto;
    // Zero levels when the journal was built without segments, which skips the inner loop; never
    // more than ten.
    const int livelliSegmento = journal->param.addSegmenti ? qMin(journal->maxSegmentLevel, 10) : 0;
    WaitToolAccess attesa(righe.count());
    for (int i = 0; i < righe.count(); ++i) {
        attesa.Step();
        const TipoRiga* riga = righe.at(i);
        if (riga->CampoDatiGetInt(JT::JOriginType) != s.origin
            || riga->CampoDatiGetString(JT::JOriginFile) != s.siglaFile)
            continue;
        if (filtro
            && !s.filtroRighe.CondizioneVera(riga->CampoDatiGetString(s.filtroRighe.campoChiave)))
            continue;
        QString importo;
        QString conto;
        // With another tipoImporto both texts stay empty, and the posting returns at once on the
        // empty amount.
        if (s.tipoImporto == 0 || s.tipoImporto == 1) {
            importo = riga->CampoDatiGetString(
                s.tipoImporto == 0 ? JT::JAmount : JT::JAmountAccountCurrency);
            conto = riga->CampoDatiGetString(JT::JAccount);
        }
        // The cast relies on the integers of GetTipoRegistra matching the enum: 0 none, 2 start of
        // period, 3 within the period. Change them together.
        const auto tipo
            = ContBase::TipoRegistra(GetTipoRegistra(riga->CampoDatiGetString(JT::JDate),
                JT::OperationType(riga->CampoDatiGetInt(JT::JOperationType)), s.periodo));
        if (tipo == ContBase::REGISTRA_NESSUNO)
            continue;
        // Segment columns are read as consecutive numbers: level 1 is JSegment1 itself, level 3 is
        // JSegment1 + 2. Level 0 means no segment filter.
        if (s.livelloSegmento > 0
            && !segmentoAccettato(
                s, riga->CampoDatiGetString(JT::JSegment1 - 1 + s.livelloSegmento)))
            continue;
        CalcolaSerieValori_PassaMovimenti_RegistraMov(s, conto, importo, tipo);
        for (int livello = 1; livello <= livelliSegmento; ++livello) {
            const QString segmento = riga->CampoDatiGetString(JT::JSegment1 - 1 + livello);
            if (!segmento.isEmpty()) {
                CalcolaSerieValori_PassaMovimenti_RegistraMov(
                    s, TipoCampoConParti::ConstructId(segmento, livello), importo, tipo);
                continue;
            }
            const QString vuoto = TipoCampoConParti::ConstructIdEmpty(livello);
            int r = -1;
            // The row for lines without a segment is optional. Looking it up first avoids the
            // account-not-found message that posting to a missing row would raise.
            if (TrovaTabConti(vuoto, r))
                CalcolaSerieValori_PassaMovimenti_RegistraMov(s, vuoto, importo, tipo);
        }
    }
}

// Adds one amount to the row of an account, category or segment. With an opening of 100 and period
// amounts of 50 and -30, the row ends with opening 100, debit 50, credit 30, movement 20 and
// balance 120.
void CalcolaSeriePeriodi::CalcolaSerieValori_PassaMovimenti_RegistraMov(ParametriCalcoloSerie& s,
    const QString& conto, const QString& importo, ContBase::TipoRegistra tipo)
{
    if (importo.isEmpty())
        return;
    int indice = -1;
    KDTabDati* tabella = TrovaTabConti(conto, indice);
    // An unknown id is reported if there is a message manager, an empty one is passed over
    // silently; either way nothing is posted and the run goes on.
    if (!tabella) {
        if (!conto.isEmpty() && ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(ContaMsg(ContaMsg::CONTONONTR, -1), conto, nullptr);
        return;
    }
    const CArrotonda arrotonda = contBase->GetCartella()->GetDatiBase().GetArrotondaImporto();
    RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    TipoRiga riga;
    // The cells are changed in the local row and reach the table only through RigaSet at the end.
    righe->RigaGet(indice, riga);
    const int n = s.primaColonna;
    // The balance takes the amount whether it belongs to the opening or to the period, so it
    // stands outside the branches.
    riga.CampoDatiSetNumber(n + OFF_SALDO, importo, arrotonda, tipoScriviAggiungi);
    if (tipo == ContBase::REGISTRA_PERIODO) {
        riga.CampoDatiSetNumber(n + OFF_MOVIMENTO, importo, arrotonda, tipoScriviAggiungi);
        // Credits are negative in the journal and are subtracted here, which makes the column
        // positive: -30 adds 30. A zero amount also comes this way and changes nothing.
        if (CStringNumero::ImportoGetSign(importo) > 0)
            riga.CampoDatiSetNumber(n + OFF_DARE, importo, arrotonda, tipoScriviAggiungi);
        else
            riga.CampoDatiSetNumber(n + OFF_AVERE, importo, arrotonda, tipoScriviSottrai);
    } else if (tipo == ContBase::REGISTRA_INIZIOPERIODO) {
        riga.CampoDatiSetNumber(n + OFF_APERTURA, importo, arrotonda, tipoScriviAggiungi);
    }
    righe->RigaSet(indice, riga);
}

int CalcolaSeriePeriodi::GetTipoRegistra(const QString& date,
    JournalTransactions::OperationType operation, const DatiSelezionaPeriodo& period)
{
    // Tested before the period, so an opening line dated inside it still counts as opening and not
    // as movement.
    if (operation == JournalTransactions::OPERATIONTYPE_OPENING)
        return 2;
    if (!period.periodoSpecificato || period.DataEntro_Periodo(date))
        return 3;
    return period.DataPrima_Periodo(date) ? 2 : 0;
}

// Redoes the group totals alone; the differences that Esegui derives from them are not
// recalculated.
void CalcolaSeriePeriodi::RicalcolaTotali()
{
    Calcola_RicalcolaTotali(tabConti, colonneTotaliConti);
    Calcola_RicalcolaTotali(tabCategorie, colonneTotaliCategorie);
}

void CalcolaSeriePeriodi::Calcola_RicalcolaTotali(
    KDTabDati* tabella, std::map<int, CArrotonda>& colonne)
{
    if (!tabella || !contBase)
        return;
    StruCalcolaLivelli calcolo(contBase->GetCartella()->GetDatiBase().GetArrotondaImporto());
    calcolo.ncdGruppo = ncdGruppo;
    calcolo.ncdGr = ncdGr;
    calcolo.ncdFlagGruppo = ncdFlag;
    // The columns differ per table and run, so they are registered anew on a local calculator each
    // time.
    for (const auto& [ncd, arrotonda] : colonne)
        calcolo.AddCampoTotale(ncd, arrotonda);
    calcolo.RicalcolaTotali(tabella);
}

QList<int> CalcolaSeriePeriodi::GetListaNcdColonne(
    int offset, JournalTransactions::OriginType origin) const
{
    QList<int> out;
    // The map is sorted by number, so the columns come out in the order the series were added:
    // OFF_SALDO over two matching series gives 25003 and 25013.
    for (const auto& [numero, s] : serie)
        if (s.tipo == 0 && s.tipoImporto == 0 && (origin == 0 || s.origin == origin))
            out.append(s.primaColonna + offset);
    return out;
}

int CalcolaSeriePeriodi::GetNcdInizioSerie(int numero, int offset) const
{
    const auto it = serie.find(numero);
    // Zero can stand for "not found" because series columns start at 25000.
    return it == serie.end() ? 0 : it->second.primaColonna + offset;
}

KDTabDati* CalcolaSeriePeriodi::TrovaTabConti(const QString& id, int& riga) const
{
    if (ContBase::TrovaConto(tabConti, id, riga))
        return tabConti;
    if (ContBase::TrovaConto(tabCategorie, id, riga))
        return tabCategorie;
    riga = -1;
    return nullptr;
}
