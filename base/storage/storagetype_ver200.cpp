// Storage version 2: files without a header, read into a temporary document
// of the old table layout and converted by the engine into a new document.
#include "base/storage/storagetype.h"

#include "base/document/datibasecartella.h"
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/files/tipofileparsecver2.h"
#include "base/prompt/inuovacartelladlg.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/appmsg.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "base/storage/kivcartmgr.h"
#include "base/storage/storageblockwalk.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/defstrutabstampa.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiporiga.h"

#include <QCoreApplication>

#include <functional>
#include <memory>

namespace {

// Loads a version 2 file in two stages. StorageType::DatiReadVersion200_Start takes the document
// type from the first records, makes a temporary document without tables and lets v2Read look for
// the application block. LettoreVer2 reads that block, its methods calling one another the way the
// blocks nest: base data, tables, row lists and views, then rows and columns. They share one
// stream that only moves forward, so the order of reads matters. The second stage creates the new
// document, carries over headings, decimals and password, and has its action object convert the
// temporary document, which is destroyed on return.
QString trStorage(const char* text)
{
    return QCoreApplication::translate("StorageType", text);
}

// Block ids and record ids arrive through the same GetIdStru. Each nested block id is therefore
// used twice: in the handler of the enclosing block, which recognises it, and in the walk that
// reads the block itself.
constexpr int kFileMark = 1114;
constexpr int kBlockApplication = 1113;
constexpr int kBlockBaseData = 1115;
constexpr int kBlockTable = 1108;
constexpr int kBlockData = 1107;
constexpr int kBlockRowList = 1102;
constexpr int kBlockRow = 1103;
constexpr int kBlockViews = 1106;
constexpr int kBlockView = 1104;
constexpr int kBlockColumn = 1105;
constexpr int kBlockFieldDefinition = 1110;
constexpr int kBlockPrint = 1111;
// Ends the stream only if the first field of the record holds 9999 as well, see v2Read.
constexpr int kRecordEnd = 9999;

// The answer of a handler to the walk. Letto means that the values came from the current record,
// on which the stream still stands; Avanzato means that a nested walk has already moved the stream
// on. The two must not be swapped.
enum class Esito { Ignoto, Letto, Avanzato, Fine, Errore };

// The block walk of the record stream, for the version-2 records.
bool walk(TipoFileParsecVer2& stream, int idBlocco, const std::function<Esito(int id)>& handler)
{
    return walkRecordBlock<Esito>(stream, idBlocco, handler);
}

// Reads every version-2 block of one document; the progress reports the
// file position.
struct LettoreVer2
{
    // The reader owns none of what it refers to, so stream, document and payload must outlive it.
    // v2Read fills the members by position in braces: a new member goes last, or that list must
    // change too.
    TipoFileParsecVer2& stream;
    KivCartella* cartella;
    ContCampo& applicazione;
    QString password;
    bool interattivo = false;
    // Filled by the password test and by the check on the row lists. It stays empty when the
    // stream itself fails, and the caller then chooses the text.
    QString errore;
    WaitToolAccess* progresso = nullptr;

    void reportPosition()
    {
        // The total given in v2Read is the file size, so the file offset serves as the count
        // without scaling.
        if (progresso && progresso->GetWaitTool())
            (*progresso)->SetActualCount(stream.GetFileOffset());
    }

    bool V2DatiReadKivaraApp()
    {
        return walk(stream, kBlockApplication, [&](int id) {
            if (id == 1) {
                // Kept outside the reader because it is needed long after the stream has moved on,
                // when ConvertiVersione2 receives it.
                applicazione = stream.GetContCampo();
                return Esito::Letto;
            }
            if (id == kBlockBaseData)
                return V2DatiBaseRead() ? Esito::Avanzato : Esito::Errore;
            return Esito::Ignoto;
        });
    }

    bool V2DatiBaseRead()
    {
        DatiBaseCartella& dati = cartella->GetDatiBase();
        return walk(stream, kBlockBaseData, [&](int id) {
            // Belongs to the record current at this call. The block cases below move the stream,
            // so they take nothing from it afterwards.
            const ContCampo& cc = stream.GetContCampo();
            switch (id) {
            case 4:
                // The stored password has to be in the document first, because CheckPassword tests
                // against the document and not against the record. A refusal ends the walk, and
                // what follows in the file is not read.
                dati.password = cc.CampoDatiGetString(1);
                return StorageType::CheckPassword(cartella, password, interattivo, errore)
                    ? Esito::Letto
                    : Esito::Errore;
            case 5:
                // Only the number of decimals comes from the file; the rounding type stays the one
                // the document already has. These decimals are later passed on to the options of
                // the new document.
                dati.SetArrotondaImporto(
                    CArrotonda(cc.CampoDatiGetInt(1), dati.GetArrotondaImporto().roundType()));
                return Esito::Letto;
            case kBlockPrint: {
                // Read in full but only in part kept: the two document headings go into the base
                // data, while page size, margins and flags vanish with this local.
                DefStruTabStampa stampa;
                if (!V2DatiReadDefStruTabStampa(stampa))
                    return Esito::Errore;
                dati.intestazione1 = stampa.csIntestCartella1;
                dati.intestazione2 = stampa.csIntestCartella2;
                return Esito::Avanzato;
            }
            case kBlockTable: {
                // Owned here until it has been read whole, so a failed read frees the table and
                // the document never receives half of one.
                auto tabella = std::make_unique<KDTabDati>(cartella, 0);
                if (!V2DatiReadTabWind(*tabella))
                    return Esito::Errore;
                // If no initial table is set yet, this one becomes it: with tables 100 and 105 in
                // that order, 100 stays. The test must come before release(), which leaves the
                // pointer null.
                if (cartella->GetTabellaIniziale() == 0)
                    cartella->SetTabellaIniziale(tabella->GetId());
                cartella->AddKivDataUnit(tabella.release());
                return Esito::Avanzato;
            }
            default:
                return Esito::Ignoto;
            }
        });
    }

    bool V2DatiReadDefStruTabStampa(DefStruTabStampa& stampa)
    {
        return walk(stream, kBlockPrint, [&](int id) {
            const ContCampo& cc = stream.GetContCampo();
            switch (id) {
            case 1:
                stampa.pagLarg = cc.CampoDatiGetInt(1);
                stampa.pagAlt = cc.CampoDatiGetInt(2);
                // Read as signed numbers and kept as unsigned: a stored -1 becomes 4294967295.
                // Field 4 is not taken; the second value comes from field 5.
                stampa.extraValue1 = quint32(cc.CampoDatiGetInt(3));
                stampa.extraValue2 = quint32(cc.CampoDatiGetInt(5));
                return Esito::Letto;
            case 2:
                stampa.margineSin = cc.CampoDatiGetInt(1);
                stampa.margineDes = cc.CampoDatiGetInt(2);
                stampa.margineAlto = cc.CampoDatiGetInt(3);
                stampa.margineBasso = cc.CampoDatiGetInt(4);
                return Esito::Letto;
            case 3: {
                // The order of this array is the order of the fields in the record: entry 0 is
                // field 1, entry 7 (stNumRiga) is field 8. Moving an entry changes the meaning of
                // existing files, and the loop bound must match the length.
                bool DefStruTabStampa::*const flags[] = { &DefStruTabStampa::stIntApp,
                    &DefStruTabStampa::stIntTab, &DefStruTabStampa::stIntTestoTab,
                    &DefStruTabStampa::stIntCol, &DefStruTabStampa::stIntNumPagina,
                    &DefStruTabStampa::stIntOra, &DefStruTabStampa::stIntData,
                    &DefStruTabStampa::stNumRiga, &DefStruTabStampa::stGriglia };
                for (int i = 0; i < 9; ++i)
                    stampa.*flags[i] = cc.CampoDatiGetBool(i + 1);
                return Esito::Letto;
            }
            case 10:
                stampa.csIntestTab1 = cc.CampoDatiGetString(1);
                stampa.csIntestTab2 = cc.CampoDatiGetString(2);
                return Esito::Letto;
            case 11:
                stampa.csIntestCartella1 = cc.CampoDatiGetString(1);
                stampa.csIntestCartella2 = cc.CampoDatiGetString(2);
                return Esito::Letto;
            case 12:
                stampa.csTestoProgr1 = cc.CampoDatiGetString(1);
                stampa.csTestoProgr2 = cc.CampoDatiGetString(2);
                return Esito::Letto;
            default:
                return Esito::Ignoto;
            }
        });
    }

    bool V2DatiReadTabWind(KDTabDati& tabella)
    {
        const bool letto = walk(stream, kBlockTable, [&](int id) {
            if (id == 1) {
                tabella.SetId(stream.GetContCampo().CampoDatiGetInt(1));
                return Esito::Letto;
            }
            if (id == kBlockData) {
                if (!V2DatiReadTabDati(tabella))
                    return Esito::Errore;
                tabella.SetVisibile(true);
                // Uses the id set by record 1, which therefore has to precede the data block in
                // the file.
                tabella.SetOrdineVisualizzazione(tabella.GetId());
                return Esito::Avanzato;
            }
            return Esito::Ignoto;
        });
        // Done whatever the walk returned; after a failure the caller discards the table anyway.
        tabella.SetSalvaConRighe(true);
        return letto;
    }

    bool V2DatiReadTabDati(KDTabDati& tabella)
    {
        // Counts every row list met, dropped ones included. The position is all that tells the
        // lists apart here, since the type is assigned from it and not read.
        int liste = 0;
        const bool letto = walk(stream, kBlockData, [&](int id) {
            reportPosition();
            if (id == kBlockRowList) {
                RigaList lista;
                if (!V2DatiReadRigaList(lista))
                    return Esito::Errore;
                // The templates come first, then the rows; more are dropped.
                if (liste == 0) {
                    // SetRigheMap gets nothing but the list, so the type must be in it before the
                    // call.
                    lista.tipoLista = 2;
                    tabella.SetRigheMap(lista);
                } else if (liste == 1) {
                    // Set before the move, since the type travels with the list into the place the
                    // table already has for its rows.
                    lista.tipoLista = KDTabDati::ListaBase;
                    *tabella.GetRigheMap(KDTabDati::ListaBase) = std::move(lista);
                }
                ++liste;
                return Esito::Avanzato;
            }
            if (id == kBlockViews) {
                ColonneVisteContainer viste;
                if (!V2DatiReadVisteList(viste))
                    return Esito::Errore;
                tabella.SetVisteList(viste);
                return Esito::Avanzato;
            }
            return Esito::Ignoto;
        });
        // Exactly one list is refused, as it would have been taken for the templates and the table
        // would lack its rows. No list at all is accepted, and so are two or more. A walk that
        // failed earlier keeps its own error.
        if (letto && liste == 1) {
            errore = trStorage("A table of the file holds only one of its two row lists");
            return false;
        }
        return letto;
    }

    bool V2DatiReadRigaList(RigaList& lista)
    {
        return walk(stream, kBlockRowList, [&](int id) {
            if (id != kBlockRow)
                return Esito::Ignoto;
            // Reports at 0, 10, 20 rows and so on, not for each row.
            if (lista.count() % 10 == 0)
                reportPosition();
            TipoRiga riga;
            if (!V2DatiReadTipoRiga(riga))
                return Esito::Errore;
            lista.AddRiga(riga, true);
            return Esito::Avanzato;
        });
    }

    bool V2DatiReadTipoRiga(TipoRiga& riga)
    {
        return walk(stream, kBlockRow, [&](int id) {
            const ContCampo& cc = stream.GetContCampo();
            if (id == 1) {
                riga.altezzaDaContenuto = cc.CampoDatiGetBool(1);
                riga.valore2 = cc.CampoDatiGetInt(2);
                const int protezione = cc.CampoDatiGetInt(3);
                // Protection 2 is turned into 0, as the version 400 reader does; other numbers are
                // taken as stored, so 1 stays 1.
                riga.protezione = TipoRiga::TipoProtezione(protezione == 2 ? 0 : protezione);
                riga.nuovaPagina = cc.CampoDatiGetBool(4);
                // The file holds a position in a fixed table of looks, not a style number: 4 gives
                // size 120 in bold. Anything outside 1 to 11 gives the plain style.
                riga.stileNr = StorageType::RowStyleFromOld(cc.CampoDatiGetInt(5));
                return Esito::Letto;
            }
            if (id == 2) {
                // The whole record becomes the data of the row; no field is renumbered at this
                // point.
                riga.contDati = cc;
                return Esito::Letto;
            }
            return Esito::Ignoto;
        });
    }

    bool V2DatiReadVisteList(ColonneVisteContainer& viste)
    {
        // Starts from an empty container, so that it ends up with the views of the file, in their
        // order.
        viste.ClearColonneEViste();
        return walk(stream, kBlockViews, [&](int id) {
            if (id != kBlockView)
                return Esito::Ignoto;
            ColonnaList vista;
            if (!V2DatiReadColonnaList(vista))
                return Esito::Errore;
            viste.AppendVista(vista);
            return Esito::Avanzato;
        });
    }

    bool V2DatiReadColonnaList(ColonnaList& vista)
    {
        return walk(stream, kBlockView, [&](int id) {
            const ContCampo& cc = stream.GetContCampo();
            if (id == 1) {
                vista.SetNomeVista(cc.CampoDatiGetString(1), false);
                const int numero = cc.CampoDatiGetInt(2);
                // View numbers 2 to 29 move up by ten: 2 becomes 12 and 29 becomes 39, while 1 and
                // 30 stay as they are.
                vista.SetNrVista(numero >= 2 && numero <= 29 ? numero + 10 : numero);
                return Esito::Letto;
            }
            if (id == kBlockColumn) {
                TipoColonna colonna(true);
                if (!V2DatiReadTipoColonna(colonna))
                    return Esito::Errore;
                vista.append(colonna);
                return Esito::Avanzato;
            }
            return Esito::Ignoto;
        });
    }

    bool V2DatiReadTipoColonna(TipoColonna& colonna)
    {
        return walk(stream, kBlockColumn, [&](int id) {
            const ContCampo& cc = stream.GetContCampo();
            if (id == 1) {
                colonna.SetNomeCampo(cc.CampoDatiGetString(1));
                colonna.SetIntestazione1(cc.CampoDatiGetString(2));
                colonna.SetDescrizione(cc.CampoDatiGetString(3));
                colonna.SetFormato(cc.CampoDatiGetString(4));
                colonna.SetAllineamento(cc.CampoDatiGetInt(5));
                colonna.SetDiSistema(cc.CampoDatiGetBool(6));
                colonna.SetDiSistemaProtetto(cc.CampoDatiGetBool(7));
                colonna.SetLargUnit(cc.CampoDatiGetInt(9));
                // Stored numbers from 128 on are shifted by 384: 127 stays 127, 128 becomes 512.
                colonna.SetNrCampoDati(StorageType::ColumnNumberFromOld(cc.CampoDatiGetInt(10)));
                colonna.SetUserProtetto(cc.CampoDatiGetBool(11));
                colonna.SetVisible(cc.CampoDatiGetBool(12));
                colonna.SetWordWrap(cc.CampoDatiGetBool(13));
                return Esito::Letto;
            }
            if (id == kBlockFieldDefinition) {
                // Works on a copy of the column's own definition, so whatever the block does not
                // set keeps its value. The copy is written back only after a complete read.
                TipoDefCampo defCampo = colonna.GetDefCampo();
                if (!V2DatiReadTipoDefCampo(defCampo))
                    return Esito::Errore;
                colonna.SetDefCampo(defCampo);
                return Esito::Avanzato;
            }
            return Esito::Ignoto;
        });
    }

    bool V2DatiReadTipoDefCampo(TipoDefCampo& defCampo)
    {
        return walk(stream, kBlockFieldDefinition, [&](int id) {
            if (id != 1)
                return Esito::Ignoto;
            const ContCampo& cc = stream.GetContCampo();
            defCampo.SetValMin(cc.CampoDatiGetString(1));
            defCampo.SetValMax(cc.CampoDatiGetString(2));
            // The stored number is cast straight to the enumeration, which makes the enumerator
            // values part of the file format: renumbering them would change how old files are
            // read.
            defCampo.tipo = TipoValoreCampo(cc.CampoDatiGetInt(3));
            defCampo.lunMax = cc.CampoDatiGetInt(4);
            defCampo.lunMinControllo = cc.CampoDatiGetInt(5);
            defCampo.arrotonda.setDecimals(cc.CampoDatiGetInt(6));
            defCampo.maiuscolo = cc.CampoDatiGetBool(7);
            return Esito::Letto;
        });
    }
};

// The types of the old program generation and what they are today.
CartellaAppDes translatedType(int gruppo, int numero)
{
    // The first match wins, and the result is not translated again: 100/100 becomes 100/110, and
    // both 100/120 and 105/120 become 100/500.
    if (gruppo == 100 && numero == 100)
        return CartellaAppDes(100, 110, 100);
    if ((gruppo == 100 || gruppo == 105) && numero == 120)
        return CartellaAppDes(100, 500, 100);
    if (gruppo == 105 && numero == 100)
        return CartellaAppDes(100, 130, 100);
    if (gruppo == 110 && numero == 100)
        return CartellaAppDes(110, 110, 100);
    if (gruppo == 200 && numero == 200)
        return CartellaAppDes(410, 100, 100);
    // The one case that ignores the number: every type of group 400 becomes 400/100.
    if (gruppo == 400)
        return CartellaAppDes(400, 100, 100);
    // Pairs without a translation keep their numbers, including the 0/0 of a file without a type
    // record. Whether such a type exists is decided when the document is created.
    return CartellaAppDes(gruppo, numero, 100);
}

} // namespace

bool StorageType::V2ReadFileHeader(TipoFileParsecVer2& stream, StruFileHeader& header)
{
    // This mark at level 0 is what identifies the version; false means that the file is not
    // recognised, not that it is damaged.
    if (!stream.ReadNextStru() || stream.GetIdStru() != kFileMark || stream.GetLivello() != 0)
        return false;
    if (!stream.ReadNextStru())
        return false;
    int gruppo = 0;
    int numero = 0;
    // A second record of another kind is no failure: group and number stay 0. The stream is left
    // on that second record.
    if (stream.GetIdStru() == 1 && stream.GetLivello() == 0) {
        gruppo = stream.GetContCampo().CampoDatiGetInt(1);
        numero = stream.GetContCampo().CampoDatiGetInt(2);
    }
    const CartellaAppDes tipo = translatedType(gruppo, numero);
    header.gruppo = quint32(tipo.gruppo);
    header.numero = quint32(tipo.numero);
    header.versioneTipo = 100;
    return true;
}

bool StorageType::v2Read(TipoFileParsecVer2& stream, KivCartella* cartella, ContCampo& applicazione,
    const QString& password, bool interattivo, QString& errore)
{
    // Expects the stream where V2ReadFileHeader left it, and steps off that record first.
    if (!cartella || !stream.ReadNextStru())
        return false;
    // Declared before the reader, which keeps a pointer to it.
    WaitToolAccess progresso(
        AppMsg(AppMsg::CONVERSIONEDATI, -1), TipoFile::GetFileSize(stream.GetNomeFileCompleto()));
    LettoreVer2 lettore { stream, cartella, applicazione, password, interattivo, QString(),
        &progresso };
    const int livello = stream.GetLivello();
    for (;;) {
        // Coming out above the starting level ends the read successfully, even without an end
        // record.
        if (stream.GetLivello() < livello)
            return true;
        const int id = stream.GetIdStru();
        if (stream.GetLivello() == livello && id == kBlockApplication) {
            if (!lettore.V2DatiReadKivaraApp()) {
                errore = lettore.errore;
                return false;
            }
            // No ReadNextStru here: the walk of the block has already moved to the next record,
            // which would otherwise be skipped.
            continue;
        }
        if (stream.GetLivello() == livello && id == kRecordEnd
            && stream.GetContCampo().CampoDatiGetInt(1) == kRecordEnd)
            return true;
        // Passes over unknown and deeper records one by one. Running out of records before an end
        // is found counts as failure.
        if (!stream.ReadNextStru())
            return false;
    }
}

KivCartella* StorageType::DatiReadVersion200_Start(const QString& fileName, bool interattivo,
    const QString& password, bool& riconosciuto, QString& errore)
{
    // Together with a null result this tells two cases apart: false means that the file could not
    // be opened or is not version 2, true means that it was recognised but refused, with the
    // reason in errore.
    riconosciuto = false;
    TipoFileParsecVer2 stream(fileName);
    if (!stream.Open(TipoFile::OpenRead))
        return nullptr;
    StruFileHeader header;
    if (!V2ReadFileHeader(stream, header))
        return nullptr;
    riconosciuto = true;
    const CartellaAppDes tipo(int(header.gruppo), int(header.numero), 100);
    OpzioniCreaCartella opzioni(tipo);
    std::unique_ptr<KivCartella> letta = CreaDocumentoSenzaTabelle(opzioni);
    if (!letta) {
        errore = trStorage("The file is of a type this program does not know");
        return nullptr;
    }
    ContCampo applicazione;
    if (!v2Read(stream, letta.get(), applicazione, password, interattivo, errore)) {
        // The reader's own reason comes first, then the text of the stream, then the general one.
        if (errore.isEmpty())
            errore = stream.GetErrorText().isEmpty() ? trStorage("The file is damaged")
                                                     : stream.GetErrorText();
        return nullptr;
    }
    if (ToolMgr::msgMgr) {
        ToolMgr::msgMgr->SetMsgDisplay(true);
        AppMsg messaggio(AppMsg::CONVERSIONE_VER, -1);
        messaggio.addArg(QStringLiteral("2.02"));
        ToolMgr::msgMgr->Aggiungi(messaggio, static_cast<KivCartella*>(nullptr));
    }
    opzioni.tipoArrotondamento = 3;
    if (interattivo) {
        if (!INuovaCartellaDlg::Get()->ImpostazioniNuova(opzioni, true)) {
            errore = trStorage("The conversion of the file was cancelled");
            return nullptr;
        }
        // Reached only after the dialog was accepted; a run without a user skips it.
        opzioni.SetValoriInImpostazioniBase();
    }
    // Taken from the file after the dialog, so the decimals of the old amounts override those in
    // the options: a file with 2 gives 2 for both.
    const int decimali = letta->GetDatiBase().GetArrotondaImporto().decimals();
    opzioni.decimaliImporto = decimali;
    opzioni.decimaliDivisa = decimali;
    std::unique_ptr<KivCartella> nuova(KivCartMgr::CreaKivCartella_SenzaTabelle(opzioni));
    if (!nuova) {
        errore = trStorage("The file is of a type this program does not know");
        return nullptr;
    }
    DatiBaseCartella& dati = nuova->GetDatiBase();
    dati.intestazione1 = letta->GetDatiBase().intestazione1;
    dati.intestazione2 = letta->GetDatiBase().intestazione2;
    // The password given goes with the data, kept as a verifier: a converted
    // file saved without it would open for anybody.
    dati.password = letta->GetDatiBase().password;
    // The new document was made without tables; they have to exist before the conversion below.
    nuova->CreateAllDataUnits(opzioni);
    // What could not be converted is left out; the first save of the
    // converted document keeps the original as its backup.
    nuova->GetKivAction()->ConvertiVersione2(letta.get(), applicazione);
    nuova->SysKey_SetSysKeyConValoriVariabili();
    nuova->GetTipoFile().SetNomeFile(TipoFile::GetNomeFileCompleto(fileName));
    nuova->SetConvertito(true);
    nuova->SetModified(true);
    stream.Close();
    // The caller becomes the owner. The temporary document and its tables are destroyed here, so
    // the new one must not point into them.
    return nuova.release();
}
