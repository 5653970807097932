// Result tables: their views, the report columns resolved against them, the
// control columns of a journal built with control balances, and publication
// into the document.
#include "kivapp/contbase/periodseries/calcolaserieperiodi.h"

#include "base/document/kivcartella.h"
#include "base/services/apptext.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocampoconparti.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiponomecampocrea.h"
#include "kivapp/contbase/texts/contatext.h"
#include "system/cperiod.h"
#include "system/cstringnumero.h"
#include "system/langmodule.h"

#include <QCoreApplication>

namespace {

using JT = JournalTransactions;

constexpr int attributoTipoColonna = 210;
// Columns placed at the front of the three ordinary views, in this order, before those of the
// series. Control views use the shorter list below.
const int colonneFisse[] = { 4, 1010, 1011, 1012, 1013, 1014, 1050 };
const int colonneFisseControllo[] = { 4, 1010, 1011, 1012 };
// Eight blocks of five columns, as listed in blocchiControllo. CreaVistaControllo relies on this
// product, so a new block means changing this number and the split into views too.
constexpr int colonnePerAnno = 40;

// Describes one group of five control columns: its distance from the year's columnBase and the
// text that heads it.
struct BloccoControllo
{
    int blocco;
    ContaText::TextId testo;
};

// The offsets advance by five because every block holds the five amounts of intestazioniTipo. The
// last block covers 35 to 39 and so fills the 40 columns of a year exactly.
const BloccoControllo blocchiControllo[] = {
    { 0, ContaText::CD_CONTI_JOURNALCALC_CONTROLLOSALDI },
    { 5, ContaText::CD_CONTI_JOURNALCALC_CONTROLLOSALDI_CURRENCY },
    { 10, ContaText::CD_CONTI_JOURNALCALC_CONTROLLOSALDI_DIFF_APERTURA },
    { 15, ContaText::CD_CONTI_JOURNALCALC_CONTROLLOSALDI_DIFF_APERTURA_CURRENCY },
    { 20, ContaText::CD_CONTI_JOURNALCALC_CONTROLLOSALDI_DIFF_BALANCE },
    { 25, ContaText::CD_CONTI_JOURNALCALC_CONTROLLOSALDI_DIFF_BALANCE_CURRENCY },
    { 30, ContaText::CD_CONTI_JOURNALCALC_CONTROLLOSALDI_DIFF_ANNOSEGUENTE },
    { 35, ContaText::CD_CONTI_JOURNALCALC_CONTROLLOSALDI_DIFF_ANNOSEGUENTE_CURRENCY },
};

// Indexed by tipo, which is also the position of the column inside its block, so the order here
// must follow the order of the amounts.
const char* const intestazioniTipo[]
    = { "Opening", "Period Debit", "Period Credit", "Balance", "Movement" };

// One name for each pair of blocks, meaning ten columns. The trailing space separates the name
// from the year key appended in CreaVistaControllo.
const char* const nomiVisteControllo[] = { "JBalances ", "Opening Difference Check ",
    "Balance Difference Check ", "Next Year Difference Check " };

QList<ColonnaReport> colonneIniziali(const int* ncd, int quante)
{
    QList<ColonnaReport> out;
    for (int i = 0; i < quante; ++i)
        out.append(ColonnaReport(ncd[i], true));
    return out;
}

// An empty date stays empty and is not handed to the conversion.
QString dataVisualizzata(const QString& data)
{
    return data.isEmpty() ? QString()
                          : CStringNumero::ConvSNumToIntDate_YearThousand(data, QString());
}

} // namespace

// Copies a result table into the document table with the given id, creating that table if the
// document does not have it yet. Returns the document's table, or null when something is missing
// or the document refuses the new one. The result table keeps its own rows and views.
KDTabDati* CalcolaSeriePeriodi::pubblica(KDTabDati* risultato, int id, int idSorgente)
{
    if (!journal || !risultato || !contBase)
        return nullptr;
    KivCartella* cartella = contBase->GetCartella();
    KDTabDati* tabella = cartella->GetTabDati(id);
    if (!tabella) {
        // Name, sort order and key columns are set only on creation; a table already in the
        // document keeps its own and just gets new views and rows.
        tabella = new KDTabDati(cartella, id);
        tabella->SetIdTabellaOrigine(idSorgente);
        tabella->SetOrdineVisualizzazione(risultato->GetOrdineVisualizzazione());
        tabella->SetName(
            TipoNomeCampoCrea(ContaText(id == TAB_CONTI ? ContaText::PROSP_CONTI_NOMETAB
                                                        : ContaText::PROSP_CATEGORIE_NOMETAB,
                                  -1),
                cartella->LangCurrent()));
        tabella->NrCampoChiaveSet(risultato->NrCampoChiaveGet());
        tabella->NrCampoChiaveSet2(risultato->NrCampoChiaveGet2());
        // When the document refuses the table, it is still owned here and must be deleted. Once
        // accepted it belongs to the document.
        if (!cartella->AddKivDataUnit(tabella)) {
            delete tabella;
            return nullptr;
        }
    }
    // The begin and end notifications enclose the whole exchange, so that attached views do not
    // work on a table whose columns and rows do not match yet.
    tabella->NotifyViewBeginResetTable();
    tabella->SetVisteList(risultato->GetVisteList());
    RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    // The old rows have to go first; otherwise a second calculation would add its rows below those
    // of the first.
    righe->EveryDelete();
    righe->AddRighe(*risultato->GetRigheMap(KDTabDati::ListaBase), false);
    tabella->NotifyViewEndResetTable();
    return tabella;
}

KDTabDati* CalcolaSeriePeriodi::CreateDataUnitFromTabContiCalcolaSerie()
{
    return pubblica(tabConti, TAB_CONTI, 100);
}

KDTabDati* CalcolaSeriePeriodi::CreateDataUnitFromTabCatCalcolaSerie()
{
    return pubblica(tabCategorie, TAB_CATEGORIE, 101);
}

// Rebuilds the views of both result tables from the current series. Budget views are added only if
// at least one series has the budget origin.
void CalcolaSeriePeriodi::CreaViste()
{
    bool conBudget = false;
    for (const auto& [numero, s] : serie)
        conBudget = conBudget || s.origin == JT::ORIGINTYPE_BUDGET;
    for (KDTabDati* tabella : { tabConti, tabCategorie }) {
        if (!tabella)
            continue;
        // The field list is copied before it is cleared, because the copy is then the only source
        // of column definitions for the new views.
        ColonnaList base = tabella->GetVisteList().GetListaCampi();
        tabella->GetVisteList().ClearColonneEViste();
        CreaVisteBase(tabella, base, JT::ORIGINTYPE_CURRENT);
        if (conBudget)
            CreaVisteBase(tabella, base, JT::ORIGINTYPE_BUDGET);
    }
}

// Collects the series of one origin into three column lists (complete, balances and movements) and
// turns them into views. The lists name columns by series and offset; the real column numbers are
// worked out in costruisci.
void CalcolaSeriePeriodi::CreaVisteBase(
    KDTabDati* tabella, ColonnaList& base, JournalTransactions::OriginType origin)
{
    if (!tabella || !journal || !contBase)
        return;
    const int quanteFisse = int(sizeof(colonneFisse) / sizeof(colonneFisse[0]));
    QList<ColonnaReport> completa = colonneIniziali(colonneFisse, quanteFisse);
    QList<ColonnaReport> saldi = completa;
    QList<ColonnaReport> totali = completa;
    // Just the first series with a tipoImporto other than 1 shows its opening column. With three
    // series of tipoImporto 0, 0 and 1, the openings are visible, hidden, hidden and the balances
    // visible, visible, hidden.
    bool prima = true;
    for (const auto& [numero, s] : serie) {
        if (s.origin != origin)
            continue;
        bool visibile = false;
        if (s.tipoImporto == 1) {
            saldi.append(ColonnaReport(numero, OFF_APERTURA, false));
            completa.append(ColonnaReport(numero, OFF_APERTURA, false));
        } else {
            saldi.append(ColonnaReport(numero, OFF_APERTURA, prima));
            completa.append(ColonnaReport(numero, OFF_APERTURA, prima));
            prima = false;
            visibile = true;
        }
        saldi.append(ColonnaReport(numero, OFF_SALDO, visibile));
        totali.append(ColonnaReport(numero, OFF_MOVIMENTO, visibile));
        // The balance comes before offsets 1, 2 and 4, followed by the row percentages 5 to 7.
        // Offsets whose column was not created are dropped later by ColonneRiordina.
        for (int off : { 3, 1, 2, 4, 5, 6, 7 })
            completa.append(ColonnaReport(numero, off, visibile));
    }
    const LangModule* lingua = contBase->GetCartella()->LangCurrent();
    // The order inside matters: ColonneAggiornaProprieta computes the ncd of the series columns,
    // and ColonneRiordina finds columns by that ncd.
    const auto costruisci = [&](int nr, const TextDef& nome, QList<ColonnaReport>& lista) {
        ColonnaList vista;
        vista.SetNrVista(nr);
        vista.SetNomeVista(TipoNomeCampoCrea(nome, lingua), true);
        ColonneAggiornaProprieta(lista);
        ColonneRiordina(base, vista, lista);
        tabella->GetVisteList().SetVista(vista);
    };
    const bool budget = origin == JT::ORIGINTYPE_BUDGET;
    // The complete view is built for the current origin alone. The other two have separate numbers
    // for budget (204 and 203 against 202 and 201), so both sets can exist in one table.
    if (origin == JT::ORIGINTYPE_CURRENT)
        costruisci(2, AppText(AppText::NOMEVISTACOMPLETA, -1), completa);
    costruisci(budget ? 204 : 202,
        ContaText(budget ? ContaText::CONTI_VISTA_BUDGET_SALDI : ContaText::CONTI_VISTA_SALDI, -1),
        saldi);
    costruisci(budget ? 203 : 201,
        ContaText(
            budget ? ContaText::CONTI_VISTA_BUDGET_TOTALI : ContaText::CONTI_VISTA_TOTALI, -1),
        totali);
    if (journal->param.checkBalances)
        CreaVistaControllo(tabella, base);
    // Gives every view and the field list the columns they lack, hidden.
    tabella->VisteNotifyDatiCampoChange(base);
    tabella->NotifyViewResetTable();
}

// Resolves columns given as series plus offset: sets their column number, the segment texts and
// the period heading. Columns without a series, such as the fixed ones, and those of an unknown
// series are left as they are.
void CalcolaSeriePeriodi::ColonneAggiornaProprieta(QList<ColonnaReport>& colonne)
{
    const LangModule* lingua
        = contBase && contBase->GetCartella() ? contBase->GetCartella()->LangCurrent() : nullptr;
    for (ColonnaReport& c : colonne) {
        if (c.idSerie < 0)
            continue;
        const auto it = serie.find(c.idSerie);
        if (it == serie.end())
            continue;
        const ParametriCalcoloSerie& s = it->second;
        // With primaColonna 5000 and offset 3 the column number becomes 5003.
        c.ncd = s.primaColonna + c.ncdIncrPeriodo;
        // Segment texts are set only when the series is not split by period. One segment shows its
        // own code and description, with a symbol in place of an empty code; several segments
        // together are called "Total".
        if (!s.listaSegmenti.isEmpty() && s.periodo.intFrequency <= 0) {
            if (s.listaSegmenti.size() == 1) {
                const QString& voce = s.listaSegmenti.first();
                c.idSegmento
                    = voce.isEmpty() ? QString(TipoCampoConParti::EmptyAccountSymbol) : voce;
                c.descrizioneSegmento = s.descrizioneSegmento;
                c.intestazioneSegmento = s.intestazioneSegmento;
            } else {
                // Without a document language the application's own translator is used, with the
                // same context and source text.
                const QString totale = lingua
                    ? lingua->translate("CalcolaSeriePeriodi", "Total", nullptr)
                    : QCoreApplication::translate("CalcolaSeriePeriodi", "Total", nullptr, -1);
                c.idSegmento = totale;
                c.descrizioneSegmento = totale;
            }
        }
        if (!c.visualizzaTestoPeriodo) {
            c.intestazionePeriodo.clear();
            continue;
        }
        const int o = c.ncdIncrPeriodo;
        const QString inizio = s.periodo.csPeriodo_DataInizio;
        const QString fine = s.periodo.csPeriodo_DataFine;
        const bool nomeDisponibile = contBase && contBase->GetCartella();
        // The first matching case wins. A difference series shows its whole period, an opening
        // column the start date, a balance the end date, and a movement the whole period. The
        // opening test stands before the GR_BALANCE test because an opening column in a balance
        // report would otherwise show the end date.
        if (s.tipo == 1)
            c.intestazionePeriodo = CPeriod(inizio, fine).CreaString_PeriodoEsatto(true, lingua);
        else if (s.tipo == 0 && o == OFF_APERTURA)
            c.intestazionePeriodo = dataVisualizzata(inizio);
        else if (c.grColonna == QLatin1String(ColonnaReport::GR_BALANCE)
            || (s.tipo == 0 && o == OFF_SALDO))
            c.intestazionePeriodo = dataVisualizzata(fine);
        else if ((c.grColonna == QLatin1String(ColonnaReport::GR_PL)
                     || (s.tipo == 0 && (o == 1 || o == 2 || o == 4)))
            && nomeDisponibile)
            c.intestazionePeriodo = CPeriod(inizio, fine).CreaString_PeriodoEsatto(true, lingua);
    }
}

// Fills vista with copies of the definitions in base, in the order of colonne, with their
// visibility and second heading adjusted. It also hides everything in the caller's base, so the
// columns that a view lacks can later be added to it as hidden.
void CalcolaSeriePeriodi::ColonneRiordina(
    ColonnaList& base, ColonnaList& vista, QList<ColonnaReport> colonne)
{
    base.SetAllHidden(true);
    int visibili = 0;
    for (const ColonnaReport& c : colonne) {
        // A list may name columns that this table does not have, such as row percentages that were
        // not calculated; they are passed over.
        if (!base.NcdExist(c.ncd))
            continue;
        TipoColonna colonna = base.GetColonnaByNcd(c.ncd);
        colonna.SetVisible(c.visibile);
        // The first text that is not empty becomes the second heading: the segment description,
        // then its code, then the period. If all three are empty, the heading from base stays.
        for (const QString* testo :
            { &c.descrizioneSegmento, &c.idSegmento, &c.intestazionePeriodo }) {
            if (!testo->isEmpty()) {
                colonna.SetIntestazione2(*testo);
                break;
            }
        }
        vista.append(colonna);
        if (c.visibile)
            ++visibili;
    }
    // Hidden columns do not count: nine visible ones switch the view to landscape printing, eight
    // do not.
    if (visibili > 8)
        vista.SetStampaOrizzontale(true);
}

// Appends the control columns for every year of the journal, eight blocks of five, provided that
// the journal was built with control balances.
void CalcolaSeriePeriodi::AggiungiColonneSaldiControllo(KDTabDati* tabella)
{
    if (!tabella || !journal || !journal->param.checkBalances)
        return;
    for (auto it = journal->yearInfo.begin(); it != journal->yearInfo.end(); ++it)
        for (const BloccoControllo& b : blocchiControllo)
            AggiungiColonneSaldiControllo_AggiungiSerie(tabella, &it.value(), b.blocco);
}

void CalcolaSeriePeriodi::AggiungiColonneSaldiControllo_AggiungiSerie(
    KDTabDati* tabella, JTransactionsSingleYearInfo* file, int blocco)
{
    for (int tipo = 0; tipo < 5; ++tipo)
        AggiungiColonneSaldiControllo_AggiungiColonna(tabella, file, blocco, tipo);
}

// Appends one control column, numbered columnBase + blocco + tipo. With columnBase 1000, blocco 15
// and tipo 2 the number is 1017.
void CalcolaSeriePeriodi::AggiungiColonneSaldiControllo_AggiungiColonna(
    KDTabDati* tabella, JTransactionsSingleYearInfo* file, int blocco, int tipo)
{
    if (!tabella || !file || !contBase)
        return;
    KivCartella* cartella = contBase->GetCartella();
    const int n = file->columnBase + blocco + tipo;
    // Stays null if blocco is not in the table above; the column is then still created, with an
    // empty first heading.
    const BloccoControllo* voce = nullptr;
    for (const BloccoControllo& b : blocchiControllo)
        if (b.blocco == blocco)
            voce = &b;
    TipoDefCampo importo(TVC_IMPORTO);
    importo.arrotonda = cartella->GetDatiBase().GetArrotondaImporto();
    TipoColonna colonna = voce
        ? TipoColonna(
            TipoNomeCampoCrea(ContaText(voce->testo, -1), cartella->LangCurrent()), n, importo, 280)
        : TipoColonna(QString(), n, importo, 280);
    // The five columns of a block share one text, and so do the same blocks of other years. The
    // column number at the end keeps their names distinct.
    const QString suffisso = QLatin1Char('_') + QString::number(n);
    const QString intestazione = voce
        ? TipoNomeCampoCrea(ContaText(voce->testo, -1), cartella->LangCurrent()).GetIntestazione()
        : QString();
    colonna.SetNomeCampo(colonna.GetNomeCampo() + suffisso);
    colonna.SetNomeCampoXML(colonna.GetNomeCampoXML() + suffisso);
    // The attribute holds the offset of the block, so the five columns of a block share the same
    // value.
    colonna.SetAttribute(attributoTipoColonna, CStringNumero::ConvFromInt(blocco));
    colonna.SetIntestazione1(intestazione);
    colonna.SetIntestazione2(
        tipo >= 0 && tipo < 5 ? QLatin1String(intestazioniTipo[tipo]) : QString());
    colonna.SetDiSistema(true);
    colonna.SetDiSistemaProtetto(true);
    tabella->AppendColonna(colonna);
}

// Builds four control views per year, each covering two blocks of ten columns in all. The lists
// are not emptied between years, so they grow as the loop goes back from the last entry to the
// first. With two years, the later one's views hold 10 amount columns and the earlier one's hold
// 20, the later year first.
void CalcolaSeriePeriodi::CreaVistaControllo(KDTabDati* tabella, ColonnaList& base)
{
    if (!tabella || !journal)
        return;
    QList<ColonnaReport> liste[4];
    for (QList<ColonnaReport>& l : liste)
        l = colonneIniziali(colonneFisseControllo, 4);
    const auto& anni = journal->yearInfo;
    for (auto it = anni.end(); it != anni.begin();) {
        --it;
        const int b = it.value().columnBase;
        // Dividing by ten assigns the columns to the views: offsets 0 to 9 go to the first, and
        // offset 37 goes to the fourth.
        for (int i = 0; i < colonnePerAnno; ++i)
            liste[i / 10].append(ColonnaReport(b + i, true));
        for (int v = 0; v < 4; ++v) {
            ColonnaList vista;
            // The four views of a year are numbered from its columnBase, which keeps the years
            // apart.
            vista.SetNrVista(b + v);
            vista.SetNomeVista(QLatin1String(nomiVisteControllo[v]) + it.key(), false);
            ColonneRiordina(base, vista, liste[v]);
            tabella->GetVisteList().SetVista(vista);
        }
    }
}
