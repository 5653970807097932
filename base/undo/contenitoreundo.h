#pragma once

#include "base/tables/iundorecorder.h"
#include "base/undo/tipoopundo.h"
#include "system/textdef.h"

#include <memory>
#include <vector>

class KDTabDati;
class KivCartella;
class KivDataUnit;
class OperazioneUndo;

// One undoable command: its menu text and the operations recorded while it
// changed the document, in recording order. Owns the operations.
class ContenitoreUndo : public IUndoRecorder
{
public:
    explicit ContenitoreUndo(const TextDef& testo);
    ContenitoreUndo(KivCartella* cartella, const TextDef& testo);
    ~ContenitoreUndo();

    ContenitoreUndo(const ContenitoreUndo&) = delete;
    ContenitoreUndo& operator=(const ContenitoreUndo&) = delete;

    // Each creates an operation, appends it and returns it for filling.
    OperazioneUndo* AddUndo(
        TipoOpUndo tipo, KivDataUnit* tabella, int riga, int nrRighe, int colonna);
    OperazioneUndo* AddUndo(TipoOpUndo tipo, KivDataUnit* tabella, int riga, int nrRighe);
    OperazioneUndo* AddUndo(TipoOpUndo tipo, KivDataUnit* tabella);
    OperazioneUndo* AddUndo(TipoOpUndo tipo, KivCartella* cartella);
    // Takes ownership; null is ignored.
    void AggiungiOperazioneUndo(OperazioneUndo* operazione);
    // A snapshot of the table's row list `idLista`, or an empty list of that
    // type when the table has none.
    OperazioneUndo* AddUndoExamples(KDTabDati* tabella, int idLista);

    bool IsKivDataUnitUsed(const KivDataUnit* tabella) const;
    bool IsOperazioneRedo() const;
    bool RimuoviDataUnitDaUndo(const KivDataUnit* tabella);
    void VuotaUndo();

    KivCartella* GetCartella() const { return cartella; }
    const TextDef& GetTesto() const { return testo; }
    int count() const { return int(operations.size()); }
    bool isEmpty() const { return operations.empty(); }
    // Null outside the list.
    OperazioneUndo* at(int indice) const;

private:
    void AddUndoInsert(KivDataUnit* tabella, int riga, int nrRighe, int colonna) override;
    OperazioneUndo* Aggiungi(std::unique_ptr<OperazioneUndo> operazione);

    std::vector<std::unique_ptr<OperazioneUndo>> operations;
    KivCartella* cartella = nullptr;
    TextDef testo;
};
