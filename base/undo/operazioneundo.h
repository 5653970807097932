#pragma once

#include "base/tables/posizione.h"
#include "base/undo/tipoopundo.h"

#include <QString>

#include <memory>

class ColonneVisteContainer;
class KDTabDati;
class KivCartella;
class KivDataUnit;
class RigaList;
class TipoRiga;

// One elementary change to one table of a document, or to the document
// alone, and the way back. The first undo builds the inverse (the redo
// counterpart) from the state it is about to overwrite; redo runs that
// counterpart, which never builds one of its own. Main thread only.
class OperazioneUndo
{
public:
    // A document-level operation: first row -1, count 0.
    OperazioneUndo(TipoOpUndo tipo, KivCartella* cartella);
    // First row 0, count 0.
    OperazioneUndo(TipoOpUndo tipo, KivDataUnit* tabella);
    // The cursor is (row, column 0).
    OperazioneUndo(TipoOpUndo tipo, KivDataUnit* tabella, int riga, int nrRighe);
    OperazioneUndo(TipoOpUndo tipo, KivDataUnit* tabella, int riga, int nrRighe, int colonna);
    virtual ~OperazioneUndo();

    OperazioneUndo(const OperazioneUndo&) = delete;
    OperazioneUndo& operator=(const OperazioneUndo&) = delete;

    TipoOpUndo GetTipo() const { return tipo; }
    KivDataUnit* GetTabDati() const { return tabella; }
    KivCartella* GetCartella() const { return cartella; }
    const RigaList& GetRigheUndo() const { return *savedRows; }
    bool IsRedo() const { return redo; }
    // Null until the first undo built it (and always for a counterpart).
    OperazioneUndo* GetOperazioneRedo() const { return redoOperation.get(); }
    // Row in `riga`, the column's field number in `colonna`.
    const Posizione& GetPosizioneCursore() const { return cursorPosition; }
    int GetPrimaRiga() const { return primaRiga; }
    int GetNrRighe() const { return nrRighe; }

    // Appends a copy of the row whose undo index is `indice`.
    void SalvaRiga(const TipoRiga& riga, int indice);
    // The saved rows become a full copy of the list, its counters and names too.
    void SetRigheUndo(const RigaList& lista);

    // True when the operation did its work.
    bool UndoOperazione();
    void UndoCreaOperazioneRedo(TipoOpUndo tipoRedo, int riga, int nrRighe);

    void UndoOperazione_SysTable();
    void UndoOperazione_VisteList();
    void UndoOperazione_UnitHeader();
    void UndoOperazione_Finale();

    // Optional state filled by the recording code after creating the
    // operation; each is restored by undo only when present.
    std::unique_ptr<ColonneVisteContainer> visteListSalvata;
    // The header as set, empty while the name stands for it: kept as the
    // name, the title would no longer follow a later rename.
    std::unique_ptr<QString> headerSalvato;
    // Rows of the document's system-key table as they were.
    std::unique_ptr<RigaList> sysKeySalvate;
    // The table's modified flag to restore after undo.
    bool modificato = true;

private:
    bool UndoDelete();
    bool UndoInsert();
    bool UndoModify();
    bool UndoReplaceAllRigheNoNotify();
    bool UndoReplaceAllRighe();
    bool UndoReplaceAllRigheEsempi();
    bool UndoOther();
    bool UndoModifyStyle();

    // Builds the counterpart when this is an original operation without one;
    // true when it was built by this call.
    bool buildRedoIfMissing(TipoOpUndo tipoRedo, int riga, int nrRighe);
    // True when the extras may be captured into the counterpart.
    bool capturesExtras() const;
    KDTabDati* dataTable() const;

    TipoOpUndo tipo;
    KivDataUnit* tabella = nullptr;
    std::unique_ptr<RigaList> savedRows;
    KivCartella* cartella = nullptr;
    bool redo = false;
    std::unique_ptr<OperazioneUndo> redoOperation;
    Posizione cursorPosition { -1, -1 };
    qint32 primaRiga = -1;
    qint32 nrRighe = 0;
};
