/*
 * Gives the imports their common groundwork: a hold on the destination document, the reading of
 * the source text, and the conversion of rows between two tables whose user columns may be
 * numbered differently. A list is converted row by row, and each value must pass the destination
 * table's own check before it is stored. The constructor and destructor pair up around one
 * document reference, so a copied object would release it twice.
 */
#include "kivapp/contbase/import/cd_importa.h"

#include "base/document/kivcartella.h"
#include "base/import/defstrutdatiexport.h"
#include "base/import/tipofileimporta.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tiporiga.h"
#include "base/values/listacontcampo.h"
#include "base/values/tabdatiposition.h"
#include "kivapp/contbase/contbase.h"
#include "system/systemmsg.h"

namespace {

// Columns the user added to a table are numbered from here.
constexpr int FirstUserColumn = 4096;

} // namespace

CD_Importa::CD_Importa(ContBase* engine, const QString& fileName, bool fromClipboard)
    : engine(engine)
    , fileName(fileName)
    , fromClipboard(fromClipboard)
{
    if (engine && engine->GetCartella())
        engine->GetCartella()->ReferenceAdd();
}

CD_Importa::~CD_Importa()
{
    // Gives back the reference taken in the constructor. The document is asked of the engine
    // again, so the engine must outlive this object and still return the same document.
    if (engine)
        KivCartMgr::RilasciaRiferimento(engine->GetCartella());
}

bool CD_Importa::ReadDataInListaCC(ListaContCampo& lines)
{
    DefStrutDatiExport source;
    source.fileName = fileName;
    source.unicode = utf8;
    source.importFromClipboard = fromClipboard;
    source.separator = QChar();
    // An empty file name is reported here but does not end the method; the result still comes from
    // the read below.
    if (!fromClipboard && fileName.isEmpty() && ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(SystemMsg(SystemMsg::ERR_FILENONTROVATO, -1), fileName, nullptr);
    // Read into a local list, so a failed read leaves the caller's lines as they were.
    ListaContCampo read;
    if (!TipoFileImporta::FileReadInListaCC(source, read)) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->SetMsgDisplay(true);
        return false;
    }
    lines = read;
    return true;
}

void CD_Importa::ConvertiRigaList_Riga(KDTabDati* source, const TipoRiga& sourceRow,
    KDTabDati* destination, TipoRiga& destinationRow, bool onlyUserColumns)
{
    if (!engine || !destination)
        return;
    const ColonnaList colonne = destination->GetVisteList().GetListaCampi();
    for (int i = 0; i < colonne.length(); ++i) {
        const TipoColonna colonna = colonne.GetColonnaAtPosition(i);
        if (colonna.IsDiSistemaProtetto())
            continue;
        const int ncd = colonna.GetNrCampoDati();
        int sourceNcd = ncd;
        // Program columns keep their number: 1010 is read from 1010. A user column numbered 4100
        // here may be 4097 in the source, so it is looked up by XML name; 0 stands for no such
        // column and gives an empty value.
        if (ncd < FirstUserColumn) {
            if (onlyUserColumns)
                continue;
        } else {
            sourceNcd = source && source->ExistColonna(colonna.GetNomeCampoXML())
                ? source->GetColonnaNcdByXmlName(colonna.GetNomeCampoXML())
                : 0;
        }
        QString value = sourceNcd > 0 ? sourceRow.CampoDatiGetString(sourceNcd) : QString();
        const TabDatiPosition position(
            destination->GetId(), KDTabDati::ListaBase, -1, ncd, TabDatiPosition::SourceImport);
        // The check runs the engine's clean-up of the value first.
        if (destination->TestaValore(position, value))
            destinationRow.CampoDatiSet(ncd, value);
    }
}

RigaList CD_Importa::ConvertiRigaList(
    const RigaList& sourceRows, KDTabDati* source, KDTabDati* destination, bool keepStyle)
{
    RigaList result;
    if (!source || !destination)
        return result;
    for (int i = 0; i < sourceRows.count(); ++i) {
        const TipoRiga& from = *sourceRows.at(i);
        TipoRiga row;
        ConvertiRigaList_Riga(source, from, destination, row, false);
        // Style and mark are fields of the row, not columns, so the conversion above does not
        // carry them over.
        if (keepStyle) {
            row.stileNr = from.stileNr;
            row.SetMarkID(from.GetMarkID());
        }
        result.AddRiga(row, true);
    }
    return result;
}
