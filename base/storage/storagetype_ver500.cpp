// Storage version 500: the document as a tree of blocks of the record stream.
// The walks it shares with version 400 are in storagetype_tree.cpp; its own
// records and the writer are here.
#include "base/storage/storagetype.h"

#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "base/document/kivcartellareader.h"
#include "base/files/tipofileparsec.h"
#include "base/services/appmsg.h"
#include "base/services/cprogrversion.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "base/storage/storageblockwalk.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/defstrutabstampa.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiporiga.h"
#include "system/cstringconversione.h"
#include "system/cstringnumero.h"

#include <QCoreApplication>
#include <QLocale>

#include <array>
#include <memory>

namespace {

// Looks the text up in the "StorageType" context, so these strings sit with the class's own
// translations though this helper is no member. Without a matching translation Qt returns the text
// unchanged.
QString trStorage(const char* text)
{
    return QCoreApplication::translate("StorageType", text);
}

// Page sizes and margins are 64-bit numbers in decimal text; 0 is left out.
qint64 int64Get(const ContCampo& cc, int ncd)
{
    // An absent field gives empty text, which reads as 0; that is how a zero left out by int64Set
    // comes back.
    return qint64(CStringNumero::ConvToli(cc.CampoDatiGetString(ncd)));
}

// The reverse of int64Get: 21000 goes in as "21000", while 0 goes in as a null string and returns
// as 0 on reading.
void int64Set(ContCampo& cc, int ncd, qint64 value)
{
    cc.CampoDatiSet(ncd, value == 0 ? QString() : QString::number(value));
}

// The print flags of the print definition's record 3, fields 1 to 12.
const std::array<bool DefStruTabStampa::*, 12> printFlags { {
    &DefStruTabStampa::stIntApp,
    &DefStruTabStampa::stIntTab,
    &DefStruTabStampa::stIntTestoTab,
    &DefStruTabStampa::stIntCol,
    &DefStruTabStampa::stIntNumPagina,
    &DefStruTabStampa::stIntOra,
    &DefStruTabStampa::stIntData,
    &DefStruTabStampa::stNumRiga,
    &DefStruTabStampa::stGriglia,
    &DefStruTabStampa::largeFont,
    &DefStruTabStampa::pageBreak,
    &DefStruTabStampa::stAsScreen,
} };

} // namespace

// ---------------------------------------------------------------- document

bool StorageType::DatiReadVersion500_Start()
{
    // The calls below dereference cartella without testing it again, so a missing document has to
    // stop here.
    if (!cartella)
        return false;
    return DatiReadVersion500();
}

// Expects the stream to stand already on the first record, since the identifier is tested before
// anything is read. The handler passed to readDocumentTree takes the records whose layout belongs
// to this version and leaves the others to the shared walk.
bool StorageType::DatiReadVersion500()
{
    // A file whose records do not begin with the document is no document.
    if (stream.GetIdStru() != BlockDocument) {
        // No read has failed at this point, so the stream has no reason of its own to report; the
        // message has to be set before returning false.
        stream.SetFormatError(trStorage("The file holds no document"));
        return false;
    }
    KivCartellaReader lettore(*cartella);
    // The end record closes the document; like every block it also ends at a
    // record below its inner level. A file that stops before either fails
    // in the walk's next read.
    const auto own = [&](int id, const ContCampo& cc) {
        // The result tells the walk where the stream stands. Letto means only the current record
        // was used and the walk must read on; Avanzato means a nested reader has already moved
        // past its block; Ignoto leaves the record to the walk; Errore ends it.
        switch (id) {
        case RecordDocumentNumbers:
            // Only field 2 is taken in this handler; the writer also puts the starting table in
            // field 1 of the same record.
            lettore.SetNumeroMemorizzato(cc.CampoDatiGetInt(2));
            return Esito::Letto;
        case RecordDocumentVersions:
            lettore.SetVersioneCreazione(cc.CampoDatiGetString(1));
            lettore.SetVersioneUltimoSalvataggio(cc.CampoDatiGetString(2));
            lettore.SetVersioneMassima(cc.CampoDatiGetString(3));
            lettore.SetVersioneCompatibilita(cc.CampoDatiGetString(4));
            return Esito::Letto;
        // The writer puts the versions record before this one, so a version read there is already
        // set and wins. Field 1000 serves only when the version of the last save is still empty.
        case RecordDocumentAttributes:
            // Fields 1000 and 1001 are where older programs kept their version.
            if (cartella->GetVersioneUltimoSalvataggio().isEmpty())
                lettore.SetVersioneUltimoSalvataggio(cc.CampoDatiGetString(1000));
            {
                // The map belongs to the stream and is const here, so the two version fields are
                // blanked in a copy. Left in, they would become document attributes and go back
                // into the file at the next save.
                ContCampo attributi = cc;
                attributi.CampoDatiVuota(1000);
                attributi.CampoDatiVuota(1001);
                lettore.SetAttributi(attributi);
            }
            return Esito::Letto;
        case BlockRowList: {
            // The list is read into a local one because its type, which decides where it belongs,
            // is known only after its own record has been read.
            RigaList lista;
            if (!DatiReadVersion500(lista))
                return Esito::Errore;
            // A type for which the document has no list gives null: the rows are dropped, but
            // their block has been consumed, so reading goes on with the next record.
            if (RigaList* destinazione = cartella->GetRigheCartella(lista.tipoLista))
                *destinazione = std::move(lista);
            return Esito::Avanzato;
        }
        default:
            return Esito::Ignoto;
        }
    };
    return readDocumentTree(TreeVersion::V500, own, nullptr);
}

// Writes the numbers, versions and attributes, then the base data, the engine block, the five
// document row lists, the tables and last the end record. The first failure returns false at once,
// leaving the file incomplete.
bool StorageType::DatiWriteVersion500()
{
    if (!cartella)
        return false;
    // The level is restarted for each save. A save that failed part way returned without its
    // endBlock calls, so the level cannot be relied on to be back at 0.
    stream.livelloScrittura = 0;
    if (!beginBlock(BlockDocument))
        return false;
    ContCampo record1;
    record1.CampoDatiSetInt(1, cartella->GetTabellaIniziale());
    record1.CampoDatiSetInt(2, cartella->GetNumeroMemorizzato());
    if (!writeRecord(record1, RecordDocumentNumbers))
        return false;
    ContCampo record2;
    record2.CampoDatiSet(1, cartella->GetVersioneCreazione());
    // The file gets the version of the running program, not the last-save version the document was
    // loaded with; the document's own value is not changed here.
    record2.CampoDatiSet(2, CProgrVersion::GetCurrentVersionString());
    record2.CampoDatiSet(3, CProgrVersion::GetVersionMax(cartella->GetVersioneMassima()));
    record2.CampoDatiSet(4, cartella->VersionCompatibility());
    // Field 2000 stays in the document; only the file leaves it out.
    ContCampo record5 = cartella->GetAttributi();
    record5.CampoDatiSet(2000, QString());
    if (!writeRecord(record2, RecordDocumentVersions)
        || !writeRecord(record5, RecordDocumentAttributes))
        return false;
    // The base data comes before any rows or tables, and the engine block follows even though it
    // carries no values.
    if (!DatiWriteVersion500(cartella->GetDatiBase()) || !writeEngineBlock())
        return false;
    // The loop counts on GetRigheCartella giving a list for each number from 1 to 5, as the
    // pointer is used directly.
    for (int tipo = 1; tipo <= 5; ++tipo) {
        RigaList* lista = cartella->GetRigheCartella(tipo);
        // The type is stamped before writing because it goes out as field 3 of the list's record,
        // and on reading that field alone selects the document's list. A list with a stale number
        // would come back in another list's place.
        lista->tipoLista = tipo;
        if (!DatiWriteVersion500(*lista))
            return false;
    }
    AppMsg titolo(AppMsg::SALVAFILE, -1);
    titolo.addArg(stream.GetNomeFileCompleto());
    // The total is the number of data units, including those that are no tables; the loop
    // therefore steps for each unit, written or not.
    WaitToolAccess progress(titolo, cartella->GetKivDataUnitCount());
    for (int i = 0; i < cartella->GetKivDataUnitCount(); ++i) {
        // The cast gives null for a unit that is no KDTabDati, and such a unit is passed over
        // without an error.
        if (auto* tabella = qobject_cast<KDTabDati*>(cartella->GetKivDataUnitAt(i))) {
            if (!DatiWriteVersion500(*tabella))
                return false;
        }
        // The access object may hold no wait tool, so it is tested before the step.
        if (progress.GetWaitTool())
            progress->Step();
    }
    // The end record is written by its identifier alone, after the last table. It is the record
    // the reader takes as the close of the document.
    if (!stream.WriteStru(RecordEnd))
        return false;
    endBlock();
    return true;
}

// ---------------------------------------------------------------- base data

bool StorageType::DatiReadVersion500(DatiBaseCartella& datiBase)
{
    // The handler runs once for each record the walk offers and takes the fields from the stream's
    // current map, so the map is fetched inside the handler and not kept between records.
    return walkBlock(BlockBaseData, [&](int id) {
        const ContCampo& cc = stream.GetContCampo();
        switch (id) {
        case RecordBaseData: {
            datiBase.intestazione1 = cc.CampoDatiGetString(10);
            datiBase.intestazione2 = cc.CampoDatiGetString(11);
            // The rounding is split over fields 20 and 22, decimals and then rounding type, with
            // the password in field 21 between them.
            datiBase.SetArrotondaImporto(
                CArrotonda(cc.CampoDatiGetInt(20), cc.CampoDatiGetInt(22)));
            datiBase.password = cc.CampoDatiGetString(21);
            // Field 33 decides for the whole group. If it is used, all four languages come from
            // locale names in 33 to 36; otherwise they come from the numbers in 30 to 32, which
            // have no counterpart for the format language, so that one keeps its value.
            if (cc.IsCampoDatiUsed(33)) {
                datiBase.SetLangCurrent(QLocale(cc.CampoDatiGetString(33)));
                datiBase.SetLangCreation(QLocale(cc.CampoDatiGetString(34)));
                datiBase.SetLangCreationDesiderata(QLocale(cc.CampoDatiGetString(35)));
                datiBase.SetLangFormat(QLocale(cc.CampoDatiGetString(36)));
            } else {
                datiBase.SetLangCurrent(cc.CampoDatiGetInt(30));
                datiBase.SetLangCreation(cc.CampoDatiGetInt(31));
                // A desired language of 0 counts as not given and falls back to the creation
                // language: with 1040 in field 31 and 0 in field 32 the result is 1040, while 1033
                // in field 32 would be kept.
                const int desiderata = cc.CampoDatiGetInt(32);
                datiBase.SetLangCreationDesiderata(
                    desiderata != 0 ? desiderata : cc.CampoDatiGetInt(31));
            }
            return Esito::Letto;
        }
        case RecordBaseDataFreeKeys:
            // Assigned from a const map, so this is a copy; the stream's own map stays as it is.
            datiBase.ccVarLibereChiave = cc;
            return Esito::Letto;
        case RecordBaseDataFreeValues:
            datiBase.ccVarLibereValore = cc;
            return Esito::Letto;
        default:
            return Esito::Ignoto;
        }
    });
}

// Stores each of the current, creation and desired languages twice, as a number in 30 to 32 and as
// a locale name in 33 to 35. The reader above prefers the names, and the numbers serve readers
// that know only those.
bool StorageType::DatiWriteVersion500(const DatiBaseCartella& datiBase)
{
    if (!beginBlock(BlockBaseData))
        return false;
    ContCampo cc;
    cc.CampoDatiSet(10, datiBase.intestazione1);
    cc.CampoDatiSet(11, datiBase.intestazione2);
    cc.CampoDatiSetInt(20, datiBase.GetArrotondaImporto().decimals());
    cc.CampoDatiSet(21, datiBase.password);
    cc.CampoDatiSetInt(22, datiBase.GetArrotondaImporto().roundType());
    cc.CampoDatiSetInt(30, datiBase.LangIdCurrent());
    cc.CampoDatiSetInt(31, datiBase.LangIdCreation());
    cc.CampoDatiSetInt(32, datiBase.LangIdCreationDesiderata());
    cc.CampoDatiSet(33, datiBase.LangCurrent().name());
    cc.CampoDatiSet(34, datiBase.LangCreation().name());
    cc.CampoDatiSet(35, datiBase.LangCreationDesiderata().name());
    cc.CampoDatiSet(36, datiBase.LangFormat().name());
    // The result is kept rather than returned at once, so that endBlock also runs when the record
    // could not be written.
    const bool scritto = writeRecord(cc, RecordBaseData);
    endBlock();
    return scritto;
}

// ---------------------------------------------------------------- engine

bool StorageType::readEngineBlock()
{
    // The handler claims no record, so walkBlock is left to pass over the contents and nothing
    // from the engine block reaches the document.
    return walkBlock(BlockEngine, [](int) { return Esito::Ignoto; });
}

bool StorageType::writeEngineBlock()
{
    // Writes the block's identifier directly and raises the level by hand instead of calling
    // beginBlock; the endBlock below is the counterpart of that increment.
    if (!stream.WriteStru(BlockEngine))
        return false;
    ++stream.livelloScrittura;
    // The record is given an empty map: the block keeps its place in the file without carrying
    // data.
    const bool scritto = writeRecord(ContCampo(), RecordEngine);
    endBlock();
    return scritto;
}

// ---------------------------------------------------------------- rows

bool StorageType::DatiReadVersion500(RigaList& lista)
{
    // Only the list's own record is handled here; the rows inside the block are left to the shared
    // walk. Field 1, the row count, is not used by this handler.
    return readRowListTree(TreeVersion::V500, lista, [&](int id, const ContCampo& cc) {
        if (id != RecordRowList)
            return Esito::Ignoto;
        lista.nrUnicoUltimo = cc.CampoDatiGetInt(2);
        // The callers route the finished list by this number: the document to one of its own
        // lists, a table to its base list or to a further one.
        lista.tipoLista = cc.CampoDatiGetInt(3);
        lista.testoLista4 = cc.CampoDatiGetString(4);
        lista.nome = cc.CampoDatiGetString(5);
        lista.nomeXml = cc.CampoDatiGetString(6);
        lista.testoLista7 = cc.CampoDatiGetString(7);
        lista.valoreLista8 = cc.CampoDatiGetInt(8);
        lista.valoreLista9 = cc.CampoDatiGetInt(9);
        return Esito::Letto;
    });
}

bool StorageType::DatiWriteVersion500(const RigaList& lista)
{
    if (!beginBlock(BlockRowList))
        return false;
    ContCampo cc;
    cc.CampoDatiSetInt(1, lista.count());
    // The last unique number goes out as an int, the same width in which the reader takes it back.
    cc.CampoDatiSetInt(2, int(lista.nrUnicoUltimo));
    cc.CampoDatiSetInt(3, lista.tipoLista);
    cc.CampoDatiSet(4, lista.testoLista4);
    cc.CampoDatiSet(5, lista.nome);
    cc.CampoDatiSet(6, lista.nomeXml);
    cc.CampoDatiSet(7, lista.testoLista7);
    cc.CampoDatiSetInt(8, lista.valoreLista8);
    cc.CampoDatiSetInt(9, lista.valoreLista9);
    if (!writeRecord(cc, RecordRowList))
        return false;
    // One step for each row; an empty list still writes its record, with a count of 0, and skips
    // the loop.
    WaitToolAccess progress(lista.count());
    for (int i = 0; i < lista.count(); ++i) {
        if (!DatiWriteVersion500(*lista.at(i)))
            return false;
        if (progress.GetWaitTool())
            progress->Step();
    }
    endBlock();
    return true;
}

bool StorageType::DatiReadVersion500(TipoRiga& riga)
{
    return walkBlock(BlockRow, [&](int id) {
        // The maps move into the row: the next record is read into a map of
        // its own.
        ContCampo& cc = stream.GetContCampo();
        switch (id) {
        case RecordRowSettings: {
            // Every row has this record, mostly with one or two of its
            // fields: one pass over those present.
            const QString* campi[9] = {};
            // Gathers pointers to the texts instead of copies, so the map must not change until
            // the last field below has been used. It also requires that valore refer to the map's
            // own text, as each campo is gone after its pass.
            for (const ContCampo::Voce campo : cc) {
                // Stops at the first field above 8, which relies on the map giving its fields in
                // ascending order. With fields 1, 5 and 12 present, slots 1 and 5 are filled and
                // 12 ends the loop. The test also keeps the index inside the nine slots.
                if (campo.ncd > 8)
                    break;
                campi[campo.ncd] = &campo.valore;
            }
            // Must outlive the call, because testo returns a reference; one shared empty string
            // stands for each absent field without building a temporary.
            static const QString assente;
            const auto testo = [&campi](int ncd) -> const QString& {
                return campi[ncd] ? *campi[ncd] : assente;
            };
            // An absent field reads as 0, as its empty text does, unparsed.
            const auto intero
                = [&](int ncd) { return campi[ncd] ? CStringNumero::ConvToi(*campi[ncd]) : 0; };
            // An absent flag reaches toBool as empty text, so the flags need no test of their own
            // for presence.
            riga.altezzaDaContenuto = CStringConversione::toBool(testo(1));
            riga.valore2 = intero(2);
            riga.protezione = TipoRiga::TipoProtezione(intero(3));
            riga.nuovaPagina = CStringConversione::toBool(testo(4));
            riga.stileNr = intero(5);
            riga.nrUnico = intero(6);
            riga.tipoErrore = TipoRiga::TipoErroreRiga(intero(7));
            riga.valore8 = intero(8);
            return Esito::Letto;
        }
        case RecordRowData:
            // Moving takes over the whole map, replacing the row's earlier data, and avoids
            // copying the fields of each row of a large table.
            riga.contDati = std::move(cc);
            return Esito::Letto;
        // This record and the next two are optional, as the writer leaves out empty maps. The
        // writable map is asked for only when its record is present.
        case RecordRowFormulas:
            riga.formuleScrivi() = std::move(cc);
            return Esito::Letto;
        case RecordRowNotes:
            riga.notesScrivi() = std::move(cc);
            return Esito::Letto;
        case RecordRowFormats:
            riga.formatiScrivi() = std::move(cc);
            return Esito::Letto;
        default:
            return Esito::Ignoto;
        }
    });
}

// Settings and data are written for each row, while formulas, notes and formats go out only when
// they hold something; a plain row thus takes two records instead of five.
bool StorageType::DatiWriteVersion500(const TipoRiga& riga)
{
    if (!beginBlock(BlockRow))
        return false;
    ContCampo cc;
    cc.CampoDatiSetBool(1, riga.altezzaDaContenuto);
    cc.CampoDatiSetInt(2, riga.valore2);
    cc.CampoDatiSetInt(3, int(riga.protezione));
    cc.CampoDatiSetBool(4, riga.nuovaPagina);
    cc.CampoDatiSetInt(5, riga.stileNr);
    cc.CampoDatiSetInt(6, riga.nrUnico);
    cc.CampoDatiSetInt(7, int(riga.tipoErrore));
    cc.CampoDatiSetInt(8, riga.valore8);
    // The result is carried through each test below, so after a failure no further record is
    // tried, yet endBlock is still reached.
    bool scritto = writeRecord(cc, RecordRowSettings) && writeRecord(riga.contDati, RecordRowData);
    if (scritto && !riga.formule().isEmpty())
        scritto = writeRecord(riga.formule(), RecordRowFormulas);
    if (scritto && !riga.notes().isEmpty())
        scritto = writeRecord(riga.notes(), RecordRowNotes);
    if (scritto && !riga.formati().isEmpty())
        scritto = writeRecord(riga.formati(), RecordRowFormats);
    endBlock();
    return scritto;
}

// ---------------------------------------------------------------- tables

bool StorageType::DatiReadVersion500(KDTabDati& tabella)
{
    // The base list is moved into the list the table already owns; a list of another type is
    // handed to SetRigheMap, which receives its number inside the list.
    const auto keepRowList = [&](RigaList& lista) {
        if (lista.tipoLista == KDTabDati::ListaBase)
            *tabella.GetRigheMap(KDTabDati::ListaBase) = std::move(lista);
        else
            tabella.SetRigheMap(lista);
    };
    // A table that lost both flags keeps what it holds through the next save.
    const auto mendStoredFlags = [](KDTabDati& senzaFlag) {
        // The table writer skips a table with neither flag, so one must be set or the table would
        // vanish at the next save. Rows in the base list, or a second list, choose saving with
        // rows: an empty base list plus one other gives a size of 2 and still qualifies.
        if (senzaFlag.GetRigheMap(KDTabDati::ListaBase)->count() > 0
            || senzaFlag.GetRigheMapId().size() > 1)
            senzaFlag.SetSalvaConRighe(true);
        else
            senzaFlag.SetSalvaSenzaRighe(true);
    };
    return readTableTree(TreeVersion::V500, tabella, keepRowList, mendStoredFlags);
}

bool StorageType::DatiWriteVersion500(KDTabDati& tabella)
{
    // Such a table is deliberately not stored. This is no failure, so true lets the document go on
    // with the next unit.
    if (!tabella.IsSalvaConRighe() && !tabella.IsSalvaSenzaRighe())
        return true;
    beginBlock(BlockTable);
    // The cast selects the KivDataUnit overload. Without it the call would resolve to this same
    // method and recurse without end.
    if (!DatiWriteVersion500(static_cast<const KivDataUnit&>(tabella)))
        return false;
    ContCampo cc;
    cc.CampoDatiSetInt(1, tabella.NrCampoChiaveGet());
    cc.CampoDatiSetInt(2, tabella.IsTabProtetta() ? 1 : 0);
    if (!writeRecord(cc, RecordTable))
        return false;
    // Only the rows depend on this flag; a table saved without rows still writes its unit, its own
    // record and its views.
    if (tabella.IsSalvaConRighe()) {
        // Two steps in all: one when the base list is ready, one after the lists have been
        // written.
        WaitToolAccess progress(2);
        RigaList* righe = tabella.GetRigheMap(KDTabDati::ListaBase);
        // The number stored with the list must be ListaBase, or keepRowList would not move it back
        // into the base list on reading.
        righe->tipoLista = KDTabDati::ListaBase;
        if (progress.GetWaitTool())
            progress->Step();
        for (int id : tabella.GetRigheMapId()) {
            if (!DatiWriteVersion500(*tabella.GetRigheMap(id)))
                return false;
        }
        if (progress.GetWaitTool())
            progress->Step();
    }
    // The views follow the rows and are written for both ways of saving.
    if (!DatiWriteVersion500(tabella.GetVisteList()))
        return false;
    endBlock();
    return true;
}

bool StorageType::DatiReadVersion500(KivDataUnit& unit)
{
    return readUnitTree(unit, [&](int id, const ContCampo& cc) {
        switch (id) {
        case RecordUnit:
            unit.SetNameXML(cc.CampoDatiGetString(3));
            unit.SetHeader(cc.CampoDatiGetString(4));
            unit.SetHeader2(cc.CampoDatiGetString(5));
            // Visible needs both fields. Field 10 is the flag for saving with rows and field 12
            // the visibility proper, so a unit stored with 10 false and 12 true comes back hidden.
            unit.SetVisibile(cc.CampoDatiGetBool(10) && cc.CampoDatiGetBool(12));
            return Esito::Letto;
        case RecordUnitAttributes:
            // The record replaces the whole set: without clearing first, attributes the unit
            // already had but the file lacks would survive the load.
            unit.ClearAttributes();
            for (const ContCampo::Voce campo : cc)
                unit.SetAttribute(campo.ncd, campo.valore);
            return Esito::Letto;
        default:
            return Esito::Ignoto;
        }
    });
}

bool StorageType::DatiWriteVersion500(const KivDataUnit& unit)
{
    beginBlock(BlockUnit);
    ContCampo cc;
    cc.CampoDatiSetInt(1, unit.GetId());
    cc.CampoDatiSet(2, unit.GetName());
    cc.CampoDatiSet(3, unit.GetNameXML());
    // An empty header stays empty: the title follows the name.
    cc.CampoDatiSet(4, unit.GetOwnHeader());
    cc.CampoDatiSet(5, unit.GetHeader2());
    // Fields 10 and 11 hold the two save flags. Field 10 also takes part in the visibility on
    // reading, so its meaning cannot be changed on its own.
    cc.CampoDatiSetBool(10, unit.IsSalvaConRighe());
    cc.CampoDatiSetBool(11, unit.IsSalvaSenzaRighe());
    cc.CampoDatiSetBool(12, unit.IsVisibile());
    cc.CampoDatiSetInt(21, unit.GetIdTabellaSeguita());
    cc.CampoDatiSetInt(22, unit.GetIdTabellaCopia());
    cc.CampoDatiSetInt(23, unit.GetIdTabellaOrigine());
    cc.CampoDatiSetInt(24, unit.GetOrdineVisualizzazione());
    const bool scritto
        = writeRecord(cc, RecordUnit) && writeRecord(unit.GetAttributi(), RecordUnitAttributes);
    endBlock();
    return scritto;
}

// ---------------------------------------------------------------- views

bool StorageType::DatiReadVersion500(ColonneVisteContainer& viste)
{
    return readViewsTree(TreeVersion::V500, viste, [&](int id, const ContCampo& cc) {
        switch (id) {
        case RecordViews:
            // The reserved texts start at field 10: text 0 is field 10, text 1 field 11. The
            // writer uses the same offset, and raising the count extends the record at its end.
            for (int i = 0; i < ColonneVisteContainer::NUM_TESTI_RISERVATI; ++i)
                viste.SetTestoRiservato(i, cc.CampoDatiGetString(10 + i));
            return Esito::Letto;
        case RecordViewsAttributes:
            viste.Attributi() = cc;
            return Esito::Letto;
        default:
            return Esito::Ignoto;
        }
    });
}

bool StorageType::DatiWriteVersion500(const ColonneVisteContainer& viste)
{
    beginBlock(BlockViews);
    ContCampo cc;
    cc.CampoDatiSetInt(1, viste.GetDefaultNrVista());
    cc.CampoDatiSetInt(2, 2);
    for (int i = 0; i < ColonneVisteContainer::NUM_TESTI_RISERVATI; ++i)
        cc.CampoDatiSet(10 + i, viste.GetTestoRiservato(i));
    if (!writeRecord(cc, RecordViews) || !writeRecord(viste.GetAttributi(), RecordViewsAttributes))
        return false;
    for (int i = 0; i < viste.CountViste(); ++i) {
        if (!DatiWriteVersion500(viste.GetVistaAt(i)))
            return false;
    }
    // Columns live in the file only inside views: a table without views
    // keeps its fields as one view of them.
    if (viste.CountViste() == 0 && viste.GetListaCampi().length() > 0) {
        // The field list is itself a ColonnaList, so it goes through the same writer as a view and
        // makes an ordinary view block. With neither views nor fields, no view block is written.
        if (!DatiWriteVersion500(viste.GetListaCampi()))
            return false;
    }
    endBlock();
    return true;
}

bool StorageType::DatiReadVersion500(ColonnaList& vista)
{
    // Takes the view's own record only. The name in field 1 is not used by this handler, and the
    // print definition and columns inside the block are left to the shared walk.
    return readViewTree(TreeVersion::V500, vista, [&](int id, const ContCampo& cc) {
        if (id != RecordView)
            return Esito::Ignoto;
        vista.SetNrVista(cc.CampoDatiGetInt(2));
        vista.SetVisibile(cc.CampoDatiGetBool(3));
        vista.SetNomeVistaXML(cc.CampoDatiGetString(4));
        vista.SetDiSistema(cc.CampoDatiGetBool(5));
        vista.SetSequenzaVisualizza(cc.CampoDatiGetInt(6));
        for (int i = 0; i < ColonnaList::NUM_TESTI_RISERVATI; ++i)
            vista.SetTestoRiservato(i, cc.CampoDatiGetString(10 + i));
        return Esito::Letto;
    });
}

bool StorageType::DatiWriteVersion500(const ColonnaList& vista)
{
    if (!beginBlock(BlockView))
        return false;
    ContCampo cc;
    cc.CampoDatiSet(1, vista.GetNomeVista());
    cc.CampoDatiSetInt(2, vista.GetNrVista());
    cc.CampoDatiSetBool(3, vista.IsVisibile());
    cc.CampoDatiSet(4, vista.GetNomeVistaXML());
    cc.CampoDatiSetBool(5, vista.IsDiSistema());
    cc.CampoDatiSetInt(6, vista.GetSequenzaVisualizza());
    for (int i = 0; i < ColonnaList::NUM_TESTI_RISERVATI; ++i)
        cc.CampoDatiSet(10 + i, vista.GetTestoRiservato(i));
    // The print definition is written between the view's record and its columns.
    if (!writeRecord(cc, RecordView) || !DatiWriteVersion500(vista.GetDefStruTabStampa()))
        return false;
    // Columns go out by position, so their order in the file is their order in the view.
    for (int i = 0; i < vista.length(); ++i) {
        if (!DatiWriteVersion500(vista.GetColonnaAtPosition(i)))
            return false;
    }
    endBlock();
    return true;
}

bool StorageType::DatiReadVersion500(DefStruTabStampa& stampa)
{
    // Records that are present replace all their fields: an absent field
    // reads as 0, false or empty, as it was written.
    return walkBlock(BlockPrint, [&](int id) {
        const ContCampo& cc = stream.GetContCampo();
        switch (id) {
        case RecordPrintPage:
            stampa.pagLarg = int64Get(cc, 1);
            stampa.pagAlt = int64Get(cc, 2);
            // The writer stores the unsigned value as a signed int of the same bits, so 4294967295
            // is stored as -1. Reading it as 64 bits and narrowing to quint32 gives 4294967295
            // again.
            stampa.extraValue1 = quint32(int64Get(cc, 3));
            stampa.stOrizzontale = cc.CampoDatiGetBool(4);
            stampa.extraValue2 = quint32(int64Get(cc, 5));
            stampa.percZoom = cc.CampoDatiGetInt(6);
            return Esito::Letto;
        case RecordPrintMargins:
            stampa.margineSin = int64Get(cc, 1);
            stampa.margineDes = int64Get(cc, 2);
            stampa.margineAlto = int64Get(cc, 3);
            stampa.margineBasso = int64Get(cc, 4);
            return Esito::Letto;
        case RecordPrintFlags:
            // The position in printFlags fixes the field number: index 8, stGriglia, is field 9.
            // Reordering the array or inserting an entry in the middle would change the meaning of
            // files already saved; a new flag belongs at the end.
            for (int i = 0; i < int(printFlags.size()); ++i)
                stampa.*printFlags[size_t(i)] = cc.CampoDatiGetBool(i + 1);
            return Esito::Letto;
        case RecordPrintTableHeaders:
            stampa.csIntestTab1 = cc.CampoDatiGetString(1);
            stampa.csIntestTab2 = cc.CampoDatiGetString(2);
            return Esito::Letto;
        case RecordPrintDocumentHeaders:
            stampa.csIntestCartella1 = cc.CampoDatiGetString(1);
            stampa.csIntestCartella2 = cc.CampoDatiGetString(2);
            return Esito::Letto;
        case RecordPrintProgramTexts:
            stampa.csTestoProgr1 = cc.CampoDatiGetString(1);
            stampa.csTestoProgr2 = cc.CampoDatiGetString(2);
            return Esito::Letto;
        case RecordPrintExtraText:
            stampa.extraText = cc.CampoDatiGetString(1);
            return Esito::Letto;
        default:
            return Esito::Ignoto;
        }
    });
}

bool StorageType::DatiWriteVersion500(const DefStruTabStampa& stampa)
{
    beginBlock(BlockPrint);
    ContCampo pagina;
    // Sizes and margins use the 64-bit helper, not CampoDatiSetInt, so that a value beyond the int
    // range is not cut; the reader uses the matching int64Get.
    int64Set(pagina, 1, stampa.pagLarg);
    int64Set(pagina, 2, stampa.pagAlt);
    // The unsigned numbers go out as the int of the same bits, as the
    // format's other readers take them.
    pagina.CampoDatiSetInt(3, int(stampa.extraValue1));
    pagina.CampoDatiSetBool(4, stampa.stOrizzontale);
    pagina.CampoDatiSetInt(5, int(stampa.extraValue2));
    pagina.CampoDatiSetInt(6, stampa.percZoom);
    ContCampo margini;
    int64Set(margini, 1, stampa.margineSin);
    int64Set(margini, 2, stampa.margineDes);
    int64Set(margini, 3, stampa.margineAlto);
    int64Set(margini, 4, stampa.margineBasso);
    ContCampo opzioni;
    for (int i = 0; i < int(printFlags.size()); ++i)
        opzioni.CampoDatiSetBool(i + 1, stampa.*printFlags[size_t(i)]);
    ContCampo intestazioni;
    intestazioni.CampoDatiSet(1, stampa.csIntestTab1);
    intestazioni.CampoDatiSet(2, stampa.csIntestTab2);
    ContCampo intestazioniCartella;
    intestazioniCartella.CampoDatiSet(1, stampa.csIntestCartella1);
    intestazioniCartella.CampoDatiSet(2, stampa.csIntestCartella2);
    ContCampo testiProgramma;
    testiProgramma.CampoDatiSet(1, stampa.csTestoProgr1);
    testiProgramma.CampoDatiSet(2, stampa.csTestoProgr2);
    ContCampo ulteriore;
    ulteriore.CampoDatiSet(1, stampa.extraText);
    // The maps are all filled beforehand and written in one chain that stops at the first failure;
    // the block is then closed in either case.
    const bool scritto = writeRecord(pagina, RecordPrintPage)
        && writeRecord(margini, RecordPrintMargins) && writeRecord(opzioni, RecordPrintFlags)
        && writeRecord(intestazioni, RecordPrintTableHeaders)
        && writeRecord(intestazioniCartella, RecordPrintDocumentHeaders)
        && writeRecord(testiProgramma, RecordPrintProgramTexts)
        && writeRecord(ulteriore, RecordPrintExtraText);
    endBlock();
    return scritto;
}

bool StorageType::DatiReadVersion500(TipoColonna& colonna)
{
    return walkBlock(BlockColumn, [&](int id) {
        const ContCampo& cc = stream.GetContCampo();
        switch (id) {
        case RecordColumn:
            colonna.SetNomeCampo(cc.CampoDatiGetString(1));
            colonna.SetIntestazione1(cc.CampoDatiGetString(2));
            colonna.SetDescrizione(cc.CampoDatiGetString(3));
            colonna.SetFormato(cc.CampoDatiGetString(4));
            colonna.SetAllineamento(cc.CampoDatiGetInt(5));
            colonna.SetDiSistema(cc.CampoDatiGetBool(6));
            colonna.SetDiSistemaProtetto(cc.CampoDatiGetBool(7));
            // Field 8 is used neither here nor in the writer, so the numbers jump from 7 to 9.
            // Renumbering would misread stored columns.
            colonna.SetLargUnit(cc.CampoDatiGetInt(9));
            colonna.SetNrCampoDati(cc.CampoDatiGetInt(10));
            colonna.SetUserProtetto(cc.CampoDatiGetBool(11));
            colonna.SetVisible(cc.CampoDatiGetBool(12));
            colonna.SetWordWrap(cc.CampoDatiGetBool(13));
            colonna.SetStileNr(cc.CampoDatiGetInt(14));
            colonna.SetIntestazione2(cc.CampoDatiGetString(15));
            colonna.SetNomeCampoXML(cc.CampoDatiGetString(16));
            colonna.SetExcludeFromPrint(cc.CampoDatiGetBool(17));
            for (int i = 0; i < TipoColonna::NUM_TESTI_RISERVATI; ++i)
                colonna.SetTestoRiservato(i, cc.CampoDatiGetString(30 + i));
            return Esito::Letto;
        case RecordColumnAttributes:
            // Attributes are set one at a time on top of those the column already holds; unlike
            // the unit's attributes, they are not cleared first.
            for (const ContCampo::Voce campo : cc)
                colonna.SetAttribute(campo.ncd, campo.valore);
            return Esito::Letto;
        case BlockFieldDefinition: {
            // Starts from a copy of the column's present definition, so what the file does not
            // store keeps its value. The copy is put back only after its block has been read
            // without error.
            TipoDefCampo defCampo = colonna.GetDefCampo();
            if (!DatiReadVersion500(defCampo))
                return Esito::Errore;
            colonna.SetDefCampo(defCampo);
            return Esito::Avanzato;
        }
        default:
            return Esito::Ignoto;
        }
    });
}

bool StorageType::DatiWriteVersion500(const TipoColonna& colonna)
{
    if (!beginBlock(BlockColumn))
        return false;
    ContCampo cc;
    cc.CampoDatiSet(1, colonna.GetNomeCampo());
    cc.CampoDatiSet(2, colonna.GetIntestazione1());
    cc.CampoDatiSet(3, colonna.GetDescrizione());
    cc.CampoDatiSet(4, colonna.GetFormato());
    cc.CampoDatiSetInt(5, colonna.GetAllineamento());
    cc.CampoDatiSetBool(6, colonna.IsDiSistema());
    cc.CampoDatiSetBool(7, colonna.IsDiSistemaProtetto());
    cc.CampoDatiSetInt(9, colonna.GetLargUnit());
    cc.CampoDatiSetInt(10, colonna.GetNrCampoDati());
    cc.CampoDatiSetBool(11, colonna.IsUserProtetto());
    cc.CampoDatiSetBool(12, colonna.IsVisible());
    cc.CampoDatiSetBool(13, colonna.IsWordWrap());
    cc.CampoDatiSetInt(14, colonna.GetStileNr());
    cc.CampoDatiSet(15, colonna.GetIntestazione2());
    cc.CampoDatiSet(16, colonna.GetNomeCampoXML());
    cc.CampoDatiSetBool(17, colonna.IsExcludeFromPrint());
    for (int i = 0; i < TipoColonna::NUM_TESTI_RISERVATI; ++i)
        cc.CampoDatiSet(30 + i, colonna.GetTestoRiservato(i));
    // The field definition is a block of its own nested in the column's, so it must be written
    // before endBlock closes the column.
    const bool scritto = writeRecord(cc, RecordColumn)
        && writeRecord(colonna.GetAttributi(), RecordColumnAttributes)
        && DatiWriteVersion500(colonna.GetDefCampo());
    endBlock();
    return scritto;
}

bool StorageType::DatiReadVersion500(TipoDefCampo& defCampo)
{
    return walkBlock(BlockFieldDefinition, [&](int id) {
        if (id != RecordFieldDefinition)
            return Esito::Ignoto;
        const ContCampo& cc = stream.GetContCampo();
        defCampo.SetValMin(cc.CampoDatiGetString(1));
        defCampo.SetValMax(cc.CampoDatiGetString(2));
        defCampo.tipo = TipoValoreCampo(cc.CampoDatiGetInt(3));
        defCampo.lunMax = cc.CampoDatiGetInt(4);
        defCampo.lunMinControllo = cc.CampoDatiGetInt(5);
        // Only the decimals are stored; the rounding type stays as it was in the definition passed
        // in.
        defCampo.arrotonda.setDecimals(cc.CampoDatiGetInt(6));
        defCampo.maiuscolo = cc.CampoDatiGetBool(7);
        defCampo.extraNumero = cc.CampoDatiGetInt(8);
        // The extra texts are fields 10 and 11. Field 9 is used neither here nor in the writer.
        defCampo.extraTesto1 = cc.CampoDatiGetString(10);
        defCampo.extraTesto2 = cc.CampoDatiGetString(11);
        return Esito::Letto;
    });
}

bool StorageType::DatiWriteVersion500(const TipoDefCampo& defCampo)
{
    beginBlock(BlockFieldDefinition);
    ContCampo cc;
    cc.CampoDatiSet(1, defCampo.valMin);
    cc.CampoDatiSet(2, defCampo.valMax);
    // The enumeration is stored as its number, so the existing values of TipoValoreCampo must keep
    // theirs for saved files to read back the same.
    cc.CampoDatiSetInt(3, int(defCampo.tipo));
    cc.CampoDatiSetInt(4, defCampo.lunMax);
    cc.CampoDatiSetInt(5, defCampo.lunMinControllo);
    cc.CampoDatiSetInt(6, defCampo.arrotonda.decimals());
    cc.CampoDatiSetBool(7, defCampo.maiuscolo);
    cc.CampoDatiSetInt(8, defCampo.extraNumero);
    cc.CampoDatiSet(10, defCampo.extraTesto1);
    cc.CampoDatiSet(11, defCampo.extraTesto2);
    const bool scritto = writeRecord(cc, RecordFieldDefinition);
    endBlock();
    return scritto;
}
