#include "base/commands/estrairighe.h"

#include "base/commands/estrairighe_parametri.h"
#include "base/document/kivcartella.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/stileriga.h"
#include "base/tables/strurigheestrai.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiporiga.h"
#include "base/values/strucampichiavisort.h"
#include "system/cdecimal.h"
#include "system/textdef.h"

#include <QSet>

#include <algorithm>
#include <map>
#include <vector>

namespace {

constexpr int IdEstratto = 1000;
constexpr int NcdSysCod = 2;
constexpr int NcdDescrizione = 1012;
// Rows of this kind are not read as transactions.
constexpr int RigaCalcolata = 2;

// The accounting catalogue's "Total", so that its translations serve here.
class TotalText : public TextDef
{
public:
    TotalText()
        : TextDef("ContaText", -1)
    {
        setRow("TXT_TOTALE", "Total");
    }
};

// The views of a table get one reset for all the changes made while the
// block is open; moving it to another table opens that one first.
class ResetBlock
{
public:
    explicit ResetBlock(KDTabDati* tabella) { moveTo(tabella); }
    ~ResetBlock() { moveTo(nullptr); }
    ResetBlock(const ResetBlock&) = delete;
    ResetBlock& operator=(const ResetBlock&) = delete;

    void moveTo(KDTabDati* altra)
    {
        if (altra == tabella)
            return;
        if (altra)
            altra->NotifyViewBeginResetTable();
        if (tabella)
            tabella->NotifyViewEndResetTable();
        tabella = altra;
    }

private:
    KDTabDati* tabella = nullptr;
};

// Table 1000 refreshed from the source inside the block; null when it
// cannot be made.
KDTabDati* selectionTable(KDTabDati* sorgente, ResetBlock& block)
{
    KivCartella* cartella = sorgente ? sorgente->GetCartella() : nullptr;
    if (!cartella)
        return nullptr;
    block.moveTo(cartella->GetTabDati(IdEstratto));
    KDTabDati* risultato = cartella->CreateTabDatiSelezione(sorgente->GetId());
    if (risultato)
        block.moveTo(risultato);
    return risultato;
}

void keepRows(RigaList& righe, const std::vector<char>& tenere)
{
    righe.RigheTieni(tenere);
    righe.NrUnicoResetAll();
}

} // namespace

QString EstraiRighe::RigaTotaleKey()
{
    return QStringLiteral("EstraiRigheTotale");
}

EstraiRighe::EstraiRighe(const EstraiRighe_Parametri& parametri)
    : parametri(parametri)
{
}

KDTabDati* EstraiRighe::Estrai(KDTabDati* sorgente)
{
    ResetBlock block(nullptr);
    KDTabDati* risultato = selectionTable(sorgente, block);
    if (!risultato)
        return nullptr;
    if (!parametri.mapCondizioni.isEmpty())
        Filtra(risultato);
    // The extraction sorts all its rows whatever range the keys carry.
    StruCampiChiaviSort criterio = parametri.struSort;
    criterio.usaIntervallo = false;
    if (criterio.nrCampo[0] > 0)
        risultato->RigheSort(criterio);
    RigaTotale(risultato);
    return risultato;
}

KDTabDati* EstraiRighe::EstraiDaSelezione(KDTabDati* sorgente, const QList<int>& righe)
{
    ResetBlock block(nullptr);
    KDTabDati* risultato = selectionTable(sorgente, block);
    if (!risultato)
        return nullptr;
    if (!righe.isEmpty()) {
        // Row numbers of the source are those of the fresh copy.
        RigaList* lista = risultato->GetRigheMap(RigaList::ListaBase);
        const QSet<int> scelte(righe.cbegin(), righe.cend());
        std::vector<char> tenere(lista->listaRighe.size());
        for (size_t i = 0; i < tenere.size(); ++i)
            tenere[i] = scelte.contains(int(i));
        keepRows(*lista, tenere);
    }
    return Estrai(risultato);
}

KDTabDati* EstraiRighe::EstraiDaSelezione(KDTabDati* sorgente, int first, int last)
{
    ResetBlock block(nullptr);
    KDTabDati* risultato = selectionTable(sorgente, block);
    if (!risultato)
        return nullptr;
    // Plain copies of the source's rows of the range, neither protected nor
    // marked with their origin by the selection copy. Taken before the list
    // is emptied: the source may be the selection table itself.
    std::vector<TipoRiga> copie;
    if (const RigaList* righe = sorgente->GetRigheMap(RigaList::ListaBase)) {
        for (int i = qMax(0, first); i <= last && i < righe->count(); ++i) {
            if (const TipoRiga* riga = righe->at(i))
                copie.push_back(*riga);
        }
    }
    RigaList* lista = risultato->GetRigheMap(RigaList::ListaBase);
    lista->clear();
    for (const TipoRiga& riga : copie)
        lista->AddRiga(riga, true);
    return Estrai(risultato);
}

void EstraiRighe::Filtra(KDTabDati* tabella)
{
    if (!tabella)
        return;
    RigaList* righe = tabella->GetRigheMap(RigaList::ListaBase);
    const size_t n = righe->listaRighe.size();
    std::vector<char> risultato(n, 0);
    // Each condition marks the rows the row-list filter would keep, with its
    // progress and cancel, by position: no row is copied and no data field
    // (a column of the table may be 2004) is written.
    bool prima = true;
    for (auto it = parametri.mapCondizioni.cbegin(); it != parametri.mapCondizioni.cend(); ++it) {
        const std::vector<char> trovate
            = righe->RigheEstraiTenute(parametri.GetStruRigheEstrai(it.key()));
        // The first condition's operator joins it to nothing.
        const int operatore = prima ? EstraiRighe_Condizione::operatoreNessuno : it->tipoOperatore;
        prima = false;
        for (size_t i = 0; i < n; ++i) {
            switch (operatore) {
            case EstraiRighe_Condizione::operatoreNessuno:
            case EstraiRighe_Condizione::operatoreOr:
                risultato[i] = risultato[i] || trovate[i];
                break;
            case EstraiRighe_Condizione::operatoreAnd:
                risultato[i] = risultato[i] && trovate[i];
                break;
            default:
                break;
            }
        }
    }
    keepRows(*righe, risultato);
}

void EstraiRighe::RigaTotale(KDTabDati* tabella)
{
    if (!tabella)
        return;
    RigaList* righe = tabella->GetRigheMap(RigaList::ListaBase);
    for (int i = righe->count() - 1; i >= 0; --i) {
        const TipoRiga* riga = righe->at(i);
        if (riga && riga->CampoDatiGetString(NcdSysCod) == RigaTotaleKey()) {
            righe->DeleteRiga(i);
            break;
        }
    }
    if (!parametri.aggiungiRigaTotale)
        return;

    // Ascending field numbers, each with its column's rounding.
    std::map<int, std::pair<CDecimal, CArrotonda>> somme;
    const ColonnaList& campi = tabella->GetVisteList().GetListaCampi();
    for (int i = 0; i < campi.length(); ++i) {
        const TipoColonna colonna = campi.GetColonnaAtPosition(i);
        const TipoDefCampo def = colonna.GetDefCampo();
        if (def.tipo == TVC_IMPORTO)
            somme.emplace(colonna.GetNrCampoDati(), std::make_pair(CDecimal(), def.arrotonda));
    }
    for (const auto& riga : righe->listaRighe) {
        if (!riga)
            continue;
        for (auto& somma : somme) {
            if (const QString* valore = riga->contDati.find(somma.first))
                somma.second.first.ImportoAddiziona(*valore);
        }
    }

    TipoRiga totale;
    totale.CampoDatiSet(NcdSysCod, RigaTotaleKey());
    totale.protezione = TipoRiga::Protetta;
    totale.stileNr = StileRiga::StileNrGetDefaultBold();
    totale.valore8 = RigaCalcolata;
    if (tabella->ExistColonna(NcdDescrizione)) {
        KivCartella* cartella = tabella->GetCartella();
        totale.CampoDatiSet(
            NcdDescrizione, TotalText().translate(cartella ? cartella->LangCurrent() : nullptr));
    }
    for (const auto& somma : somme) {
        if (!somma.second.first.IsZero())
            totale.CampoDatiSet(somma.first, somma.second.first.GetAsQString(somma.second.second));
    }
    righe->AddRiga(totale, true);
}
