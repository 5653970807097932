/*
 * Merges imported VAT codes into the destination's VAT-codes table. One entry point copies the
 * rows of another accounting file, the other parses text with a header line; both leave their
 * result in the shared row list and end in the same merge. The merge asks for the options, adds
 * the missing rows or replaces the whole table, then marks the table modified, asks for a
 * recalculation and records one undo step. The row list must therefore be filled before the merge
 * starts.
 */
#include "kivapp/contbase/import/cd_importacodiva.h"

#include "base/document/kivcartella.h"
#include "base/import/defstrutdatiexport.h"
#include "base/import/tipofileimporta.h"
#include "base/prompt/iimportamovprompt.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiporiga.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/operazioneundo.h"
#include "base/undo/storiaundo.h"
#include "base/values/contcampo.h"
#include "base/values/listacontcampo.h"
#include "base/values/tabdatiposition.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/import/cd_importasorgente.h"
#include "kivapp/contbase/texts/contamsg.h"
#include "kivapp/contbase/texts/contatext.h"

namespace {

// Shared by the reading and the storing of the options: both must use the same section, or stored
// options would not be found again.
const QString& section()
{
    static const QString text = QStringLiteral("IMPORTACONTA_CODIVA");
    return text;
}

} // namespace

CD_ImportaCodIva::CD_ImportaCodIva(ContBase* engine, const QString& fileName, bool fromClipboard)
    : CD_Importa(engine, fileName, fromClipboard)
{
    // Options are looked up per source name; an empty name gives the bare key "FILENAME_", so all
    // nameless sources of a document share one set.
    if (engine && engine->GetCartella())
        params.SysKey_GetValue(
            engine->GetCartella(), section(), QStringLiteral("FILENAME_") + fileName);
    // Set after the load, so the current name holds whatever the stored options contain.
    params.fileName = fileName;
}

// Null when the engine, its document or the table itself is missing; callers test this one result
// instead of the three.
KDTabDati* CD_ImportaCodIva::table() const
{
    KivCartella* cartella = engine ? engine->GetCartella() : nullptr;
    return cartella ? cartella->GetTabDati(IdVatCodes) : nullptr;
}

bool CD_ImportaCodIva::LeggiDialog()
{
    KivCartella* cartella = engine ? engine->GetCartella() : nullptr;
    if (!cartella)
        return false;
    // The dialog edits a copy, so cancelling leaves the current options untouched and nothing is
    // stored.
    ImportaCodIva_Parametri chosen = params;
    if (!IImportaMovPrompt::Get()->ImportaOpzioni(IImportaMovPrompt::Opzioni::CodIva, engine,
            chosen, IImportaMovPrompt::Liste(), nullptr))
        return false;
    params = chosen;
    params.SysKey_SetValue(cartella, section(), QStringLiteral("FILENAME_") + fileName);
    return true;
}

bool CD_ImportaCodIva::Importa_CodIva()
{
    KDTabDati* codes = table();
    if (!codes || !LeggiDialog())
        return false;
    // Taken before either step, so undo brings back the original table even when rows are first
    // added and then the whole table is replaced.
    const RigaList before = *codes->GetRigheMap(KDTabDati::ListaBase);
    bool changed = false;
    if (params.opAggNuovi)
        changed = Importa_CodIva_AggiungiNuovi();
    // Asked to replace, the table takes the rows imported, none included:
    // one step of the history takes it back.
    if (params.opRimpiazzaRighe)
        changed = Importa_CodIva_RimpiazzaRighe();
    if (!changed)
        return false;
    // The engine needs no test here: a table was found above, which takes both an engine and a
    // document.
    KivCartella* cartella = engine->GetCartella();
    codes->SetModified(true, true);
    engine->datiBaseConta.DeveRicalcolareTutto = true;
    codes->NotifyViewResetTable();
    StoriaUndo& history = cartella->GetStoriaUndo();
    if (history.isActiveUndo()) {
        auto command = std::make_unique<ContenitoreUndo>(
            cartella, ContaText(ContaText::UNDO_IMPORTACODIVA, -1));
        command->AddUndo(TipoOpUndo::ReplaceAllRighe, codes)->SetRigheUndo(before);
        // The unique_ptr gives up the command here, so it must not be used afterwards.
        history.AggiungiRilasciaOperazioneUndo(command.release());
    }
    return true;
}

// Walks the imported rows in order while remembering the table position of the last row matched or
// inserted, so that new rows land next to the neighbours they had in the source. Rows already in
// the table serve only as anchors.
bool CD_ImportaCodIva::Importa_CodIva_AggiungiNuovi()
{
    KDTabDati* codes = table();
    if (!codes)
        return true;
    RigaList* tableRows = codes->GetRigheMap(KDTabDati::ListaBase);
    int insertion = -1;
    bool insertionSet = false;
    QList<int> inserted;
    for (int i = 0; i < rows.count(); ++i) {
        const TipoRiga& imported = *rows.at(i);
        const QString group = imported.CampoDatiGetString(NcdGroup);
        const QString code = imported.CampoDatiGetString(NcdVatCode);
        const QString description = imported.CampoDatiGetString(NcdDescription);
        const QString gr = imported.CampoDatiGetString(NcdGr);
        if (group.isEmpty() && code.isEmpty() && description.isEmpty() && gr.isEmpty()) {
            insertion = i;
            insertionSet = true;
            continue;
        }
        int found = -1;
        bool exists = false;
        // Only the first filled field decides: a row with both group and code is searched by group
        // alone. A row with nothing but the NcdGr field is not searched for, so it counts as new.
        if (!group.isEmpty())
            exists = tableRows->GetNrRiga(NcdGroup, group, found);
        else if (!code.isEmpty())
            exists = tableRows->GetNrRiga(NcdVatCode, code, found);
        else if (!description.isEmpty())
            exists = tableRows->GetNrRiga(NcdDescription, description, found);
        if (exists) {
            insertion = found;
            insertionSet = true;
            continue;
        }
        // After a match at table row 5, the next two unknown rows go to 6 and 7. Before there is
        // an anchor, the row's own index in the imported list is used.
        const int position = insertionSet ? insertion + 1 : i;
        insertion = position;
        insertionSet = true;
        TipoRiga copy = imported;
        codes->RigheInsert(position, copy, true);
        // Past the end the row is appended; later insertions before it move
        // it: the engine hears of it where it lies in the end.
        const int at = qMin(position, tableRows->count() - 1);
        inserted.append(tableRows->at(at)->nrUnico);
    }
    if (!inserted.isEmpty()) {
        // Runs after all insertions, when the indexes no longer shift; a unique number that is not
        // found is skipped.
        for (const int unique : inserted) {
            int index = -1;
            if (tableRows->GetNrRiga(long(unique), index))
                engine->ChangeNotifyRigaAfter(IdVatCodes, index, TabDatiPosition::SourceImport);
        }
        engine->ChangeNotifyAfterCommand(false);
    }
    return true;
}

bool CD_ImportaCodIva::Importa_CodIva_RimpiazzaRighe()
{
    if (KDTabDati* codes = table()) {
        // The table is handed a local copy, so the imported list itself stays out of its reach.
        RigaList copy = rows;
        codes->SetRighe(&copy);
    }
    return true;
}

bool CD_ImportaCodIva::Importa_CodIva_AC2()
{
    if (!table())
        return false;
    CD_ImportaSorgente source(fileName);
    if (!source.cartella())
        return false;
    ContBase* other = source.engine();
    KDTabDati* from = other ? source.cartella()->GetTabDati(IdVatCodes) : nullptr;
    if (!from) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(
                ContaMsg(ContaMsg::NON_CODIVA, -1), source.cartella()->GetNomeFile(), nullptr);
        return false;
    }
    // The rows must be copied before the release below, because the table they come from belongs
    // to the source document. The dialog and the merge then run without that document.
    rows = *from->GetRigheMap(KDTabDati::ListaBase);
    source.Rilascia();
    return Importa_CodIva();
}

bool CD_ImportaCodIva::ImportaTxtColHeader()
{
    KDTabDati* codes = table();
    if (!codes)
        return false;
    ListaContCampo lines;
    // Reported by the reading; asking for options on nothing helps nobody.
    if (!ReadDataInListaCC(lines))
        return false;
    // The order matters: the map ties the text's columns to table columns, the conversion needs
    // the map, and the check needs the converted rows.
    ContCampo columnMap;
    TipoFileImporta::ListaCC_CreaNdcField(codes, lines, columnMap);
    TipoFileImporta::ListaCC_ConvertiInRigaList(codes, lines, columnMap, rows);
    TipoFileImporta::RigaList_VerificaDati(codes, DefStrutDatiExport::Tab, rows, true);
    return Importa_CodIva();
}
