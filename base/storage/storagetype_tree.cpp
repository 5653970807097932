// The block tree that storage versions 400 and 500 share: one walk a block,
// reading the records both versions store alike and calling the version's
// own readers for the rest.
#include "base/storage/storagetype.h"

#include "base/document/kivcartella.h"
#include "base/files/tipofileparsec.h"
#include "base/storage/storageblockwalk.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/defstrutabstampa.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tiporiga.h"

#include <QCoreApplication>

#include <memory>

template <typename Blocco> bool StorageType::readInTree(TreeVersion versione, Blocco& blocco)
{
    // The type of `blocco` selects the overload, so one call serves rows, views, columns and the
    // other blocks.
    return versione == TreeVersion::V500 ? DatiReadVersion500(blocco) : DatiReadVersion400(blocco);
}

bool StorageType::readDocumentTree(TreeVersion versione, const OwnRecords& own,
    const std::function<bool(const KDTabDati&)>& keepTable)
{
    // Letto means that the handler used the record and left it current. Avanzato means that a
    // nested reader has already moved to the record after its block, so the walk must not advance
    // again or it would skip one.
    return walkBlock(BlockDocument, [&](int id) {
        const ContCampo& cc = stream.GetContCampo();
        switch (id) {
        case RecordDocumentNumbers:
            cartella->SetTabellaIniziale(cc.CampoDatiGetInt(1));
            if (own)
                own(id, cc);
            return Esito::Letto;
        case BlockBaseData:
            return readInTree(versione, cartella->GetDatiBase()) ? Esito::Avanzato : Esito::Errore;
        case BlockEngine:
            return readEngineBlock() ? Esito::Avanzato : Esito::Errore;
        case BlockTable: {
            // The table stays owned here until it is accepted, so a failed read or a refusal by
            // `keepTable` deletes it. Without a `keepTable` function each table is added, and the
            // document takes over ownership.
            auto tabella = std::make_unique<KDTabDati>(cartella, 0);
            if (!readInTree(versione, *tabella))
                return Esito::Errore;
            if (!keepTable || keepTable(*tabella))
                cartella->AddKivDataUnit(tabella.release());
            return Esito::Avanzato;
        }
        case RecordEnd:
            return Esito::Fine;
        default:
            // Reached by records the walk does not know; without an own handler they are skipped.
            return own ? own(id, cc) : Esito::Ignoto;
        }
    });
}

bool StorageType::readTableTree(TreeVersion versione, KDTabDati& tabella,
    const std::function<void(RigaList&)>& keepRowList,
    const std::function<void(KDTabDati&)>& mendStoredFlags)
{
    // Kept for the error text: after the walk the stream stands behind the block and could no
    // longer tell where the table began.
    const qint64 inizio = stream.GetFileOffset();
    // readUnitTree sets this member from inside the walk. It is cleared for each table, or the
    // flag of the previous one would hide a missing unit record.
    unitRecordRead = false;
    bool contenuto = false;
    const bool letto = walkBlock(BlockTable, [&](int id) {
        const ContCampo& cc = stream.GetContCampo();
        // A unit block does not count as content here; the flag only separates an empty block from
        // one holding table numbers, rows or views without an identity.
        if (id == RecordTable || id == BlockRowList || id == BlockViews)
            contenuto = true;
        switch (id) {
        case RecordTable:
            tabella.NrCampoChiaveSet(cc.CampoDatiGetInt(1));
            tabella.SetTabProtetta(cc.CampoDatiGetInt(2) != 0);
            return Esito::Letto;
        case BlockUnit:
            // The cast selects the reader for the unit part; passing the table as it is would call
            // the table reader again.
            return readInTree(versione, static_cast<KivDataUnit&>(tabella)) ? Esito::Avanzato
                                                                            : Esito::Errore;
        case BlockRowList: {
            RigaList lista;
            if (!readInTree(versione, lista))
                return Esito::Errore;
            // The list ends with this case, so the function must take what it needs during the
            // call. Unlike `keepTable` it is called without a test and must not be empty.
            keepRowList(lista);
            return Esito::Avanzato;
        }
        case BlockViews: {
            ColonneVisteContainer viste;
            if (!readInTree(versione, viste))
                return Esito::Errore;
            tabella.SetVisteList(viste);
            return Esito::Avanzato;
        }
        default:
            return Esito::Ignoto;
        }
    });
    if (!letto)
        return false;
    // A table of unknown identity would be read as table 0 and, stored by no
    // flag, dropped by the next save with all its rows. A block that held
    // nothing known is the empty table 0 the document takes: with no flag
    // the next save leaves it out, and nothing is lost.
    if (!unitRecordRead && !contenuto)
        return true;
    // Example: a block with a row list but no unit record stops the whole read here, while a block
    // with neither has already returned true above.
    if (!unitRecordRead) {
        stream.SetFormatError(QCoreApplication::translate(
            "StorageType", "Damaged table near offset %1: the record that names it is missing")
                                  .arg(inizio));
        return false;
    }
    // Every table the writer stores carries one of the two flags; each
    // version mends one that lost both so that the next save keeps it.
    if (!tabella.IsSalvaConRighe() && !tabella.IsSalvaSenzaRighe())
        mendStoredFlags(tabella);
    // Done last, when the key field number, the rows and the views of the block are all in place.
    tabella.RiordinaChiavi(true);
    return true;
}

bool StorageType::readUnitTree(KivDataUnit& unit, const OwnRecords& own)
{
    // If the current record is no unit block, nothing is read and the record stays current for the
    // caller; this is not an error.
    if (stream.GetIdStru() != BlockUnit)
        return true;
    reportPosition();
    return walkBlock(BlockUnit, [&](int id) {
        const ContCampo& cc = stream.GetContCampo();
        if (id != RecordUnit)
            return own ? own(id, cc) : Esito::Ignoto;
        unitRecordRead = true;
        unit.SetId(cc.CampoDatiGetInt(1));
        unit.SetName(cc.CampoDatiGetString(2));
        unit.SetSalvaConRighe(cc.CampoDatiGetBool(10));
        unit.SetSalvaSenzaRighe(cc.CampoDatiGetBool(11));
        unit.SetIdTabellaSeguita(cc.CampoDatiGetInt(21));
        unit.SetIdTabellaCopia(cc.CampoDatiGetInt(22));
        unit.SetIdTabellaOrigine(cc.CampoDatiGetInt(23));
        unit.SetOrdineVisualizzazione(cc.CampoDatiGetInt(24));
        // Called after the common fields are set, so a version that gives one of them another
        // meaning can overwrite it.
        if (own)
            own(id, cc);
        return Esito::Letto;
    });
}

bool StorageType::readRowListTree(TreeVersion versione, RigaList& lista, const OwnRecords& own)
{
    // Returns before the clearing below, so a list without a block in the file keeps its contents.
    if (stream.GetIdStru() != BlockRowList)
        return true;
    lista.clear();
    reportPosition();
    // Version 400 reports its position before every 10th row, version 500
    // before every 15th.
    const int passo = versione == TreeVersion::V500 ? 15 : 10;
    return walkBlock(BlockRowList, [&](int id) {
        if (id != BlockRow)
            return own ? own(id, stream.GetContCampo()) : Esito::Ignoto;
        // The count is taken before the row is added, so the first row reports too: version 500
        // reports at 0, 15 and 30 rows.
        if (lista.count() % passo == 0)
            reportPosition();
        auto riga = std::make_unique<TipoRiga>();
        if (!readInTree(versione, *riga))
            return Esito::Errore;
        // Rows keep their stored numbers; a version-400 list whose counter
        // lags behind them must not hand out one of them again.
        if (versione == TreeVersion::V400 && riga->nrUnico > lista.nrUnicoUltimo)
            lista.nrUnicoUltimo = riga->nrUnico;
        lista.listaRighe.push_back(std::move(riga));
        return Esito::Avanzato;
    });
}

bool StorageType::readViewsTree(
    TreeVersion versione, ColonneVisteContainer& viste, const OwnRecords& own)
{
    if (stream.GetIdStru() != BlockViews)
        return true;
    viste.ClearColonneEViste();
    // The default view is named before the views are read.
    int vistaDefault = 0;
    const bool letto = walkBlock(BlockViews, [&](int id) {
        const ContCampo& cc = stream.GetContCampo();
        switch (id) {
        case RecordViews:
            vistaDefault = cc.CampoDatiGetInt(1);
            if (own)
                own(id, cc);
            return Esito::Letto;
        case BlockView: {
            ColonnaList vista;
            if (!readInTree(versione, vista))
                return Esito::Errore;
            viste.SetVista(vista);
            return Esito::Avanzato;
        }
        default:
            return own ? own(id, cc) : Esito::Ignoto;
        }
    });
    // Set after the walk, when the views exist; with no such record in the block the number is 0.
    viste.SetDefaultNrVista(vistaDefault);
    return letto;
}

bool StorageType::readViewTree(TreeVersion versione, ColonnaList& vista, const OwnRecords& own)
{
    // There is no test of the current record as in readUnitTree, so the caller must have found the
    // view's control record first.
    return walkBlock(BlockView, [&](int id) {
        const ContCampo& cc = stream.GetContCampo();
        switch (id) {
        case RecordView:
            vista.SetNomeVista(cc.CampoDatiGetString(1), false);
            if (own)
                own(id, cc);
            return Esito::Letto;
        case BlockPrint: {
            // Starts from the settings the view already has, so whatever the block does not
            // mention keeps its value. The view gets the result only if the block was read without
            // error.
            DefStruTabStampa stampa = vista.GetDefStruTabStampa();
            if (!readInTree(versione, stampa))
                return Esito::Errore;
            vista.SetDefStruTabStampa(stampa);
            return Esito::Avanzato;
        }
        case BlockColumn: {
            TipoColonna colonna(true);
            if (!readInTree(versione, colonna))
                return Esito::Errore;
            // Columns are appended as they come, so their order in the view is that of the file.
            vista.append(colonna);
            return Esito::Avanzato;
        }
        default:
            return own ? own(id, cc) : Esito::Ignoto;
        }
    });
}
