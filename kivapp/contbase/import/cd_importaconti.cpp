/*
 * Merges imported rows into an accounts or categories table. Rows come from another accounting
 * file or from text with a header line, and both ways end in the same merge, which matches each
 * row to the table by group, section or account. Depending on the options, unknown rows are
 * inserted beside their source neighbours and known ones get a new description or opening balance.
 * The engine is told of the inserted rows once all are in place, and the whole change is one undo
 * step. Two further searches find where a single account or a group's row belongs.
 */
#include "kivapp/contbase/import/cd_importaconti.h"

#include "base/document/kivcartella.h"
#include "base/import/defstrutdatiexport.h"
#include "base/import/tipofileimporta.h"
#include "base/prompt/iimportamovprompt.h"
#include "base/services/apptext.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittoolaccess.h"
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
#include "kivapp/contbase/texts/contatext.h"
#include "kivapp/contbase/texts/doppiamsg.h"

namespace {

const QString& section()
{
    static const QString text = QStringLiteral("IMPORTACONTA_CONTI");
    return text;
}

// The first character decides: ".C1", ",P1" and ";S1" are cost centres, while "1000" and an empty
// account are not.
bool isCostCentre(const QString& account)
{
    return account.startsWith(QLatin1Char('.')) || account.startsWith(QLatin1Char(','))
        || account.startsWith(QLatin1Char(';'));
}

} // namespace

// For interactive use: starts from the options last stored for this source, and the merge shows
// the dialog before touching the table.
CD_ImportaConti::CD_ImportaConti(ContBase* engine, const QString& fileName, bool fromClipboard)
    : CD_Importa(engine, fileName, fromClipboard)
    , showOptions(true)
{
    if (engine && engine->GetCartella())
        params.SysKey_GetValue(
            engine->GetCartella(), section(), QStringLiteral("FILENAME_") + fileName);
    params.fileName = fileName;
}

// For callers that already have the options: the merge shows no dialog, and stored options are
// neither read nor written on this path.
CD_ImportaConti::CD_ImportaConti(ContBase* engine, const QString& fileName,
    const ImportaConti_Parametri& options, bool fromClipboard)
    : CD_Importa(engine, fileName, fromClipboard)
    , showOptions(false)
    , params(options)
{
    params.fileName = fileName;
}

bool CD_ImportaConti::Importa_AC2(KDTabDati* table)
{
    if (!engine || !table)
        return false;
    CD_ImportaSorgente source(fileName);
    if (!source.cartella())
        return false;
    ContBase* other = source.engine();
    if (!other) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(
                DoppiaMsg(DoppiaMsg::NON_DOPPIA, -1), source.cartella()->GetNomeFile(), nullptr);
        return false;
    }
    KivCartella* cartella = source.cartella();
    // A source without a categories table falls back to its accounts table, even when the
    // destination is categories.
    KDTabDati* from = toCategories && cartella->GetTabDati(IdCategories)
        ? cartella->GetTabDati(IdCategories)
        : cartella->GetTabDati(IdAccounts);
    // Converted while the source is still open, since the lookup of user columns reads the source
    // table. If neither table exists, the row list is left as it was and the merge still runs.
    if (from)
        rows = ConvertiRigaList(*from->GetRigheMap(KDTabDati::ListaBase), from, table, false);
    source.Rilascia();
    return AggiungiRighe_TabConti(table);
}

bool CD_ImportaConti::ImportaTxtColHeader(KDTabDati* table)
{
    if (!engine || !table)
        return false;
    ListaContCampo lines;
    // An unreadable text has been reported; the merge finds no rows then.
    ReadDataInListaCC(lines);
    ContCampo columnMap;
    TipoFileImporta::ListaCC_CreaNdcField(table, lines, columnMap);
    TipoFileImporta::ListaCC_ConvertiInRigaList(table, lines, columnMap, rows);
    TipoFileImporta::RigaList_VerificaDati(table, DefStrutDatiExport::Tab, rows, true);
    return AggiungiRighe_TabConti(table);
}

bool CD_ImportaConti::Dialog_Esegui()
{
    KivCartella* cartella = engine ? engine->GetCartella() : nullptr;
    if (!cartella)
        return false;
    ImportaConti_Parametri chosen = params;
    IImportaMovPrompt::Liste liste;
    // The merge ignores the opening balance option for categories, so the dialog is told to hide
    // it.
    liste.nascondiApertura = toCategories;
    if (!IImportaMovPrompt::Get()->ImportaOpzioni(
            IImportaMovPrompt::Opzioni::Conti, engine, chosen, liste, nullptr))
        return false;
    params = chosen;
    params.SysKey_SetValue(cartella, section(), QStringLiteral("FILENAME_") + fileName);
    return true;
}

// Returns false when the document or table is missing or the options are cancelled. Otherwise it
// returns true, even if no row was changed or the user stopped the loop halfway.
bool CD_ImportaConti::AggiungiRighe_TabConti(KDTabDati* table)
{
    KivCartella* cartella = engine ? engine->GetCartella() : nullptr;
    if (!cartella || !table)
        return false;
    if (showOptions && !Dialog_Esegui())
        return false;
    RigaList* tableRows = table->GetRigheMap(KDTabDati::ListaBase);
    // Undo puts this full copy back, so it must be taken before the first insertion or edit.
    const RigaList before = *tableRows;
    const bool multiCurrency = engine->datiBaseConta.ConMultidivisa;
    QList<int> inserted;
    bool changed = false;
    // Index of the last row matched or inserted. With -1, a first unknown row goes to the top;
    // after a match at row 7, two unknown rows go to 8 and 9.
    int position = -1;
    {
        const WaitToolAccess wait(AppText(AppText::WAIT_OPERAZIONEINCORSO, -1), rows.count());
        for (int i = 0; i < rows.count(); ++i) {
            // A stop keeps the rows merged so far; they are still announced and recorded for undo
            // below.
            if (!wait.Step())
                break;
            const TipoRiga& imported = *rows.at(i);
            const QString group = imported.CampoDatiGetString(NcdGroup);
            const QString sectionCode = imported.CampoDatiGetString(NcdSection);
            const QString account = imported.CampoDatiGetString(NcdAccount);
            const QString description = imported.CampoDatiGetString(NcdDescription);
            int match = -1;
            bool found = false;
            // The first filled field picks the search. A section row must match on section and
            // description together, while group and account each suffice alone.
            if (!group.isEmpty())
                found = tableRows->GetNrRiga(NcdGroup, group, match);
            else if (!sectionCode.isEmpty())
                found = tableRows->GetNrRiga(
                    NcdSection, sectionCode, NcdDescription, description, match);
            else if (!account.isEmpty())
                found = tableRows->GetNrRiga(NcdAccount, account, match);
            else {
                // A row without any key is not imported, but it moves the insertion point one row
                // on.
                ++position;
                continue;
            }
            // Done before the cost centre test, so a known cost centre still serves as an anchor
            // when cost centres are left out.
            if (found)
                position = match;
            if (isCostCentre(account) && !params.opCentriCosto)
                continue;
            if (!found) {
                if (!params.opAggNuovi)
                    continue;
                ++position;
                TipoRiga copy = imported;
                // With 10 rows in the table and a position of 15, the new row ends up at index 10;
                // position is then cut back to 10 so that the next row follows it.
                table->RigheInsert(position, copy, true);
                // Past the end the row is appended, and later insertions
                // before it move it: it is told to the engine where it lies
                // in the end.
                position = qMin(position, tableRows->count() - 1);
                inserted.append(tableRows->at(position)->nrUnico);
                changed = true;
                continue;
            }
            // The table's row is fetched into a local one, edited and written back, so columns not
            // chosen in the options keep their values.
            TipoRiga row;
            tableRows->RigaGet(match, row);
            // An empty imported description also replaces the existing one.
            if (params.opSostDescrizione)
                row.CampoDatiSet(NcdDescription, description);
            if (!toCategories && params.opSostSaldoAper) {
                // In a multi-currency document only the currency opening column is written, and
                // NcdOpening is left alone; otherwise it is the reverse.
                if (multiCurrency)
                    row.CampoDatiSet(
                        NcdOpeningCurrency, imported.CampoDatiGetString(NcdOpeningCurrency));
                else
                    row.CampoDatiSet(NcdOpening, imported.CampoDatiGetString(NcdOpening));
            }
            tableRows->RigaSet(match, row);
            // Follows the options, not the values: a matched row counts as changed even if the new
            // text equals the old.
            changed
                = changed || params.opSostDescrizione || (!toCategories && params.opSostSaldoAper);
        }
    }
    for (const int unique : inserted) {
        int index = -1;
        if (tableRows->GetNrRiga(long(unique), index))
            engine->ChangeNotifyRigaAfter(table->GetId(), index, TabDatiPosition::SourceImport);
    }
    table->NotifyViewResetTable();
    if (changed) {
        table->SetModified(true, true);
        StoriaUndo& history = cartella->GetStoriaUndo();
        if (history.isActiveUndo()) {
            auto command = std::make_unique<ContenitoreUndo>(
                cartella, ContaText(ContaText::UNDO_IMPORTACONTI, -1));
            command->AddUndo(TipoOpUndo::ReplaceAllRighe, table)->SetRigheUndo(before);
            history.AggiungiRilasciaOperazioneUndo(command.release());
        }
    }
    return true;
}

// Finds the index at which to insert an account in a table sorted by account. Accounts compare as
// text, so "200" comes before "30". With rows 1000, 1010, a row without account and 2000, the
// account 1500 gets index 2, right after 1010. A row without account that carries the given group
// ends the search at its own index.
int CD_ImportaConti::ControllaRigaInserimentoConto(
    int start, const QString& account, const QString& group, KDTabDati* table)
{
    const RigaList* rowsOf = table ? table->GetRigheMap(KDTabDati::ListaBase) : nullptr;
    if (!rowsOf || rowsOf->count() == 0)
        return 0;
    // Start counts from 1 and matters only if the first account met is already not smaller: start
    // 5 then gives index 4.
    int candidate = start > 0 ? start - 1 : 0;
    int emptyAccount = -1;
    for (int i = 0; i < rowsOf->count(); ++i) {
        const TipoRiga& row = *rowsOf->at(i);
        const QString rowAccount = row.CampoDatiGetString(NcdAccount);
        if (!rowAccount.isEmpty()) {
            if (rowAccount < account) {
                candidate = i + 1;
                emptyAccount = -1;
            } else {
                return emptyAccount >= 0 ? emptyAccount : candidate;
            }
        } else if (row.CampoDatiGetString(NcdGroup) == group) {
            // With an empty group, a row lacking both account and group matches here too.
            return i;
        } else if (emptyAccount < 0) {
            emptyAccount = candidate;
        }
    }
    // No larger or equal account and no matching group row was met, so the place is the end of the
    // table.
    return rowsOf->count();
}

// Finds the index just after the first unbroken run of rows whose NcdGr field equals the group.
// For A, A, B, A and group A it returns 2; the later A is not reached. If the group is absent or
// its run reaches the last row, the result is the row count.
int CD_ImportaConti::ControllaRigaInserimentoGruppo(const QString& group, KDTabDati* table)
{
    const RigaList* rowsOf = table ? table->GetRigheMap(KDTabDati::ListaBase) : nullptr;
    if (!rowsOf || rowsOf->count() == 0)
        return 0;
    bool inRun = false;
    for (int i = 0; i < rowsOf->count(); ++i) {
        const bool member = rowsOf->at(i)->CampoDatiGetString(NcdGr) == group;
        if (member)
            inRun = true;
        else if (inRun)
            return i;
    }
    return rowsOf->count();
}
