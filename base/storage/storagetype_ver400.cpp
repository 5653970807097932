// Storage versions 400 and 300: the block readers. Both use the block tree
// of version 500 with fewer records and a few fields of another number or
// meaning; version 300 differs from 400 in a handful of fields, marked where
// they are read.
#include "base/storage/storagetype.h"

#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "base/storage/tipofileparsec.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/defstrutabstampa.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/stileriga.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiporiga.h"

#include <QCoreApplication>

#include <memory>

namespace {

QString trStorage(const char* text)
{
    return QCoreApplication::translate("StorageType", text);
}

// The first old base-data record kept whole; ten of them (10 to 19).
constexpr int kPrimoRecordVecchio = 10;
constexpr int kRecordVecchi = 10;

// Row styles of version 300 were a small table of fixed looks.
int styleFromVersion300(int vecchio)
{
    struct Stile
    {
        int size;
        bool bold;
        bool italic;
    };
    static const Stile stili[] = {
        { 0, true, false },
        { 0, false, true },
        { 120, false, false },
        { 120, true, false },
        { 120, false, true },
        { 140, false, false },
        { 140, true, false },
        { 140, false, true },
        { 80, false, false },
        { 80, true, false },
        { 80, false, true },
    };
    if (vecchio < 1 || vecchio > int(sizeof stili / sizeof stili[0]))
        return StileRiga::StileNrCreate(0, false, false);
    const Stile& s = stili[vecchio - 1];
    return StileRiga::StileNrCreate(s.size, s.bold, s.italic);
}

} // namespace

int StorageType::ColumnNumberFromOld(int stored)
{
    // The old payload encoding cannot name fields 128 to 511: a stored
    // number from 128 on stands for that number plus 384.
    return stored < 128 ? stored : stored + 384;
}

int StorageType::RowStyleFromOld(int stored)
{
    return styleFromVersion300(stored);
}

// ---------------------------------------------------------------- document

bool StorageType::DatiReadVersion400()
{
    return readVersion400Document(false);
}

bool StorageType::DatiReadVersion300()
{
    return readVersion400Document(true);
}

bool StorageType::readVersion400Document(bool versione300)
{
    lettura300 = versione300;
    if (stream.GetIdStru() != BlockDocument)
        return true;
    return walkBlock(BlockDocument, [&](int id) {
        switch (id) {
        case RecordDocumentNumbers:
            cartella->SetTabellaIniziale(stream.GetContCampo().CampoDatiGetInt(1));
            return Esito::Letto;
        case BlockBaseData:
            return DatiReadVersion400(cartella->GetDatiBase()) ? Esito::Avanzato : Esito::Errore;
        case BlockEngine:
            return readEngineBlock() ? Esito::Avanzato : Esito::Errore;
        case BlockTable: {
            auto tabella = std::make_unique<KDTabDati>(cartella, 0);
            if (!DatiReadVersion400(*tabella))
                return Esito::Errore;
            // The system keys of version 300 mean nothing today; the
            // converted document makes its own.
            const bool chiaviVecchie
                = lettura300 && tabella->GetId() == KivCartella::IdTabellaSysKey;
            if (unitRecordRead && !chiaviVecchie)
                cartella->AddKivDataUnit(tabella.release());
            return Esito::Avanzato;
        }
        case RecordEnd:
            return Esito::Fine;
        default:
            return Esito::Ignoto;
        }
    });
}

bool StorageType::DatiReadVersion400(DatiBaseCartella& datiBase)
{
    if (!campiVersione400)
        campiVersione400.reset(new ContCampo[kRecordVecchi]);
    return walkBlock(BlockBaseData, [&](int id) {
        const ContCampo& cc = stream.GetContCampo();
        if (id >= kPrimoRecordVecchio && id < kPrimoRecordVecchio + kRecordVecchi) {
            campiVersione400[size_t(id - kPrimoRecordVecchio)] = cc;
            return Esito::Letto;
        }
        if (id != RecordBaseData)
            return Esito::Ignoto;
        datiBase.intestazione1 = cc.CampoDatiGetString(10);
        datiBase.intestazione2 = cc.CampoDatiGetString(11);
        datiBase.SetArrotondaImporto(
            CArrotonda(cc.CampoDatiGetInt(20), datiBase.GetArrotondaImporto().roundType()));
        // Stored in clear by these versions; the document keeps a verifier
        // once the password has been given (see testPassword).
        datiBase.password = cc.CampoDatiGetString(21);
        if (!lettura300) {
            datiBase.stileDefault = cc.CampoDatiGetInt(25);
            return Esito::Letto;
        }
        // Version 300 has no field known to carry the default style.
        datiBase.stileDefault = cc.CampoDatiGetInt(21);
        static const char* const posizioni[]
            = { "PosLeft", "PosTop", "PosRight", "PosBottom", "IsMaximized" };
        for (int i = 0; i < 5; ++i) {
            const QString valore = cc.CampoDatiGetString(40 + i);
            if (!valore.isEmpty())
                righeLavoro->SysKey_SetValue(valore, QStringLiteral("MAINWINDOW"),
                    QStringLiteral("PLACEMENT"), QLatin1String(posizioni[i]));
        }
        return Esito::Letto;
    });
}

// ---------------------------------------------------------------- tables

bool StorageType::DatiReadVersion400(KDTabDati& tabella)
{
    const qint64 inizio = stream.GetFileOffset();
    unitRecordRead = false;
    bool contenuto = false;
    int listeLette = 0;
    const bool letto = walkBlock(BlockTable, [&](int id) {
        const ContCampo& cc = stream.GetContCampo();
        if (id == RecordTable || id == BlockRowList || id == BlockViews)
            contenuto = true;
        switch (id) {
        case RecordTable:
            tabella.NrCampoChiaveSet(cc.CampoDatiGetInt(1));
            tabella.SetTabProtetta(cc.CampoDatiGetInt(2) != 0);
            return Esito::Letto;
        case BlockUnit:
            return DatiReadVersion400(static_cast<KivDataUnit&>(tabella)) ? Esito::Avanzato
                                                                          : Esito::Errore;
        case BlockRowList: {
            RigaList lista;
            if (!DatiReadVersion400(lista))
                return Esito::Errore;
            // Version 300 tells its two lists apart by their order: the
            // templates first, then the rows; any further one is dropped.
            int tipo = lista.tipoLista;
            if (lettura300)
                tipo = listeLette == 0 ? 2 : listeLette == 1 ? int(KDTabDati::ListaBase) : 0;
            ++listeLette;
            if (tipo == KDTabDati::ListaBase) {
                lista.tipoLista = KDTabDati::ListaBase;
                *tabella.GetRigheMap(KDTabDati::ListaBase) = std::move(lista);
            } else if (tipo == 2) {
                lista.tipoLista = 2;
                tabella.SetRigheMap(lista);
            }
            return Esito::Avanzato;
        }
        case BlockViews: {
            ColonneVisteContainer viste;
            if (!DatiReadVersion400(viste))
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
    if (!unitRecordRead && !contenuto)
        return true;
    if (!unitRecordRead) {
        stream.SetFormatError(
            trStorage("Damaged table near offset %1: the record that names it is missing")
                .arg(inizio));
        return false;
    }
    // A table that lost both flags would be dropped by the next save.
    if (!tabella.IsSalvaConRighe() && !tabella.IsSalvaSenzaRighe())
        tabella.SetSalvaConRighe(true);
    tabella.RiordinaChiavi(true);
    return true;
}

bool StorageType::DatiReadVersion400(KivDataUnit& unit)
{
    if (stream.GetIdStru() != BlockUnit)
        return true;
    reportPosition();
    return walkBlock(BlockUnit, [&](int id) {
        if (id != RecordUnit)
            return Esito::Ignoto;
        const ContCampo& cc = stream.GetContCampo();
        unitRecordRead = true;
        unit.SetId(cc.CampoDatiGetInt(1));
        unit.SetName(cc.CampoDatiGetString(2));
        if (!lettura300)
            unit.SetNameXML(cc.CampoDatiGetString(3));
        unit.SetSalvaConRighe(cc.CampoDatiGetBool(10));
        unit.SetSalvaSenzaRighe(cc.CampoDatiGetBool(11));
        unit.SetVisibile(cc.CampoDatiGetBool(10));
        unit.SetIdTabellaSeguita(cc.CampoDatiGetInt(21));
        unit.SetIdTabellaCopia(cc.CampoDatiGetInt(22));
        unit.SetIdTabellaOrigine(cc.CampoDatiGetInt(23));
        unit.SetOrdineVisualizzazione(cc.CampoDatiGetInt(24));
        return Esito::Letto;
    });
}

// ---------------------------------------------------------------- rows

bool StorageType::DatiReadVersion400(RigaList& lista)
{
    if (stream.GetIdStru() != BlockRowList)
        return true;
    lista.clear();
    reportPosition();
    return walkBlock(BlockRowList, [&](int id) {
        switch (id) {
        case RecordRowList:
            if (!lettura300) {
                lista.nrUnicoUltimo = stream.GetContCampo().CampoDatiGetInt(2);
                lista.tipoLista = stream.GetContCampo().CampoDatiGetInt(3);
            }
            return Esito::Letto;
        case BlockRow: {
            if (lista.count() % 10 == 0)
                reportPosition();
            auto riga = std::make_unique<TipoRiga>();
            if (!DatiReadVersion400(*riga))
                return Esito::Errore;
            // Rows keep their stored numbers; a list whose counter lags
            // behind them must not hand out one of them again.
            if (riga->nrUnico > lista.nrUnicoUltimo)
                lista.nrUnicoUltimo = riga->nrUnico;
            lista.listaRighe.push_back(std::move(riga));
            return Esito::Avanzato;
        }
        default:
            return Esito::Ignoto;
        }
    });
}

bool StorageType::DatiReadVersion400(TipoRiga& riga)
{
    if (!DatiReadVersion500(riga))
        return false;
    if (riga.protezione == TipoRiga::TipoProtezione(2))
        riga.protezione = TipoRiga::TipoProtezione(0);
    if (lettura300) {
        riga.stileNr = styleFromVersion300(riga.stileNr);
        riga.valore8 = 0;
    }
    // Notes and formats did not exist yet.
    riga.contNotes.clear();
    riga.contFormati.clear();
    return true;
}

// ---------------------------------------------------------------- views

bool StorageType::DatiReadVersion400(ColonneVisteContainer& viste)
{
    if (stream.GetIdStru() != BlockViews)
        return true;
    viste.ClearColonneEViste();
    int vistaDefault = 0;
    const bool letto = walkBlock(BlockViews, [&](int id) {
        switch (id) {
        case RecordViews:
            vistaDefault = stream.GetContCampo().CampoDatiGetInt(1);
            return Esito::Letto;
        case BlockView: {
            ColonnaList vista;
            if (!DatiReadVersion400(vista))
                return Esito::Errore;
            viste.SetVista(vista);
            return Esito::Avanzato;
        }
        default:
            return Esito::Ignoto;
        }
    });
    viste.SetDefaultNrVista(vistaDefault);
    return letto;
}

bool StorageType::DatiReadVersion400(ColonnaList& vista)
{
    return walkBlock(BlockView, [&](int id) {
        const ContCampo& cc = stream.GetContCampo();
        switch (id) {
        case RecordView: {
            vista.SetNomeVista(cc.CampoDatiGetString(1), false);
            const int numero = cc.CampoDatiGetInt(2);
            vista.SetNrVista(numero >= 2 && numero <= 29 ? numero + 10 : numero);
            // Version 400 stored the hidden flag; version 300 none.
            if (!lettura300)
                vista.SetVisibile(cc.CampoDatiGetInt(3) == 0);
            return Esito::Letto;
        }
        case BlockPrint: {
            DefStruTabStampa stampa = vista.GetDefStruTabStampa();
            if (!DatiReadVersion400(stampa))
                return Esito::Errore;
            vista.SetDefStruTabStampa(stampa);
            return Esito::Avanzato;
        }
        case BlockColumn: {
            TipoColonna colonna(true);
            if (!DatiReadVersion400(colonna))
                return Esito::Errore;
            vista.append(colonna);
            return Esito::Avanzato;
        }
        default:
            return Esito::Ignoto;
        }
    });
}

bool StorageType::DatiReadVersion400(DefStruTabStampa& stampa)
{
    // Record 3 held only its first nine flags: the later ones keep their
    // defaults.
    const bool largeFont = stampa.largeFont;
    const bool pageBreak = stampa.pageBreak;
    const bool stAsScreen = stampa.stAsScreen;
    if (!DatiReadVersion500(stampa))
        return false;
    stampa.largeFont = largeFont;
    stampa.pageBreak = pageBreak;
    stampa.stAsScreen = stAsScreen;
    return true;
}

bool StorageType::DatiReadVersion400(TipoColonna& colonna)
{
    if (!DatiReadVersion500(colonna))
        return false;
    if (lettura300) {
        colonna.SetNrCampoDati(ColumnNumberFromOld(colonna.GetNrCampoDati()));
        colonna.SetNomeCampoXML(QString());
    }
    colonna.SetExcludeFromPrint(false);
    return true;
}

bool StorageType::DatiReadVersion400(TipoDefCampo& defCampo)
{
    return DatiReadVersion500(defCampo);
}
