#include "base/document/kivcartella.h"

#include "base/document/gruppiapplicazioni.h"
#include "base/document/idocumentmanager.h"
#include "base/services/appmsg.h"
#include "base/services/apptext.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/appextention.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tiponomecampocrea.h"

namespace {

constexpr int IdEstratto = 1000;
constexpr int IdEsempi = 1001;
constexpr int IdArchivio = 1002;
constexpr int IdPrimaCopiaTemp = 22000;

constexpr int OrdineEstratto = 990;
constexpr int OrdineEsempi = 991;
constexpr int OrdineArchivio = 992;

// Further row lists start at the templates; a copy that names the main list
// (or none, as one read back from a file does) must never be written back
// over its source's rows.
constexpr int PrimaListaUlteriore = RigaList::ListaTemplates;

// The copy source table (the table whose stored list a memorized-text or
// archive copy shows) is the unit's origin table id; the table an extract
// is derived from is its copy table id, as the file keeps them.
bool isCopy(const KivDataUnit& unit)
{
    return unit.GetIdTabellaOrigine() != 0 || unit.GetIdTabellaCopia() != 0;
}

void nameTable(KDTabDati& tabella, AppText::TextId testo, const LangModule* lingua)
{
    tabella.SetName(TipoNomeCampoCrea(AppText(testo, -1), lingua));
}

// "Memorized text (Transactions)": the copy's first header, then the
// source's header.
void headerFromSource(
    KDTabDati& copia, AppText::TextId testo, const LangModule* lingua, const KDTabDati& sorgente)
{
    const QString intestazione = TipoNomeCampoCrea(AppText(testo, -1), lingua).GetIntestazione();
    copia.SetHeader(QStringLiteral("%1 (%2)").arg(intestazione, sorgente.GetHeader()));
}

void emptyTable(KDTabDati& tabella, std::vector<std::unique_ptr<TipoRiga>>* tolte)
{
    RigaList* righe = tabella.GetRigheMap(RigaList::ListaBase);
    const int n = righe->count();
    if (n == 0)
        return;
    tabella.NotifyViewBeginRemoveRows(0, n);
    if (tolte)
        *tolte = std::move(righe->listaRighe);
    righe->EveryDelete();
    tabella.NotifyViewEndRemoveRows();
}

TipoColonna textColumn(int ncd, AppText::TextId testo, int larghezza, const LangModule* lingua)
{
    TipoColonna colonna(
        TipoNomeCampoCrea(AppText(testo, -1), lingua), ncd, TipoDefCampo(TVC_TESTO), larghezza);
    colonna.SetAllineamento(0);
    colonna.SetDiSistema(true);
    return colonna;
}

} // namespace

KDTabDati* KivCartella::CreateTabDatiCopiaVuota(int id, int idSorgente)
{
    return copiaVuota(id, idSorgente, nullptr);
}

KDTabDati* KivCartella::CreateTabDatiCopiaVuotaRiprendendo(
    int id, int idSorgente, std::vector<std::unique_ptr<TipoRiga>>& righePrecedenti)
{
    return copiaVuota(id, idSorgente, &righePrecedenti);
}

KDTabDati* KivCartella::copiaVuota(
    int id, int idSorgente, std::vector<std::unique_ptr<TipoRiga>>* righePrecedenti)
{
    KDTabDati* sorgente = GetTabDati(idSorgente);
    if (!sorgente)
        return nullptr;
    KDTabDati* copia = GetTabDati(id);
    if (copia) {
        emptyTable(*copia, righePrecedenti);
    } else {
        // Units are found by the first of their id: a table added after a
        // unit of that id that is no table would never be found again, and
        // each call would add one more.
        if (GetKivDataUnit(id))
            return nullptr;
        copia = new KDTabDati(this, id);
        copia->NrCampoChiaveSet(sorgente->NrCampoChiaveGet());
        copia->NrCampoChiaveSet2(sorgente->NrCampoChiaveGet2());
        AddKivDataUnit(copia);
    }

    copia->NotifyViewBeginResetTable();
    copia->SetIdListaCopia(0);
    copia->SetIdTabellaCopia(0);
    copia->SetIdTabellaOrigine(0);
    const LangModule* lingua = LangCreation();
    switch (id) {
    case IdEstratto:
        copia->SetOrdineVisualizzazione(OrdineEstratto);
        nameTable(*copia, AppText::ESTRAI_NOMETAB, lingua);
        break;
    case IdEsempi:
        copia->SetOrdineVisualizzazione(OrdineEsempi);
        nameTable(*copia, AppText::ESEMPI_NOMETAB, lingua);
        break;
    case IdArchivio:
        copia->SetOrdineVisualizzazione(OrdineArchivio);
        nameTable(*copia, AppText::ARCHIVIO_NOMETAB, lingua);
        break;
    default:
        break;
    }
    if (copia != sorgente)
        copia->SetVisteList(sorgente->GetVisteList());
    copia->NotifyViewEndResetTable();
    return copia;
}

KDTabDati* KivCartella::CreateTabDatiCopiaVuotaTemp(int idSorgente)
{
    KDTabDati* sorgente = GetTabDati(idSorgente);
    if (!sorgente)
        return nullptr;
    // An id a unit that is no table holds is not free: the copy would
    // never be found by it.
    int id = IdPrimaCopiaTemp;
    while (GetKivDataUnit(id))
        ++id;
    auto* copia = new KDTabDati(this, id);
    copia->NrCampoChiaveSet(sorgente->NrCampoChiaveGet());
    copia->NrCampoChiaveSet2(sorgente->NrCampoChiaveGet2());
    AddKivDataUnit(copia);
    copia->NotifyViewBeginResetTable();
    copia->SetVisteList(sorgente->GetVisteList());
    copia->NotifyViewEndResetTable();
    return copia;
}

KDTabDati* KivCartella::CreateTabDatiEsempi(int idSorgente)
{
    return createFurtherListCopy(
        IdEsempi, AppText::ESEMPI_NOMETAB, idSorgente, RigaList::ListaTemplates);
}

KDTabDati* KivCartella::CreateTabDatiArchivio(int idSorgente, int tipoLista)
{
    if (idSorgente == IdArchivio || tipoLista < PrimaListaUlteriore)
        return nullptr;
    return createFurtherListCopy(IdArchivio, AppText::ARCHIVIO_NOMETAB, idSorgente, tipoLista);
}

KDTabDati* KivCartella::createFurtherListCopy(int id, int testoNome, int idSorgente, int tipoLista)
{
    KDTabDati* sorgente = GetTabDati(idSorgente);
    if (idSorgente == IdEsempi || !sorgente || isCopy(*sorgente))
        return nullptr;
    SalvaRigheEsempi();
    KDTabDati* copia = CreateTabDatiCopiaVuota(id, idSorgente);
    if (!copia)
        return nullptr;
    if (sorgente->GetNrRighe(tipoLista) > 0)
        copia->SetRighe(sorgente->GetRigheMap(tipoLista));
    if (copia->GetNrRighe() == 0)
        copia->RigaAppend();

    const auto testo = AppText::TextId(testoNome);
    nameTable(*copia, testo, LangCreation());
    copia->SetIdTabellaOrigine(idSorgente);
    copia->SetIdListaCopia(tipoLista);
    headerFromSource(*copia, testo, LangCreation(), *sorgente);
    copia->SetTabProtetta(false);
    copia->SetVisibile(true);
    return copia;
}

KDTabDati* KivCartella::CreateTabDatiSelezione(int idSorgente)
{
    return CreateTabDatiSelezione(idSorgente, RigaList::ListaBase);
}

KDTabDati* KivCartella::CreateTabDatiSelezione(int idSorgente, int idLista)
{
    KDTabDati* sorgente = GetTabDati(idSorgente);
    if (!sorgente)
        return nullptr;
    if (idSorgente == IdEstratto)
        return sorgente;
    KDTabDati* copia = CreateTabDatiCopiaVuota(IdEstratto, idSorgente);
    if (!copia)
        return nullptr;
    if (sorgente->ContainsListId(idLista))
        copia->SetRighe(sorgente->GetRigheMap(idLista));
    copia->SetIdTabellaCopia(idSorgente);

    RigaList* righe = copia->GetRigheMap(RigaList::ListaBase);
    for (int i = 0; i < righe->count(); ++i) {
        TipoRiga& riga = *righe->listaRighe[size_t(i)];
        riga.protezione = TipoRiga::Protetta;
        riga.SetRigaOrigine(
            TabDatiPosition(idSorgente, RigaList::ListaBase, i, 0, TabDatiPosition::SourceNone));
    }

    headerFromSource(*copia, AppText::ESTRAI_NOMETAB, LangCreation(), *sorgente);
    copia->SetTabProtetta(false);
    copia->SetVisibile(true);
    copia->NotifyViewResetTable();
    return copia;
}

void KivCartella::SalvaRigheEsempi()
{
    for (const int id : { IdEsempi, IdArchivio }) {
        KDTabDati* copia = GetTabDati(id);
        if (!copia || !copia->IsModified())
            continue;
        KDTabDati* sorgente = GetTabDati(copia->GetIdTabellaOrigine());
        if (!sorgente || sorgente == copia || copia->GetIdListaCopia() < PrimaListaUlteriore)
            continue;
        RigaList righe = *copia->GetRigheMap(RigaList::ListaBase);
        righe.tipoLista = copia->GetIdListaCopia();
        sorgente->SetRigheMap(righe);
        copia->SetModified(false);
    }
}

void KivCartella::UpdateRigheEsempi(int idSorgente, int tipoLista)
{
    for (const int id : { IdEsempi, IdArchivio }) {
        KDTabDati* copia = GetTabDati(id);
        if (!copia)
            continue;
        KDTabDati* sorgente = GetTabDati(copia->GetIdTabellaOrigine());
        const int lista = copia->GetIdListaCopia();
        if (!sorgente || sorgente == copia || lista < PrimaListaUlteriore)
            continue;
        if (idSorgente != 0 && (idSorgente != copia->GetIdTabellaOrigine() || tipoLista != lista))
            continue;
        // Asking the source for a list it lacks would create it.
        RigaList righe;
        if (sorgente->ContainsListId(lista))
            righe = *sorgente->GetRigheMap(lista);
        copia->SetRighe(&righe);
        copia->SetModified(false);
    }
}

KDTabDati* KivCartella::CreateTabDatiDifferenze()
{
    KDTabDati* tabella = GetTabDati(IdEstratto);
    if (!tabella) {
        if (GetKivDataUnit(IdEstratto))
            return nullptr;
        tabella = new KDTabDati(this, IdEstratto);
        AddKivDataUnit(tabella);
    }

    const LangModule* lingua = LangCurrent();
    ColonnaList vista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE, -1), lingua));
    vista.SetNrVista(1);
    AppExtention::CreateCampiBase(vista, datiBase, 0);
    vista.append(textColumn(1000, AppText::CD_DIFF_DESCRIPTION, 800, lingua));
    vista.append(textColumn(1001, AppText::CD_DIFF_VALUE_ACTUAL, 900, lingua));
    vista.append(textColumn(1002, AppText::CD_DIFF_VALUE_PREC, 900, lingua));

    tabella->NotifyViewBeginResetTable();
    ColonneVisteContainer& viste = tabella->GetVisteList();
    viste.ClearColonneEViste();
    viste.SetVista(vista);
    tabella->GetRigheMap(RigaList::ListaBase)->EveryDelete();
    tabella->SetIdTabellaCopia(0);
    tabella->SetIdTabellaOrigine(0);
    tabella->SetIdListaCopia(0);
    tabella->SetOrdineVisualizzazione(OrdineEstratto);
    nameTable(*tabella, AppText::CAPTION_TAB_DIFFERENZE, LangCreation());
    tabella->SetTabProtetta(false);
    tabella->SetVisibile(true);
    tabella->NotifyViewEndResetTable();
    return tabella;
}

KDTabDati* KivCartella::VisualizzaDifferenze(KivCartella* altra)
{
    if (!altra)
        return nullptr;
    SysKey_SetValue(altra->GetNomeFile(), QStringLiteral("CARTELLA"), QStringLiteral("VARIA"),
        QStringLiteral("NomeFileConfronto"));
    const bool compatibili = GruppiApplicazioni::IsSameTypeForMerge(this, altra);
    MsgMgr* messaggi = ToolMgr::msgMgr;
    if (!compatibili && messaggi)
        messaggi->Aggiungi(
            AppMsg(AppMsg::ERR_KIVAPPDIVERSE, -1), static_cast<KivCartella*>(nullptr));
    const auto rilascia = [altra] {
        if (IDocumentManager* documenti = IDocumentManager::ProgramManager())
            documenti->RilasciaKivCartella(altra, false);
    };
    if (altra == this) {
        if (messaggi)
            messaggi->Aggiungi(
                AppMsg(AppMsg::NONUNIONESESTESSA, -1), static_cast<KivCartella*>(nullptr));
        rilascia();
        return nullptr;
    }
    if (!compatibili) {
        rilascia();
        return nullptr;
    }
    KDTabDati* tabella = CreateTabDatiDifferenze();
    rilascia();
    return tabella;
}
