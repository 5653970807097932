/*
 * Creates and looks after the layout table, in which each row can define a group by a code in
 * column 1010 and name in column 1014 the group it belongs to. tabProsp points to that table and
 * is set either when a new document is created or when a read one is verified; conversion, checks
 * and completion lists rely on it. An edit that touches the codes or whole rows runs
 * VerificaStrutturaGruppi, which reports findings as messages and leaves the table unchanged.
 * Renaming a code goes through a separate path that also takes the column of references.
 */
#include "kivapp/contbase/statements/contprosp1.h"

#include "base/commands/rinomina_parametri.h"
#include "base/commands/smartfillbase.h"
#include "base/document/kivcartella.h"
#include "base/services/appmsg.h"
#include "base/services/apptext.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/appextention.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/smartfillattribute.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiponomecampocrea.h"
#include "base/tables/tiporiga.h"
#include "base/values/contcampo.h"
#include "base/values/kivpairmodel.h"
#include "base/values/listacontcampo.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/report/parametrireportsezionidoppia.h"
#include "kivapp/contbase/texts/contatext.h"

#include <QVector>

#include <map>
#include <vector>

namespace {

constexpr int ncdSezione = 4;
constexpr int ncdGruppo = 1010;
constexpr int ncdConto = 1011;
constexpr int ncdDescrizione = 1012;
constexpr int ncdGr = 1014;
constexpr int ncdSoloTotali = 1018;
constexpr int ncdTieni = 1019;
constexpr int ncdConMovimento = 1020;
constexpr int ncdDisattiva = 1021;
constexpr int allineamentoCentro = 2;
constexpr int livelloMassimo = 99;

// The edit, completion and rename handlers test this first, so that positions in the document's
// other tables are left alone.
bool tabellaLayout(const TabDatiPosition& posizione)
{
    return posizione.nrTabella == ContProsp1::ID_TABELLA;
}

} // namespace

ContProsp1::ContProsp1(KivCartella* cartella, const OpzioniCreaCartella& opzioni)
    : KivAction(cartella, opzioni)
{
    if (cartella)
        cartella->SetTabellaIniziale(ID_TABELLA);
}

ColonnaList ContProsp1::CreateCampiProsp()
{
    const DatiBaseCartella& datiBase = GetCartella()->GetDatiBase();
    const LangModule* lingua = GetCartella()->LangCurrent();
    ColonnaList lista(TipoNomeCampoCrea(ContaText(ContaText::PROSP_NOMETAB, -1), lingua));
    lista.SetNrVista(1);
    AppExtention::CreateCampiBase(lista, datiBase, 0);
    lista.SetColonnaVisibile(ncdSezione, true);

    TipoDefCampo testo(TVC_TESTO);
    // Both code columns, 1010 and 1014, use this definition. The structure check compares codes
    // case-sensitively, so a group and the references to it must be written alike.
    TipoDefCampo maiuscolo(TVC_TESTO);
    maiuscolo.maiuscolo = true;
    const TipoDefCampo bool_(TVC_BOOL);
    const auto aggiungi = [&](ContaText::TextId id, int ncd, const TipoDefCampo& def, int larghezza,
                              bool visibile, int allineamento) {
        TipoColonna colonna(TipoNomeCampoCrea(ContaText(id, -1), lingua), ncd, def, larghezza);
        colonna.SetDiSistema(true);
        colonna.SetVisible(visibile);
        // An alignment of 0 keeps the column's own default.
        if (allineamento)
            colonna.SetAllineamento(allineamento);
        lista.append(colonna);
    };
    aggiungi(ContaText::CD_CONTI_ID_GRUPPO, ncdGruppo, maiuscolo, 150, true, 0);
    aggiungi(ContaText::CD_CONTI_ID_CONTO, ncdConto, testo, 150, false, 0);
    aggiungi(ContaText::CD_CONTI_DES, ncdDescrizione, testo, 600, true, 0);
    aggiungi(ContaText::CD_CONTI_RAGR_GR0, ncdGr, maiuscolo, 100, true, allineamentoCentro);
    aggiungi(ContaText::CD_CONTI_RAGR_SOLOTOT, ncdSoloTotali, bool_, 200, true, allineamentoCentro);
    aggiungi(ContaText::CD_CONTI_RAGR_TIENIRIGA, ncdTieni, bool_, 200, true, allineamentoCentro);
    aggiungi(ContaText::CD_CONTI_RAGR_TIENICONMOV, ncdConMovimento, bool_, 200, true,
        allineamentoCentro);
    return lista;
}

// Builds the table with two views, 1 as the default and 10, which also shows the account column,
// and with one empty row to type in. The table does not belong to the document yet: the caller has
// to add it or delete it.
KDTabDati* ContProsp1::CreateUnitProsp()
{
    KivCartella* cartella = GetCartella();
    const LangModule* lingua = cartella->LangCurrent();
    auto* tabella = new KDTabDati(cartella, ID_TABELLA);
    tabella->SetName(TipoNomeCampoCrea(ContaText(ContaText::PROSP_NOMETAB, -1), lingua));
    tabella->SetSalvaConRighe(true);
    tabella->SetVisibile(true);

    const ColonnaList base = CreateCampiProsp();
    tabella->GetVisteList().SetVista(base);
    ColonnaList completa = base;
    completa.SetNrVista(10);
    completa.SetNomeVista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTACOMPLETA, -1), lingua), true);
    completa.SetColonnaVisibile(ncdConto, true);
    tabella->GetVisteList().SetVista(completa);
    tabella->GetVisteList().SetVista(base);
    tabella->GetVisteList().SetDefaultNrVista(1);
    tabella->NrCampoChiaveSet(ncdGruppo);
    tabella->RigaAppend();
    return tabella;
}

bool ContProsp1::CreateAllDataUnits(const OpzioniCreaCartella&)
{
    KDTabDati* tabella = CreateUnitProsp();
    tabella->SetOrdineVisualizzazione(1);
    // If the document refuses the table it is still owned here and has to be deleted. tabProsp is
    // set after that point, so it cannot be left pointing to a deleted table.
    if (!GetCartella()->AddKivDataUnit(tabella)) {
        delete tabella;
        return false;
    }
    tabProsp = tabella;
    return true;
}

// For a document read from file the table already exists and is just looked up; without it the
// result is false.
bool ContProsp1::VerifyLettoTuttoDaFile()
{
    tabProsp = GetCartella()->GetTabDati(ID_TABELLA);
    return tabProsp != nullptr;
}

// Fills the existing layout table from the one in the older document, so tabProsp must be set
// beforehand; false when either table is missing.
bool ContProsp1::ConvertiVersione2(KivCartella* letta, const ContCampo&)
{
    KDTabDati* vecchia = letta ? letta->GetTabDati(ID_TABELLA) : nullptr;
    if (!vecchia || !tabProsp)
        return false;
    // The index is the field number in the old table and the value the number in this one: old
    // field 31 goes to 1010 and 33 to 1014. Entries that are not set stay 0.
    QVector<int> mappa(4096, 0);
    mappa[2] = ncdDescrizione;
    mappa[31] = ncdGruppo;
    mappa[33] = ncdGr;
    mappa[35] = ncdSoloTotali;
    mappa[36] = ncdTieni;
    return ContBase::V2ConvertiTabella(tabProsp, vecchia, mappa, mappa);
}

bool ContProsp1::ChangeNotifyCampoAfter(const TabDatiPosition& posizione)
{
    if (!tabellaLayout(posizione))
        return true;
    const int c = posizione.nrColonna;
    // Group codes, references and changes to whole rows can alter the structure; an edit to a
    // description, for example, cannot, and skips the check.
    if (c == ncdGruppo || c == ncdGr || c == TabDatiPosition::ColonnaRigaIntera
        || c == TabDatiPosition::ColonnaRighe) {
        // A fresh check replaces the findings of the previous one.
        if (ToolMgr::msgMgr && tabProsp)
            ToolMgr::msgMgr->ClearList(GetCartella(), tabProsp);
        VerificaStrutturaGruppi(tabProsp, ncdGruppo, ncdGr);
    }
    return true;
}

bool ContProsp1::ChangeNotifyCampoBefore(const TabDatiPosition&)
{
    return true;
}

// Blanks around a code would break the link between rows, since "A " and "A" are different keys in
// the structure check.
void ContProsp1::ChangeNotifyTestValore_Pulisci(const TabDatiPosition& posizione, QString& valore)
{
    if (tabellaLayout(posizione)
        && (posizione.nrColonna == ncdGruppo || posizione.nrColonna == ncdGr))
        valore = valore.trimmed();
}

void ContProsp1::RecuperaInfo(InfoMessages&, const TabDatiPosition&) { }

void ContProsp1::GetSmartFillsAttribute(
    const TabDatiPosition& posizione, SmartFillAttribute& attributo)
{
    if (tabellaLayout(posizione)
        && (posizione.nrColonna == ncdSezione || posizione.nrColonna == ncdGr))
        attributo.completion = true;
    // The base class runs last and receives the attribute with completion already switched on.
    KivAction::GetSmartFillsAttribute(posizione, attributo);
}

void ContProsp1::GetSmartFills(const TabDatiPosition& posizione, const QString& testo,
    int posizioneCursore, bool filtra, KivPairModel& model)
{
    if (!tabellaLayout(posizione))
        return;
    // Without filtering the prefix is empty, and as every code starts with an empty prefix, the
    // whole section list is offered.
    const QString filtro = filtra ? testo.toUpper() : QString();
    if (posizione.nrColonna == ncdSezione) {
        GetSmartFills_Sezione(filtro, posizioneCursore, posizione.nrRiga, model);
        return;
    }
    if (posizione.nrColonna != ncdGr || !tabProsp)
        return;
    // Suggestions for column 1014 come from the table's own rows, group code with description, so
    // the user picks among groups that are defined.
    ParamAddToListBox richiesta(
        tabProsp->GetRigheMap(KDTabDati::ListaBase), filtro, ncdGruppo, ncdDescrizione);
    richiesta.ncdDisabilitato = ncdDisattiva;
    SmartFillBase::TrovaRighe(richiesta, model);
}

void ContProsp1::GetSmartFills_Sezione(const QString& filtro, int, int, KivPairModel& model)
{
    // The sections come from a default set of report parameters, not from the document; field 2
    // holds the code and field 3 the text shown beside it.
    ParametriReportSezioniDoppia parametri;
    const ListaContCampo sezioni = parametri.GetSezioni();
    for (int i = 0; i < sezioni.count(); ++i) {
        ContCampo campi;
        sezioni.GetContCampoAtIndex(i, campi);
        QString codice;
        QString testo;
        campi.CampoDatiGet(2, codice);
        campi.CampoDatiGet(3, testo);
        if (codice.startsWith(filtro, Qt::CaseInsensitive))
            model.kivAddPair(codice, testo);
    }
}

// Clears the messages of the whole document, where the check after an edit clears those of the
// layout table, then runs the same structure check.
void ContProsp1::RicalcolaTutto()
{
    if (ToolMgr::msgMgr) {
        ToolMgr::msgMgr->ClearList(GetCartella(), false);
        ToolMgr::msgMgr->SetMsgDisplay(true);
    }
    VerificaStrutturaGruppi(tabProsp, ncdGruppo, ncdGr);
}

// Checks that every group named in the reference column exists and that the references do not run
// in a circle. Rows start at level 0; each pass takes the rows of one level and lifts the groups
// they name to the next. With A in B and B in T, pass 0 lifts B to 1, pass 1 lifts T to 2, and
// pass 2 finds no reference in T and ends the loop.
void ContProsp1::VerificaStrutturaGruppi(KDTabDati* tabella, int ncdGruppoCol, int ncdGrCol)
{
    if (!tabella)
        return;
    // Positions in this copy serve as row numbers in the map, in the levels and in the messages,
    // so all of them rely on the same row order.
    const RigaList righe = *tabella->GetRigheMap(KDTabDati::ListaBase);
    const int n = righe.count();
    std::map<QString, int> gruppi;
    for (int i = 0; i < n; ++i) {
        const QString codice = righe.at(i)->CampoDatiGetString(ncdGruppoCol);
        // When a code occurs twice, emplace keeps the first row, and references lead to that one.
        // Rows without a code cannot be the target of a reference.
        if (!codice.isEmpty())
            gruppi.emplace(codice, i);
    }
    WaitToolAccess attesa(AppMsg(AppMsg::RICALCOLOINCORSO, -1).translate(nullptr), n);
    std::vector<int> livelli(size_t(n), 0);
    int ultimoLivello = 0;
    int ultimoGruppo = -1;
    QString ultimoCodice;
    for (int livello = 0; livello <= livelloMassimo; ++livello) {
        ultimoLivello = livello;
        bool cambiato = false;
        for (int i = 0; i < n; ++i) {
            if (livelli[size_t(i)] != livello)
                continue;
            const QString gr = righe.at(i)->CampoDatiGetString(ncdGrCol);
            if (gr.isEmpty())
                continue;
            ultimoCodice = gr;
            const auto trovato = gruppi.find(gr);
            if (trovato != gruppi.end()) {
                // The level is overwritten even if the group was already visited, so a group that
                // comes earlier in the table than its members is taken up again in the next pass.
                livelli[size_t(trovato->second)] = livello + 1;
                ultimoGruppo = trovato->second;
                cambiato = true;
            } else if (ToolMgr::msgMgr) {
                // A missing group lifts nothing, so by itself it does not keep the passes going.
                ToolMgr::msgMgr->Aggiungi(AppMsg(AppMsg::GRUPPOTOTNONTR, -1), gr, tabella, i, 0);
            }
        }
        attesa.Step();
        if (!cambiato)
            break;
    }
    // In a circle, such as A in B and B in A, each pass lifts a row again and the loop runs up to
    // level 99. A plain chain nested that deep gives the same message. It points to the group
    // lifted last, which lies on the circle or chain.
    if (ultimoLivello >= livelloMassimo && ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(
            AppMsg(AppMsg::ERR_RICORSIONEINF, -1), ultimoCodice, tabella, ultimoGruppo, ncdGrCol);
}

bool ContProsp1::Rinomina_IsAvailable(const TabDatiPosition& posizione)
{
    if (!tabellaLayout(posizione) || posizione.nrColonna != ncdGruppo || !tabProsp)
        return false;
    // An empty cell holds no code to rename.
    QString codice;
    tabProsp->CampoDatiGet(posizione.nrRiga, ncdGruppo, codice);
    return !codice.isEmpty();
}

bool ContProsp1::Rinomina(const TabDatiPosition& posizione, const QString& nuovoTesto)
{
    if (!tabellaLayout(posizione) || posizione.nrColonna != ncdGruppo)
        return false;
    Rinomina_Parametri parametri(GetCartella(), ID_TABELLA, posizione.nrRiga, ncdGruppo);
    parametri.valoreIntero = true;
    // The group column keeps its codes trimmed and in upper case.
    parametri.nuovoValore = nuovoTesto.trimmed().toUpper();
    return Rinomina_Gruppo(parametri);
}

bool ContProsp1::Rinomina_Gruppo(Rinomina_Parametri& parametri)
{
    if (!parametri.IsValoriValidi())
        return false;
    KivCartella* cartella = GetCartella();
    cartella->SysKey_SetSysKeyConValoriVariabili();
    KDTabDati* tabella = cartella->GetTabDati(parametri.nrTabella);
    if (!tabella)
        return false;
    // The reference column goes along because rows name their group by its code: if just the group
    // column changed, they would still hold the old code and the structure check would report it
    // as missing.
    return parametri.RenameGroupChecked(tabella, ncdGr);
}
