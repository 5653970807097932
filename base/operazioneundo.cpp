/*
 * Keeps what a table or document was like before an operation and writes it back on undo. The
 * object must be built before the change, because its constructor notes the table's modified flag.
 * Undo goes through UndoOperazione, which picks the handler by type. A handler first creates the
 * redo object, then the restore steps put the current values into it before overwriting them, and
 * the modified flag comes last.
 */
#include "base/operazioneundo.h"

#include "base/colonnevistecontainer.h"
#include "base/kdtabdati.h"
#include "base/kivcartella.h"
#include "base/rigalist.h"

OperazioneUndo::OperazioneUndo(TipoOpUndo tipo, KivCartella* cartella)
    : tipo(tipo)
    , righeUndo(std::make_unique<RigaList>())
    , cartella(cartella)
{
}

// The delegated constructor places the cursor at 0, 0; it is replaced by -1, -1 because no cell
// was named.
OperazioneUndo::OperazioneUndo(TipoOpUndo tipo, KivDataUnit* tabella)
    : OperazioneUndo(tipo, tabella, 0, 0)
{
    if (tabella)
        posizioneCursore = Posizione(-1, -1);
}

OperazioneUndo::OperazioneUndo(TipoOpUndo tipo, KivDataUnit* tabella, int riga, int nrRighe)
    : OperazioneUndo(tipo, tabella, riga, nrRighe, 0)
{
}

OperazioneUndo::OperazioneUndo(
    TipoOpUndo tipo, KivDataUnit* tabella, int riga, int nrRighe, int colonna)
    : tipo(tipo)
    , tabella(tabella)
    , righeUndo(std::make_unique<RigaList>())
    , primaRiga(riga)
    , nrRighe(nrRighe)
{
    // The document is taken from the table, so a null table leaves document, flag and cursor at
    // their initial values.
    if (tabella) {
        cartella = tabella->GetCartella();
        modificato = tabella->IsModified();
        posizioneCursore = Posizione(colonna, riga);
    }
}

OperazioneUndo::~OperazioneUndo() = default;

// The number is written on a copy, leaving the caller's row unchanged.
void OperazioneUndo::SalvaRiga(const TipoRiga& riga, int indice)
{
    TipoRiga copia(riga);
    copia.nrRigaUndo = indice;
    righeUndo->AddRiga(copia, false);
}

void OperazioneUndo::SetRigheUndo(const RigaList& lista)
{
    if (!righeUndo)
        righeUndo = std::make_unique<RigaList>();
    *righeUndo = lista;
}

bool OperazioneUndo::UndoOperazione()
{
    switch (tipo) {
    case TipoOpUndo::Delete:
        return UndoDelete();
    case TipoOpUndo::Insert:
        return UndoInsert();
    case TipoOpUndo::Modify:
        return UndoModify();
    case TipoOpUndo::ReplaceAllRigheNoNotify:
        return UndoReplaceAllRigheNoNotify();
    case TipoOpUndo::ReplaceAllRighe:
        return UndoReplaceAllRighe();
    case TipoOpUndo::ReplaceAllRigheEsempi:
        return UndoReplaceAllRigheEsempi();
    case TipoOpUndo::Other:
        return UndoOther();
    case TipoOpUndo::ModifyStyle:
        return UndoModifyStyle();
    }
    return false;
}

// With a table, the new object also records the modified flag as it is now, so this must run
// before anything is restored. Marking it as redo stops it from creating a redo of its own.
void OperazioneUndo::UndoCreaOperazioneRedo(TipoOpUndo tipoRedo, int riga, int nrRighe)
{
    if (tabella)
        operazioneRedo = std::make_unique<OperazioneUndo>(tipoRedo, tabella, riga, nrRighe);
    else
        operazioneRedo = std::make_unique<OperazioneUndo>(tipoRedo, cartella);
    operazioneRedo->redo = true;
}

// An existing redo is kept, since replacing it would lose the values already captured.
bool OperazioneUndo::CreaRedoSeManca(TipoOpUndo tipoRedo, int riga, int nrRighe)
{
    if (redo || operazioneRedo)
        return false;
    UndoCreaOperazioneRedo(tipoRedo, riga, nrRighe);
    return true;
}

// True when there is a redo object to fill and this operation is not itself a redo.
bool OperazioneUndo::CatturaExtra() const
{
    return operazioneRedo && !redo;
}

// Null when there is no table or the unit is of another kind, so callers must check.
KDTabDati* OperazioneUndo::Tabella() const
{
    return qobject_cast<KDTabDati*>(tabella);
}

void OperazioneUndo::UndoOperazione_SysTable() { }

void OperazioneUndo::UndoOperazione_VisteList()
{
    KDTabDati* tab = Tabella();
    if (!visteListSalvata || !tab)
        return;
    // The current list must be saved before the assignment below, or redo would hold the restored
    // one.
    if (CatturaExtra() && !operazioneRedo->visteListSalvata)
        operazioneRedo->visteListSalvata
            = std::make_unique<ColonneVisteContainer>(tab->GetVisteList());
    tab->GetVisteList() = *visteListSalvata;
}

// A null pointer means that no header was saved, whereas an empty string is a saved value and is
// restored.
void OperazioneUndo::UndoOperazione_UnitHeader()
{
    if (!headerSalvato || !tabella)
        return;
    if (CatturaExtra() && !operazioneRedo->headerSalvato)
        operazioneRedo->headerSalvato = std::make_unique<QString>(tabella->GetHeader());
    tabella->SetHeader(*headerSalvato);
}

// Runs last so that the saved flag stands whatever the earlier steps did to it.
void OperazioneUndo::UndoOperazione_Finale()
{
    if (tabella)
        tabella->SetModified(modificato);
}

bool OperazioneUndo::UndoDelete()
{
    return false;
}

bool OperazioneUndo::UndoInsert()
{
    return false;
}

bool OperazioneUndo::UndoModify()
{
    return false;
}

bool OperazioneUndo::UndoReplaceAllRigheNoNotify()
{
    return false;
}

bool OperazioneUndo::UndoReplaceAllRighe()
{
    return false;
}

bool OperazioneUndo::UndoReplaceAllRigheEsempi()
{
    return false;
}

// Parts that were not saved are skipped, and the result is true even then.
bool OperazioneUndo::UndoOther()
{
    CreaRedoSeManca(TipoOpUndo::Other, 0, 0);
    UndoOperazione_SysTable();
    UndoOperazione_VisteList();
    UndoOperazione_UnitHeader();
    UndoOperazione_Finale();
    return true;
}

bool OperazioneUndo::UndoModifyStyle()
{
    return false;
}
