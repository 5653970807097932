/*
 * Moves finished rows from a table's base list to its archive list. ArchiviaDatiTabelle opens one
 * undo container and passes it to ArchiviaDatiTabella for each table, which gets the row indexes
 * from ArchiviaDatiTabella_GetRigheDaArchiviare, copies the rows, deletes them and adds the copies
 * to the archive.
 */
#include "kivapp/flex/flex.h"

#include "base/document/kivcartella.h"
#include "base/services/apptext.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/storiaundo.h"

QList<int> Flex::ArchiviaDatiTabella_GetRigheDaArchiviare(KDTabDati* tabella)
{
    QList<int> indici;
    if (!tabella)
        return indici;
    const RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < righe->count(); ++i) {
        const TipoRiga* riga = righe->at(i);
        if (!riga)
            continue;
        const auto valore = [riga](int ncd) { return !riga->CampoDatiGetString(ncd).isEmpty(); };
        // A filled 200 is enough alone; otherwise 3403 and 3405 must both be filled. A row with
        // only 3403 stays where it is.
        if (valore(200) || (valore(3403) && valore(3405)))
            indici.append(i);
    }
    return indici;
}

bool Flex::ArchiviaDatiTabella(KDTabDati* tabella, ContenitoreUndo* undo)
{
    if (!tabella)
        return false;
    const QList<int> indici = ArchiviaDatiTabella_GetRigheDaArchiviare(tabella);
    const RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    // The rows are copied before the deletion, because afterwards the indexes no longer point to
    // them.
    RigaList copie;
    for (int i : indici) {
        TipoRiga riga;
        if (righe->RigaGet(i, riga))
            copie.AddRiga(riga, false);
    }
    if (copie.count() == 0)
        return true;
    // Deletion comes before the archive is touched, so a refusal cannot leave a row in both lists.
    if (!GetCartella()->TabDatiRigheDeleteConUndoEConNotify(tabella, indici, true, undo))
        return true;
    if (undo)
        undo->AddUndoExamples(tabella, KDTabDati::ListaArchivio);
    tabella->GetRigheMap(KDTabDati::ListaArchivio)->AddRighe(copie, true);
    return true;
}

bool Flex::ArchiviaDatiTabelle(QList<KDTabDati*> tabelle)
{
    KivCartella* cartella = GetCartella();
    if (!cartella)
        return true;
    cartella->SalvaRigheEsempi();
    StoriaUndo& storia = cartella->GetStoriaUndo();
    // Stays null while undo is inactive, which ArchiviaDatiTabella accepts.
    ContenitoreUndo* undo = storia.isActiveUndo()
        ? new ContenitoreUndo(cartella, AppText(AppText::UNDO_RIGHECOPIA, -1))
        : nullptr;
    for (KDTabDati* tabella : qAsConst(tabelle))
        ArchiviaDatiTabella(tabella, undo);
    if (undo)
        storia.AggiungiRilasciaOperazioneUndo(undo);
    cartella->UpdateRigheEsempi(0, 0);
    // One notification after all the tables; the flag makes FInventory recalculate and FGeneral
    // rebuild its rules.
    ChangeNotifyAfterCommand(true);
    return true;
}
