// Storage versions 400 and 300: the block readers. Both walk the block tree
// of version 500 (storagetype_tree.cpp) with fewer records and a few fields
// of another number or meaning, which are read here; version 300 differs
// from 400 in a handful of fields, marked where they are read.
#include "base/storage/storagetype.h"

#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "base/files/tipofileparsec.h"
#include "base/storage/storageblockwalk.h"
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

#include <utility>

namespace {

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
    // The system keys of version 300 mean nothing today; the converted
    // document makes its own.
    return readDocumentTree(TreeVersion::V400, nullptr, [this](const KDTabDati& tabella) {
        return !lettura300 || tabella.GetId() != KivCartella::IdTabellaSysKey;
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
        // The rest of a protected file is read only once its password has
        // been given.
        if (cartella && !cartella->TestaPassword(QString())) {
            stream.SetFormatError(
                QCoreApplication::translate("StorageType", "The password of the file was not given"));
            return Esito::Errore;
        }
        return Esito::Letto;
    });
}

// ---------------------------------------------------------------- tables

bool StorageType::DatiReadVersion400(KDTabDati& tabella)
{
    int listeLette = 0;
    const auto keepRowList = [&](RigaList& lista) {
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
    };
    return readTableTree(TreeVersion::V400, tabella, keepRowList,
        [](KDTabDati& senzaFlag) { senzaFlag.SetSalvaConRighe(true); });
}

bool StorageType::DatiReadVersion400(KivDataUnit& unit)
{
    return readUnitTree(unit, [&](int id, const ContCampo& cc) {
        if (id == RecordUnit) {
            if (!lettura300)
                unit.SetNameXML(cc.CampoDatiGetString(3));
            unit.SetVisibile(cc.CampoDatiGetBool(10));
        }
        return Esito::Ignoto;
    });
}

// ---------------------------------------------------------------- rows

bool StorageType::DatiReadVersion400(RigaList& lista)
{
    return readRowListTree(TreeVersion::V400, lista, [&](int id, const ContCampo& cc) {
        if (id != RecordRowList)
            return Esito::Ignoto;
        if (!lettura300) {
            lista.nrUnicoUltimo = cc.CampoDatiGetInt(2);
            lista.tipoLista = cc.CampoDatiGetInt(3);
        }
        return Esito::Letto;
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
    if (!riga.notes().isEmpty())
        riga.notesScrivi().clear();
    if (!riga.formati().isEmpty())
        riga.formatiScrivi().clear();
    return true;
}

// ---------------------------------------------------------------- views

bool StorageType::DatiReadVersion400(ColonneVisteContainer& viste)
{
    return readViewsTree(TreeVersion::V400, viste, nullptr);
}

bool StorageType::DatiReadVersion400(ColonnaList& vista)
{
    return readViewTree(TreeVersion::V400, vista, [&](int id, const ContCampo& cc) {
        if (id == RecordView) {
            const int numero = cc.CampoDatiGetInt(2);
            vista.SetNrVista(numero >= 2 && numero <= 29 ? numero + 10 : numero);
            // Version 400 stored the hidden flag; version 300 none.
            if (!lettura300)
                vista.SetVisibile(cc.CampoDatiGetInt(3) == 0);
        }
        return Esito::Ignoto;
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
