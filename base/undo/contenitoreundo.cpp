/*
 * Owns a sequence of undo operations in the order they were recorded. The AddUndo variants build
 * an operation and pass it to Aggiungi(), which appends it and returns a plain pointer for the
 * caller to fill in. That pointer is valid until RimuoviDataUnitDaUndo(), VuotaUndo() or the
 * destructor deletes the operation.
 */
#include "base/undo/contenitoreundo.h"

#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/undo/operazioneundo.h"

#include <algorithm>

namespace {

// The constant exists for its initialiser, which at load time hands UpwardLink the conversion from
// this class to IUndoRecorder.
[[maybe_unused]] const bool undoLinkedToTables = UpwardLink<ContenitoreUndo, IUndoRecorder>::Set(
    [](ContenitoreUndo* undo) -> IUndoRecorder* { return undo; });

} // namespace

ContenitoreUndo::ContenitoreUndo(const TextDef& testo)
    : testo(testo)
{
}

ContenitoreUndo::ContenitoreUndo(KivCartella* cartella, const TextDef& testo)
    : cartella(cartella)
    , testo(testo)
{
}

ContenitoreUndo::~ContenitoreUndo()
{
    VuotaUndo();
}

OperazioneUndo* ContenitoreUndo::AddUndo(
    TipoOpUndo tipo, KivDataUnit* tabella, int riga, int nrRighe, int colonna)
{
    return Aggiungi(std::make_unique<OperazioneUndo>(tipo, tabella, riga, nrRighe, colonna));
}

OperazioneUndo* ContenitoreUndo::AddUndo(
    TipoOpUndo tipo, KivDataUnit* tabella, int riga, int nrRighe)
{
    return Aggiungi(std::make_unique<OperazioneUndo>(tipo, tabella, riga, nrRighe));
}

void ContenitoreUndo::AddUndoInsert(KivDataUnit* tabella, int riga, int nrRighe, int colonna)
{
    AddUndo(TipoOpUndo::Insert, tabella, riga, nrRighe, colonna);
}

OperazioneUndo* ContenitoreUndo::AddUndo(TipoOpUndo tipo, KivDataUnit* tabella)
{
    return Aggiungi(std::make_unique<OperazioneUndo>(tipo, tabella));
}

OperazioneUndo* ContenitoreUndo::AddUndo(TipoOpUndo tipo, KivCartella* cartellaOp)
{
    return Aggiungi(std::make_unique<OperazioneUndo>(tipo, cartellaOp));
}

// Takes ownership, so the operation must come from new and be passed only once; null is ignored.
void ContenitoreUndo::AggiungiOperazioneUndo(OperazioneUndo* operazione)
{
    if (operazione)
        Aggiungi(std::unique_ptr<OperazioneUndo>(operazione));
}

OperazioneUndo* ContenitoreUndo::AddUndoExamples(KDTabDati* tabella, int idLista)
{
    OperazioneUndo* operazione = AddUndo(TipoOpUndo::ReplaceAllRigheEsempi, tabella);
    if (tabella && tabella->ContainsListId(idLista)) {
        operazione->SetRigheUndo(*tabella->GetRigheMap(idLista));
    } else {
        // Without such a list an empty one is recorded, which still carries the list id.
        RigaList vuota;
        vuota.tipoLista = idLista;
        operazione->SetRigheUndo(vuota);
    }
    return operazione;
}

bool ContenitoreUndo::IsKivDataUnitUsed(const KivDataUnit* tabella) const
{
    for (const auto& operazione : operations) {
        if (operazione->GetTabDati() == tabella)
            return true;
    }
    return false;
}

// The first operation speaks for the whole container; an empty one is no redo.
bool ContenitoreUndo::IsOperazioneRedo() const
{
    return !operations.empty() && operations.front()->GetOperazioneRedo();
}

// The remaining operations keep their order. True when at least one was removed.
bool ContenitoreUndo::RimuoviDataUnitDaUndo(const KivDataUnit* tabella)
{
    const auto prima = operations.size();
    operations.erase(std::remove_if(operations.begin(), operations.end(),
                         [tabella](const std::unique_ptr<OperazioneUndo>& operazione) {
                             return operazione->GetTabDati() == tabella;
                         }),
        operations.end());
    return operations.size() != prima;
}

// Reset one by one, as clear() alone promises no order of destruction.
void ContenitoreUndo::VuotaUndo()
{
    // First to last, as they were recorded.
    for (auto& operazione : operations)
        operazione.reset();
    operations.clear();
}

OperazioneUndo* ContenitoreUndo::at(int indice) const
{
    if (indice < 0 || indice >= count())
        return nullptr;
    return operations[size_t(indice)].get();
}

OperazioneUndo* ContenitoreUndo::Aggiungi(std::unique_ptr<OperazioneUndo> operazione)
{
    operations.push_back(std::move(operazione));
    // Read back from the container, since the move left `operazione` empty.
    return operations.back().get();
}
