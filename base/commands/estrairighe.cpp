#include "base/commands/estrairighe.h"

#include "base/commands/estrairighe_parametri.h"
#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/strurigheestrai.h"
#include "base/tables/tiporiga.h"

#include <QSet>

namespace {

bool meetsAll(const TipoRiga& riga, const QList<StruRigheEstrai>& filtri)
{
    for (const StruRigheEstrai& filtro : filtri) {
        if (!filtro.CondizioneVera(riga.CampoDatiGetString(filtro.campoChiave)))
            return false;
    }
    return true;
}

} // namespace

EstraiRighe::EstraiRighe(KivCartella* cartella, const EstraiRighe_Parametri& parametri)
    : cartella(cartella)
    , parametri(parametri)
{
}

KDTabDati* EstraiRighe::Estrai(KDTabDati* tabella)
{
    return extract(tabella, nullptr);
}

KDTabDati* EstraiRighe::EstraiDaSelezione(KDTabDati* tabella, const QList<int>& righe)
{
    return extract(tabella, &righe);
}

KDTabDati* EstraiRighe::extract(KDTabDati* tabella, const QList<int>* selezione)
{
    if (!cartella || !tabella || tabella->GetCartella() != cartella)
        return nullptr;
    QList<StruRigheEstrai> filtri;
    for (const EstraiRighe_Condizione& condizione : parametri.condizioni) {
        StruRigheEstrai filtro;
        filtro.campoChiave = condizione.colonna;
        filtro.tipoConfronto = StruRigheEstrai::tipiConfronto(condizione.tipoConfronto);
        filtro.testoConfronto = condizione.testo;
        filtro.invertResult = condizione.flags & EstraiRighe_Condizione::FlagInverti;
        filtro.findCaseInsensitive = condizione.flags & EstraiRighe_Condizione::FlagMaiuscoleIgnora;
        filtro.findWord = condizione.flags & EstraiRighe_Condizione::FlagParolaIntera;
        filtro.confrontoNumerico = condizione.flags & EstraiRighe_Condizione::FlagNumerico;
        filtri.append(filtro);
    }
    // Rows are taken by their place in the source, before the copy is made.
    const QSet<int> scelte
        = selezione ? QSet<int>(selezione->cbegin(), selezione->cend()) : QSet<int>();
    KDTabDati* risultato = cartella->CreateTabDatiSelezione(tabella->GetId());
    if (!risultato)
        return nullptr;
    RigaList* righe = risultato->GetRigheMap(RigaList::ListaBase);
    std::vector<std::unique_ptr<TipoRiga>> tenute;
    for (size_t i = 0; i < righe->listaRighe.size(); ++i) {
        if (selezione && !scelte.contains(int(i)))
            continue;
        if (meetsAll(*righe->listaRighe[i], filtri))
            tenute.push_back(std::move(righe->listaRighe[i]));
    }
    righe->listaRighe = std::move(tenute);
    if (parametri.criterio.nrCampo[0] > 0) {
        StruCampiChiaviSort criterio = parametri.criterio;
        risultato->RigheSort(criterio);
    }
    risultato->NotifyViewResetTable();
    return risultato;
}
