#pragma once

#include "base/storage/strufileheader.h"

#include <functional>
#include <memory>

class ColonnaList;
class ColonneVisteContainer;
class ContCampo;
class DatiBaseCartella;
class DefStruTabStampa;
class KDTabDati;
class KivCartella;
class KivDataUnit;
class RigaList;
class TipoColonna;
class TipoDefCampo;
class TipoFileParsec;
class TipoRiga;
class WaitToolAccess;

// Reads or writes one document through one open record stream: the file
// header, the records of the storage version found in the file, and the
// document's post-read steps. Neither opens nor closes the stream. Runs on
// the GUI thread, one instance per read or write.
class StorageType
{
public:
    StorageType(TipoFileParsec& stream, KivCartella* cartella);
    ~StorageType();

    StorageType(const StorageType&) = delete;
    StorageType& operator=(const StorageType&) = delete;

    void SetKivCartella(KivCartella* cartella) { this->cartella = cartella; }
    KivCartella* GetKivCartella() const { return cartella; }
    const StruFileHeader& GetHeader() const { return header; }

    // Reads and checks the header; the stream is left at the first record.
    // A failure leaves its reason in the stream's error text.
    static bool ReadStuctFileHeader(TipoFileParsec& stream, StruFileHeader& header);
    // Stores the checksum into the header and writes its 100 bytes.
    static bool WriteStuctFileHeader(TipoFileParsec& stream, StruFileHeader& header);

    // A whole file into the document; false leaves the reason in the
    // stream's error text, and the caller discards the document.
    bool StartRead();
    // The header, then the document in storage version 500.
    bool StartWrite();
    bool VerifyLettoTuttoDaFile();

    bool DatiReadVersion500_Start();
    // Readers are called with their block's control record as the current
    // record and leave the record that follows the block current.
    bool DatiReadVersion500();
    bool DatiReadVersion500(RigaList& lista);
    bool DatiReadVersion500(TipoRiga& riga);
    bool DatiReadVersion500(DatiBaseCartella& datiBase);
    bool DatiReadVersion500(KDTabDati& tabella);
    bool DatiReadVersion500(KivDataUnit& unit);
    bool DatiReadVersion500(ColonneVisteContainer& viste);
    bool DatiReadVersion500(ColonnaList& vista);
    bool DatiReadVersion500(TipoColonna& colonna);
    bool DatiReadVersion500(DefStruTabStampa& stampa);
    bool DatiReadVersion500(TipoDefCampo& defCampo);

    bool DatiWriteVersion500();
    bool DatiWriteVersion500(const RigaList& lista);
    bool DatiWriteVersion500(const TipoRiga& riga);
    bool DatiWriteVersion500(const DatiBaseCartella& datiBase);
    bool DatiWriteVersion500(KDTabDati& tabella);
    bool DatiWriteVersion500(const KivDataUnit& unit);
    bool DatiWriteVersion500(const ColonneVisteContainer& viste);
    bool DatiWriteVersion500(const ColonnaList& vista);
    bool DatiWriteVersion500(const TipoColonna& colonna);
    bool DatiWriteVersion500(const DefStruTabStampa& stampa);
    bool DatiWriteVersion500(const TipoDefCampo& defCampo);

private:
    // Block ids of the record stream. What an id means follows from the
    // enclosing block, so several names share a number; every storage
    // version reader uses the same ones.
    enum BlockId : int {
        BlockDocument = 1102,
        BlockRowList = 1102,
        BlockBaseData = 1103,
        BlockRow = 1103,
        BlockView = 1104,
        BlockColumn = 1105,
        BlockViews = 1106,
        BlockUnit = 1110,
        BlockFieldDefinition = 1110,
        BlockTable = 1111,
        BlockPrint = 1111,
        BlockEngine = 1115,
        // Closes the document; a bare header.
        RecordEnd = 9999,
    };
    // Records at the inner level of a block, named by their block.
    enum RecordId : int {
        RecordDocumentNumbers = 1,
        RecordDocumentVersions = 2,
        RecordDocumentAttributes = 5,
        RecordBaseData = 1,
        RecordBaseDataFreeKeys = 5,
        RecordBaseDataFreeValues = 6,
        RecordEngine = 1,
        RecordRowList = 1,
        RecordRowSettings = 1,
        RecordRowData = 2,
        RecordRowFormulas = 3,
        RecordRowNotes = 4,
        RecordRowFormats = 5,
        RecordTable = 1,
        RecordUnit = 1,
        RecordUnitAttributes = 5,
        RecordViews = 1,
        RecordViewsAttributes = 2,
        RecordView = 1,
        RecordPrintPage = 1,
        RecordPrintMargins = 2,
        RecordPrintFlags = 3,
        RecordPrintTableHeaders = 10,
        RecordPrintDocumentHeaders = 11,
        RecordPrintProgramTexts = 12,
        RecordPrintExtraText = 13,
        RecordColumn = 1,
        RecordColumnAttributes = 2,
        RecordFieldDefinition = 1,
    };

    // What a block walker did with the current record.
    enum class Esito { Ignoto, Letto, Avanzato, Fine, Errore };
    // Walks the block whose control record is current, handing every record
    // of its inner level to the handler; everything else is skipped.
    bool walkBlock(int idBlocco, const std::function<Esito(int id)>& handler);
    bool readEngineBlock();
    bool writeEngineBlock();
    bool writeRecord(const ContCampo& map, int id);
    bool beginBlock(int id);
    void endBlock();
    void reportPosition();

    KivCartella* cartella;
    TipoFileParsec& stream;
    StruFileHeader header;
    WaitToolAccess* progressRead = nullptr;
    // Whether the table block being read held the record that names its
    // unit: without it the table has no identity of its own.
    bool unitRecordRead = false;
};
