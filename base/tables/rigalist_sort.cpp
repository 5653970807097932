// Sorting and extracting the rows of a row list.
#include "base/tables/rigalist.h"

#include "base/services/apptext.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/prefetchahead.h"
#include "base/tables/strurigheestrai.h"
#include "base/values/strucampichiavisort.h"

#include <algorithm>

namespace {
// One progress step; false once the user asked to stop.
bool stepContinues(const WaitToolAccess& wait)
{
    WaitTool* tool = wait.GetWaitTool();
    return !tool || tool->Step(1);
}
} // namespace

void RigaList::NumeraSequenza()
{
    // A row shared with a copy, as an extract's rows are with their source,
    // takes a block of its own, which counts a reference on each of its
    // texts: they are asked for ahead.
    for (size_t i = 0; i < listaRighe.size(); ++i) {
        prefetchAhead(listaRighe, i);
        listaRighe[i]->contDati.SetNrSequenza(int(i));
    }
}

void RigaList::RigheSort(const StruCampiChiaviSort& criterio)
{
    if (listaRighe.empty())
        return;
    NumeraSequenza();
    int first = 0;
    int last = count() - 1;
    if (criterio.usaIntervallo) {
        first = qBound(0, criterio.primaRiga, count() - 1);
        last = qBound(0, criterio.ultimaRiga, count() - 1);
    }
    if (first > last)
        return;
    std::vector<const ContCampo*> mappe;
    mappe.reserve(size_t(last - first + 1));
    for (int i = first; i <= last; ++i)
        mappe.push_back(&listaRighe[size_t(i)]->contDati);
    // The numbers ascend with the positions: the order of IsLess.
    const std::vector<int> ordine = criterio.Ordine(mappe);
    std::vector<std::unique_ptr<TipoRiga>> ordinate;
    ordinate.reserve(ordine.size());
    for (const int i : ordine)
        ordinate.push_back(std::move(listaRighe[size_t(first + i)]));
    std::move(ordinate.begin(), ordinate.end(), listaRighe.begin() + first);
}

void RigaList::RigheEstrai(const StruRigheEstrai& filtro, RigaList& out) const
{
    if (filtro.tutteRighe) {
        if (&out != this)
            out = *this;
        return;
    }
    const WaitToolAccess wait(AppText(AppText::WAIT_OPERAZIONEINCORSO, -1), count());
    RigaList extracted;
    extracted.tipoLista = out.tipoLista;
    for (int i = 0; i < count(); ++i) {
        const TipoRiga& row = *listaRighe[size_t(i)];
        if (filtro.CondizioneVera(row.CampoDatiGetString(filtro.campoChiave))) {
            TipoRiga copy(row);
            copy.protezione = TipoRiga::Protetta;
            TabDatiPosition origine = copy.posizioneOrigine();
            origine.nrRiga = i;
            copy.SetPosizioneOrigine(origine);
            copy.clearHashOrigine();
            extracted.AddRiga(copy, true);
        }
        if (!stepContinues(wait))
            break;
    }
    // Built apart so that extracting a list into itself reads intact rows.
    out = std::move(extracted);
}

bool RigaList::RigheEstrai(const StruRigheEstrai& filtro)
{
    if (filtro.tutteRighe)
        return false;
    return RigheTieni(RigheEstraiTenute(filtro));
}

std::vector<char> RigaList::RigheEstraiTenute(const StruRigheEstrai& filtro) const
{
    std::vector<char> tenere(listaRighe.size(), 1);
    const WaitToolAccess wait(AppText(AppText::WAIT_OPERAZIONEINCORSO, -1), count());
    static const QString vuoto;
    for (size_t i = 0; i < listaRighe.size(); ++i) {
        const QString* valore = listaRighe[i]->contDati.find(filtro.campoChiave);
        tenere[i] = filtro.CondizioneVera(valore ? *valore : vuoto);
        if (!stepContinues(wait))
            break;
    }
    return tenere;
}

bool RigaList::RigheTieni(const std::vector<char>& tenere)
{
    // One pass that closes the gaps, rather than an erase per row that moves
    // all the rows after it.
    size_t tenute = 0;
    for (size_t i = 0; i < listaRighe.size(); ++i) {
        if (i < tenere.size() && !tenere[i])
            continue;
        if (tenute != i)
            listaRighe[tenute] = std::move(listaRighe[i]);
        ++tenute;
    }
    const bool removed = tenute < listaRighe.size();
    listaRighe.resize(tenute);
    return removed;
}
