/*
 * Builds table 151 from the journal's current-year lines: what each account moved through the cash
 * accounts. Esegui makes the table, fetches the journal and adds one series, whose first column
 * number ties together the column setup, the booking of amounts and the views. Amounts gather in
 * righeLavoro, one row per account; the rows that received something are copied behind the two
 * group rows in righeOutput, which then replaces the table's rows before totals and views are
 * made. Rows and series pile up in members that no method empties, so each run needs a fresh
 * object.
 */
#include "kivapp/contbase/statements/cashflow.h"

#include "base/commands/strucalcolalivelli.h"
#include "base/document/kivcartella.h"
#include "base/services/appmsg.h"
#include "base/services/apptext.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/stileriga.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiponomecampocrea.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/contbase/texts/contamsg.h"
#include "kivapp/contbase/texts/contatext.h"
#include "kivapp/contbase/tipocontibase.h"

namespace {

using JT = JournalTransactions;

constexpr int ncdGroup = 1010;
constexpr int ncdAccount = 1011;
constexpr int ncdDescription = 1012;
constexpr int ncdGr = 1014;
constexpr int ncdLevel = 1019;
constexpr int accountsTable = 100;

// Offsets in a series' block of columns, in the order they are appended.
constexpr int offOpening = 0;
// In and out both hold positive figures for ordinary receipts and payments; the sign shows in the
// movement column alone.
constexpr int offIn = 1;
constexpr int offOut = 2;
constexpr int offClosing = 3;
constexpr int offMovement = 4;
constexpr int columnOrder[] = { offOpening, offIn, offOut, offMovement, offClosing };

} // namespace

CashFlow::CashFlow(ContBase* contBase)
    : contBase(contBase)
{
}

bool CashFlow::Esegui()
{
    if (!contBase || !CreaTabella())
        return false;
    WaitToolAccess attesa(AppMsg(AppMsg::RICALCOLOINCORSO, -1), 1);
    JournalTransactionsParam richiesta;
    richiesta.addTransactions = true;
    richiesta.addOpeningAmounts = true;
    richiesta.addBudget = true;
    richiesta.addAccountInfo = true;
    journal = contBase->GetJournalTransactions(richiesta, false);
    if (!journal)
        return false;
    // Accounts are matched by their full code, so "1000A" has to be listed beside "1000"; a code
    // that is not in the set, such as "1002", is treated as an ordinary account and lands in group
    // "2".
    contiCassa = { QStringLiteral("1000"), QStringLiteral("1000A"), QStringLiteral("1000B"),
        QStringLiteral("1001"), QStringLiteral("1003"), QStringLiteral("1004"),
        QStringLiteral("1004A"), QStringLiteral("1005"), QStringLiteral("1005A") };
    ParametriCalcoloSerie valori;
    valori.origin = JT::ORIGINTYPE_CURRENT;
    valori.siglaFile = QStringLiteral("C");
    AggiungiSerie(valori);

    // The order of the steps up to the end of the reset matters: bookings look up their account in
    // righeLavoro, so both account lists come before the values, and the value step appends the
    // columns that the field list taken afterwards must contain. No step returns early in between,
    // so the reset that begins here is closed.
    tabella->NotifyViewBeginResetTable();
    CreaRaggruppamentoConti();
    CreaListaConti(journal->accountRows);
    CreaListaConti(journal->categoryRows);
    CalcolaSerieValori();
    CopiaContiCashFlow();
    // The accounts table's views go; its field list, with the series'
    // columns, stays.
    ColonneVisteContainer senzaViste;
    senzaViste.AppendColonne(tabella->GetVisteList().GetListaCampi());
    tabella->SetVisteList(senzaViste);
    RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    righe->EveryDelete();
    righe->AddRighe(righeOutput, false);
    // The totals are calculated on the table itself, so they have to follow the exchange of its
    // rows.
    CalcolaTotali();
    CreaVisteBase();
    tabella->NotifyViewEndResetTable();
    return true;
}

bool CashFlow::CreaTabella()
{
    KivCartella* cartella = contBase->GetCartella();
    if (!cartella || !contBase->tabConti)
        return false;
    tabella = cartella->CreateTabDatiCopiaVuota(TABLE_ID, accountsTable);
    if (!tabella)
        return false;
    tabella->SetIdTabellaOrigine(accountsTable);
    tabella->SetOrdineVisualizzazione(98);
    tabella->SetName(
        TipoNomeCampoCrea(ContaText(ContaText::CONTIPERIODO_NOMETAB, -1), cartella->LangCurrent()));
    return true;
}

// Numbers the series from 1 and gives it a block of ten column numbers, whatever the caller had
// put in these two fields. The first series gets 25000, so its opening is 25000, in 25001, out
// 25002, closing 25003 and movement 25004; a second one would start at 25010. The number returned
// is the key in the map.
int CashFlow::AggiungiSerie(ParametriCalcoloSerie nuova)
{
    nuova.primaColonna = prossimaColonna;
    prossimaColonna += 10;
    nuova.numero = serie.size() + 1;
    serie.insert(nuova.numero, nuova);
    return nuova.numero;
}

void CashFlow::CreaRaggruppamentoConti()
{
    // The codes set here in column 1010 are the ones CreaListaConti writes in column 1014 of the
    // account rows; that match is what lets the totals find the group of an account.
    const auto gruppo = [this](const QString& codice, const QString& descrizione) {
        TipoRiga riga;
        riga.stileNr = StileRiga::BitBold;
        riga.CampoDatiSet(ncdGroup, codice);
        riga.CampoDatiSet(ncdDescription, descrizione);
        righeOutput.AddRiga(riga, true);
    };
    gruppo(gruppoCassa, QStringLiteral("Cash accounts"));
    gruppo(gruppoAltri, QStringLiteral("Cash flow total changes"));
}

// Adds a working row for each normal account with its code, description and group but no amounts;
// rows of another kind, such as headings or totals, are left out. An account without a row here
// cannot be booked later.
void CashFlow::CreaListaConti(const RigaList& lista)
{
    for (int i = 0; i < lista.count(); ++i) {
        const TipoRiga* riga = lista.at(i);
        const QString conto = riga->CampoDatiGetString(ncdAccount);
        if (TipoContiBase::GetTipoConto(conto) != TipoContiBase::CONTO_NORMALE)
            continue;
        TipoRiga nuova;
        nuova.CampoDatiSet(ncdAccount, conto);
        nuova.CampoDatiSet(ncdDescription, riga->CampoDatiGetString(ncdDescription));
        nuova.CampoDatiSet(ncdGr, contiCassa.contains(conto) ? gruppoCassa : gruppoAltri);
        righeLavoro.AddRiga(nuova, true);
    }
}

void CashFlow::CalcolaSerieValori()
{
    // Two steps for each series: one for its columns and one for its pass over the journal.
    WaitToolAccess attesa(qint64(serie.size()) * 2);
    for (const ParametriCalcoloSerie& s : serie) {
        if (s.tipo != 0)
            continue;
        CalcolaSerieValori_AggiungiColonna(s);
        attesa.Step();
        CalcolaSerieValori_PassaMovimenti(s);
        attesa.Step();
    }
}

void CashFlow::CalcolaSerieValori_AggiungiColonna(const ParametriCalcoloSerie& s)
{
    KivCartella* cartella = contBase->GetCartella();
    const CArrotonda arrotonda = cartella->GetDatiBase().GetArrotondaImporto();
    TipoDefCampo importo(TVC_IMPORTO);
    importo.arrotonda = arrotonda;
    const auto testo = [](int offset) -> TextDef {
        switch (offset) {
        case offOpening:
            return ContaText(ContaText::CD_CONTI_IMP_APER, -1);
        case offIn:
            return ContaText(ContaText::CASHFLOW_COLUMN_IN, -1);
        case offOut:
            return ContaText(ContaText::CASHFLOW_COLUMN_OUT, -1);
        case offClosing:
            return ContaText(ContaText::CD_CONTI_IMP_PERIODO_FINESALDO, -1);
        default:
            return ContaText(ContaText::CD_CONTI_IMP_PERIODO_FINEMOV, -1);
        }
    };
    // Columns are appended in display order, movement before closing, although closing has the
    // lower number. Each one is also entered in colonneTotali with its rounding, which is where
    // CalcolaTotali learns what to add up.
    for (const int offset : columnOrder) {
        const int ncd = s.primaColonna + offset;
        tabella->AppendColonna(TipoColonna(
            TipoNomeCampoCrea(testo(offset), cartella->LangCurrent()), ncd, importo, 280));
        colonneTotali.insert(ncd, arrotonda);
    }
}

// Goes through the whole journal once for a series and books each matching line on the line's own
// account. A line counts when that account is a cash account, or when its contra account is one
// and the line is not an opening. With cash on both sides the first case applies, so the line is
// booked once, as a cash line.
void CashFlow::CalcolaSerieValori_PassaMovimenti(const ParametriCalcoloSerie& s)
{
    RigaList& righe = journal->lines;
    WaitToolAccess attesa(righe.count());
    for (int i = 0; i < righe.count(); ++i) {
        attesa.Step();
        // This is a copy of the line, so the account noted in column 2081 reaches the journal only
        // through RigaSet.
        TipoRiga riga = *righe.at(i);
        if (riga.CampoDatiGetInt(JT::JOriginType) != s.origin
            || riga.CampoDatiGetString(JT::JOriginFile) != s.siglaFile)
            continue;
        const ContBase::TipoRegistra tipo
            = riga.CampoDatiGetInt(JT::JOperationType) == JT::OPERATIONTYPE_OPENING
            ? ContBase::REGISTRA_INIZIOPERIODO
            : ContBase::REGISTRA_PERIODO;
        if (s.tipoImporto != 0)
            continue;
        const QString importo = riga.CampoDatiGetString(JT::JAmount);
        const QString conto = riga.CampoDatiGetString(JT::JAccount);
        const QString contropartita = riga.CampoDatiGetString(JT::JContraAccount);
        if (contiCassa.contains(conto)) {
            riga.CampoDatiSet(2081, conto);
            righe.RigaSet(i, riga);
            CalcolaSerieValori_PassaMovimenti_RegistraMov(
                s.primaColonna, true, false, conto, importo, tipo);
        } else if (tipo == ContBase::REGISTRA_PERIODO && contiCassa.contains(contropartita)) {
            riga.CampoDatiSet(2081, conto);
            righe.RigaSet(i, riga);
            // The sign is turned so that the amount is seen from the cash side: -100 on an income
            // account against cash becomes +100, money in, and +40 on an expense account becomes
            // -40, money out.
            CalcolaSerieValori_PassaMovimenti_RegistraMov(s.primaColonna, false, false, conto,
                (CDecimal() - CDecimal(importo)).GetAsQString(), tipo);
        }
    }
}

// Adds one amount to the account's working row in the series that starts at column n. An opening
// of 500, a receipt of 200 and a payment of -50 on a cash account give opening 500, in 200, out
// 50, movement 150 and closing 650. Accounts that are not cash get no opening or closing.
void CashFlow::CalcolaSerieValori_PassaMovimenti_RegistraMov(int n, bool cassa, bool inverti,
    const QString& conto, const QString& importo, ContBase::TipoRegistra tipo)
{
    int indice = -1;
    // An account missing from the working rows is reported when a message manager exists; its
    // amount is left out either way.
    if (!righeLavoro.GetNrRiga(ncdAccount, conto, indice)) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(ContaMsg(ContaMsg::CONTONONTR, -1), conto, nullptr);
        return;
    }
    const CArrotonda arrotonda = contBase->GetCartella()->GetDatiBase().GetArrotondaImporto();
    TipoRiga riga = *righeLavoro.at(indice);
    if (cassa) {
        riga.CampoDatiSetNumber(n + offClosing, importo, arrotonda, tipoScriviAggiungi);
        if (tipo == ContBase::REGISTRA_INIZIOPERIODO)
            riga.CampoDatiSetNumber(n + offOpening, importo, arrotonda, tipoScriviAggiungi);
    }
    // An empty amount stops here, since the comparison below would otherwise send it to the out
    // column.
    if (tipo == ContBase::REGISTRA_PERIODO && !importo.isEmpty()) {
        riga.CampoDatiSetNumber(n + offMovement, importo, arrotonda, tipoScriviAggiungi);
        CDecimal valore(importo);
        if (inverti)
            valore = CDecimal() - valore;
        // The sign of the amount picks the column. A payment of -50 is subtracted from the out
        // column, which therefore grows by 50.
        if (CDecimal(importo) > CDecimal())
            riga.CampoDatiSetNumber(
                n + offIn, valore.GetAsQString(), arrotonda, tipoScriviAggiungi);
        else
            riga.CampoDatiSetNumber(
                n + offOut, valore.GetAsQString(), arrotonda, tipoScriviSottrai);
    }
    righeLavoro.RigaSet(indice, riga);
}

// Keeps the accounts with something in opening, in or out. Movement and closing need no test of
// their own, because a booking that fills them also writes one of those three.
void CashFlow::CopiaContiCashFlow()
{
    const int n = serie.isEmpty() ? 0 : serie.first().primaColonna;
    for (int i = 0; i < righeLavoro.count(); ++i) {
        const TipoRiga* riga = righeLavoro.at(i);
        if (TipoContiBase::GetTipoConto(riga->CampoDatiGetString(ncdAccount))
                == TipoContiBase::CONTO_NORMALE
            && riga->IsCampoDatiUsed(n + offOpening, n + offIn, n + offOut))
            righeOutput.AddRiga(*riga, true);
    }
}

void CashFlow::CalcolaTotali()
{
    StruCalcolaLivelli calcolo(contBase->GetCartella()->GetDatiBase().GetArrotondaImporto());
    calcolo.ncdGruppo = ncdGroup;
    // Column 1014 of a row names the group, by its code in column 1010, that the row is added to.
    calcolo.ncdGr = ncdGr;
    calcolo.ncdFlagGruppo = ncdLevel;
    calcolo.riordinaRighe = true;
    for (auto it = colonneTotali.cbegin(); it != colonneTotali.cend(); ++it)
        calcolo.AddCampoTotale(it.key(), it.value());
    calcolo.RicalcolaTotali(tabella);
}

void CashFlow::CreaVisteBase()
{
    const LangModule* lingua = contBase->GetCartella()->LangCurrent();
    ColonneVisteContainer& viste = tabella->GetVisteList();
    ColonnaList campi = viste.GetListaCampi();
    // All fields are hidden first, so that a view shows just the account fields and the series
    // columns switched on below. The three views share this column list and differ in number and
    // name.
    campi.SetAllHidden(true);
    for (const int ncd : { ncdAccount, ncdGroup, ncdDescription, ncdGr })
        campi.SetColonnaVisibile(ncd, true);
    for (const ParametriCalcoloSerie& s : serie)
        for (const int offset : columnOrder)
            campi.SetColonnaVisibile(s.primaColonna + offset, true);
    const auto vista = [&](int nr, const TextDef& nome) {
        ColonnaList v = campi;
        v.SetNrVista(nr);
        v.SetNomeVista(TipoNomeCampoCrea(nome, lingua), true);
        viste.SetVista(v);
    };
    vista(2, AppText(AppText::NOMEVISTACOMPLETA, -1));
    vista(202, ContaText(ContaText::CONTI_VISTA_SALDI, -1));
    vista(201, ContaText(ContaText::CONTI_VISTA_TOTALI, -1));
    tabella->NotifyViewResetTable();
}
