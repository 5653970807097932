#pragma once

#include "base/files/strufileheader.h"

#include <QString>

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
class OpzioniCreaCartella;
class RigaList;
class TipoColonna;
class TipoDefCampo;
class TipoFileParsec;
class TipoFileParsecVer2;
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

    // Files of older versions are converted into a new document, which
    // replaces the one the reader was given; the caller takes it here and
    // then owns it (null when nothing was replaced). The given document
    // stays the caller's either way.
    KivCartella* TakeCartellaSostituita();
    // How the readers of older versions may ask: without a user a protected
    // file is opened only with the password given, and the language of a
    // converted document is that of the program's settings.
    void SetRichieste(bool interattivo, const QString& password);
    // Whether a reader already tested the password of the document.
    bool IsPasswordVerificata() const { return passwordVerificata; }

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

    // Storage version 400: the blocks of version 500 with fewer records and
    // a few fields of another meaning, then the upgrade to today's layout.
    bool DatiReadVersion400_Start();
    bool DatiReadVersion400();
    bool DatiReadVersion400(DatiBaseCartella& datiBase);
    bool DatiReadVersion400(KDTabDati& tabella);
    bool DatiReadVersion400(KivDataUnit& unit);
    bool DatiReadVersion400(RigaList& lista);
    bool DatiReadVersion400(TipoRiga& riga);
    bool DatiReadVersion400(ColonneVisteContainer& viste);
    bool DatiReadVersion400(ColonnaList& vista);
    bool DatiReadVersion400(TipoColonna& colonna);
    bool DatiReadVersion400(DefStruTabStampa& stampa);
    bool DatiReadVersion400(TipoDefCampo& defCampo);

    // The whole upgrade of a document read from version 400; false when
    // the template cannot be made or the document lacks its transactions.
    bool AggiornaVersion400();
    static bool AggiornaVersion400_CampoDatiCambiaNcd(KivCartella* cartella);
    bool AggiornaVersion400_SetVaribiliConValoriSysKey();
    // Income-and-expense files of the VAT-declaration kind: the income
    // moves from field 1350 to 1351.
    static bool AggiornaVersion400_ConvertiDichIVA(KivCartella* cartella);
    // Names and XML names of tables, columns and views from the template.
    static void AggiornaVersion400_MettiNomiXML(KivCartella* cartella, KivCartella* modello);
    // A document of the options' type with its engine and no tables and no
    // reference, for one that stays inside a reader (the document read
    // before a conversion, a template); null for a type without an engine.
    // A converted document handed out is made by the document manager.
    static std::unique_ptr<KivCartella> CreaDocumentoSenzaTabelle(
        const OpzioniCreaCartella& opzioni);

    // Storage versions 300 and 0: read, then converted into a new document
    // of the same type, which replaces the read one.
    bool DatiReadVersion300_Start();
    bool DatiReadVersion300();
    bool V3Converti(const OpzioniCreaCartella& opzioni, KivCartella* nuova, KivCartella* letta);
    // Exchange-rate multipliers of the old versions had the opposite sign;
    // an empty or zero one becomes -1. False without a document.
    static bool V3Converti_InvertiMoltCambi(KivCartella* documento, bool vuota1019);

    // Storage version 2: files without a header. Null when the file is not
    // of that version; `riconosciuto` then stays false. A file of that
    // version that cannot be read or converted gives null with
    // `riconosciuto` set and the reason in `errore`.
    static KivCartella* DatiReadVersion200_Start(const QString& fileName, bool interattivo,
        const QString& password, bool& riconosciuto, QString& errore);
    static bool V2ReadFileHeader(TipoFileParsecVer2& stream, StruFileHeader& header);

    // The old encodings of a column's field number (128 and up stand for
    // 512 and up) and of a row's style.
    static int ColumnNumberFromOld(int stored);
    static int RowStyleFromOld(int stored);
    // The password of a document read from a version that stored it in
    // clear: tested with the given one, asked for only when interactive.
    static bool CheckPassword(
        KivCartella* documento, const QString& password, bool interattivo, QString& errore);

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
    // of its inner level to the handler; everything else is skipped. The
    // handler is taken as it is, not as a std::function: a book's rows call
    // it for every record they hold (storageblockwalk.h).
    template <typename Handler> bool walkBlock(int idBlocco, Handler&& handler);
    // Versions 400 and 500 share their block tree. Each walk below reads
    // what both versions store alike and calls the blocks of the version it
    // is given; a reader hands in what its version reads in its own way.
    enum class TreeVersion { V400, V500 };
    // A version's own part of a walk: it sees every record at the block's
    // inner level. On a record the walk reads too it adds its own fields
    // (its answer is not used); on any other it answers as a walk handler
    // does, Ignoto for nothing of its own.
    using OwnRecords = std::function<Esito(int id, const ContCampo& cc)>;
    template <typename Blocco> bool readInTree(TreeVersion versione, Blocco& blocco);
    bool readDocumentTree(TreeVersion versione, const OwnRecords& own,
        const std::function<bool(const KDTabDati&)>& keepTable);
    bool readTableTree(TreeVersion versione, KDTabDati& tabella,
        const std::function<void(RigaList&)>& keepRowList,
        const std::function<void(KDTabDati&)>& mendStoredFlags);
    bool readUnitTree(KivDataUnit& unit, const OwnRecords& own);
    bool readRowListTree(TreeVersion versione, RigaList& lista, const OwnRecords& own);
    bool readViewsTree(TreeVersion versione, ColonneVisteContainer& viste, const OwnRecords& own);
    bool readViewTree(TreeVersion versione, ColonnaList& vista, const OwnRecords& own);
    bool readEngineBlock();
    bool writeEngineBlock();
    bool writeRecord(const ContCampo& map, int id);
    bool beginBlock(int id);
    void endBlock();
    void reportPosition();

    static bool v2Read(TipoFileParsecVer2& stream, KivCartella* cartella, ContCampo& applicazione,
        const QString& password, bool interattivo, QString& errore);
    bool readVersion400Document(bool versione300);
    bool replaceDocument(std::unique_ptr<KivCartella> nuova);

    KivCartella* cartella;
    std::unique_ptr<KivCartella> cartellaSostituita;
    TipoFileParsec& stream;
    StruFileHeader header;
    WaitToolAccess* progressRead = nullptr;
    // Whether the table block being read held the record that names its
    // unit: without it the table has no identity of its own.
    bool unitRecordRead = false;
    // Set while a version-300 file is read: its blocks differ from those of
    // version 400 in a few fields.
    bool lettura300 = false;
    bool interattivo = false;
    bool passwordVerificata = false;
    QString password;
    std::unique_ptr<ContCampo[]> campiVersione400;
    std::unique_ptr<RigaList> righeLavoro;
};
