// Storage version 400: reading the whole document and bringing it to the
// current layout (field numbers, system keys, tables after a template).
#include "base/storage/storagetype.h"

#include "base/document/datibasecartella.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/document/kivcartellareader.h"
#include "base/files/tipofileparsec.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/appmsg.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "system/cstringnumero.h"
#include "system/hashcalcola.h"
#include "system/langmodule.h"

#include <QLocale>

#include <memory>

namespace {

// Old small field numbers and where today's layout has them.
int renumberedField(int n)
{
    // Example: 10 becomes 1010, 50 becomes 1350 and 512 becomes 4096; numbers outside the three
    // ranges stay. The mapping must be applied once per document: 1010 lies within 512 to 1023, so
    // a second pass would turn it into 4594.
    if (n >= 10 && n <= 49)
        return n + 1000;
    if (n >= 50 && n <= 99)
        return n + 1300;
    if (n >= 512 && n <= 1023)
        return n + 3584;
    return n;
}

const QString& keyDocument()
{
    static const QString chiave = QStringLiteral("CARTELLA");
    return chiave;
}

const QString& groupDocument()
{
    static const QString gruppo = QStringLiteral("DATIBASECARTELLA");
    return gruppo;
}

} // namespace

std::unique_ptr<KivCartella> StorageType::CreaDocumentoSenzaTabelle(
    const OpzioniCreaCartella& opzioni)
{
    auto documento = std::make_unique<KivCartella>(opzioni);
    KivAction* motore = GruppiApplicazioni::CreaKivAction(documento.get(), opzioni);
    // Without an engine the half-made document is deleted on return and the caller gets null.
    if (!motore)
        return nullptr;
    documento->SetKivAction(motore);
    return documento;
}

bool StorageType::replaceDocument(std::unique_ptr<KivCartella> nuova)
{
    if (!nuova)
        return false;
    // The assignment deletes a replacement made earlier and not yet taken, so no pointer into that
    // one may be used afterwards. The document given by the caller is not touched.
    cartellaSostituita = std::move(nuova);
    cartella = cartellaSostituita.get();
    return true;
}

bool StorageType::DatiReadVersion400_Start()
{
    if (!cartella || !DatiReadVersion400())
        return false;
    AggiornaVersion400();
    // Tested after the upgrade, so the rows copied below already carry the new field numbers.
    if (cartella->GetAttribute(2000) == QLatin1String("DICHIVA")) {
        // VAT declarations are rebuilt from a new document of their type:
        // only the transactions and VAT codes are kept.
        KivCartella* letta = cartella;
        const OpzioniCreaCartella opzioni(letta, 1);
        std::unique_ptr<KivCartella> nuova(KivCartMgr::CreaKivCartella_SenzaTabelle(opzioni));
        if (!nuova)
            return false;
        nuova->CopiaDatiBase(letta, 0);
        // The protection of the file goes with its data: the password is
        // tested on the rebuilt document, which would otherwise open unasked.
        nuova->GetDatiBase().password = letta->GetDatiBase().password;
        nuova->GetDatiBase().hashMethod = static_cast<int>(
            HashCalcola::ConvertToSecureAlgorithm(nuova->GetDatiBase().hashMethod));
        // The new document was made without tables; they must exist before the loop looks for its
        // targets.
        nuova->CreateAllDataUnits(opzioni);
        for (const int id : { 103, 110 }) {
            KDTabDati* da = letta->GetTabDati(id);
            KDTabDati* a = nuova->GetTabDati(id);
            // The rows are handed over only when both documents have the table; otherwise the new
            // document keeps what its creation gave it.
            if (da && a)
                a->SetRighe(da->GetRigheMap(KDTabDati::ListaBase));
        }
        // The move below empties `nuova`, so a plain pointer is kept for the call that follows.
        KivCartella* rifatta = nuova.get();
        // From here `cartella` is the rebuilt document, and the check, the recalculation and the
        // message below all work on it.
        replaceDocument(std::move(nuova));
        // Must come before VerifyLettoTuttoDaFile, which loads the variables from the system keys:
        // the keys have to hold the copied base data by then.
        rifatta->SysKey_SetSysKeyConValoriVariabili();
    }
    if (!VerifyLettoTuttoDaFile())
        return false;
    if (KivAction* motore = cartella->GetKivAction())
        motore->RicalcolaTutto();
    if (ToolMgr::msgMgr) {
        ToolMgr::msgMgr->SetMsgDisplay(true);
        AppMsg messaggio(AppMsg::CONVERSIONE_VER, -1);
        messaggio.addArg(QStringLiteral("4.00"));
        ToolMgr::msgMgr->Aggiungi(messaggio, cartella);
    }
    return true;
}

bool StorageType::AggiornaVersion400()
{
    if (!cartella)
        return false;
    // Field numbers change first, because the later steps address fields by their new numbers.
    AggiornaVersion400_CampoDatiCambiaNcd(cartella);
    for (KDTabDati* tabella : cartella->GetTabDatiList(false, false)) {
        RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
        // Field 3 lies outside the renumbered ranges, so it is still the field that the file
        // stored under 3.
        righe->CampoDatiVuotaTutti(3);
        righe->FormulaVuotaTutti(3);
    }
    AggiornaVersion400_SetVaribiliConValoriSysKey();
    KivAction* motore = cartella->GetKivAction();
    if (motore)
        motore->AggiornaVersion400_Tabelle();

    // Made only now, so that the options are built from base data that already holds the values of
    // the old keys.
    const OpzioniCreaCartella opzioni(cartella, 1);
    std::unique_ptr<KivCartella> modello = CreaDocumentoSenzaTabelle(opzioni);
    // False here does not undo anything: the field numbers, the keys and the engine's own table
    // changes are already in the document.
    if (!modello || !motore)
        return false;
    // The template is deleted when this function returns, so nothing in the document may keep a
    // pointer into it.
    return motore->AggiornaVersion400_ConModello(modello.get());
}

bool StorageType::AggiornaVersion400_CampoDatiCambiaNcd(KivCartella* documento)
{
    if (!documento)
        return true;
    for (KDTabDati* tabella : documento->GetTabDatiList(false, false)) {
        // A local copy of the column list, so renumbering the table inside the loop does not
        // disturb the walk.
        const ColonnaList campi = tabella->GetVisteList().GetListaCampi();
        for (int i = 0; i < campi.length(); ++i) {
            const int n = campi.GetColonnaAtPosition(i).GetNrCampoDati();
            const int nuovo = renumberedField(n);
            if (nuovo != n)
                tabella->CampoDatiCambiaNcd(n, nuovo);
        }
    }
    if (KDTabDati* chiavi = documento->GetTabDati(KivCartella::IdTabellaSysKey)) {
        // Runs after the general renumbering and builds on it: a key column stored as 10 is 1010
        // by now and ends as 32010.
        for (const int n : { 1010, 1011, 1012, 1013, 1020 })
            chiavi->CampoDatiCambiaNcd(n, n + 31000);
        ColonneVisteContainer& viste = chiavi->GetVisteList();
        // The old views are not converted: all are dropped and a freshly created set takes their
        // place, with view 1 as the default.
        viste.ClearColonneEViste();
        viste.SetVista(KivCartella::SysKey_CreateUnit_CreateCampi(documento->GetDatiBase()));
        viste.SetDefaultNrVista(1);
        // Marks the table to be saved together with its rows, which hold the system keys.
        chiavi->SetSalvaConRighe(true);
        chiavi->SetOrdineVisualizzazione(900);
    }
    // The engine comes last, so it finds the general renumbering and the key table finished.
    if (KivAction* motore = documento->GetKivAction())
        motore->AggiornaVersion400_CambiaNcd();
    return true;
}

bool StorageType::AggiornaVersion400_SetVaribiliConValoriSysKey()
{
    // Without a document or a key table nothing is changed, and the base data stays as it was
    // read.
    KDTabDati* chiavi = cartella ? cartella->GetTabDati(KivCartella::IdTabellaSysKey) : nullptr;
    if (!chiavi)
        return false;
    RigaList* righe = chiavi->GetRigheMap(KDTabDati::ListaBase);
    // The copy must be taken before the live list is emptied: every old key below is looked up in
    // it, while the live list is filled anew.
    const RigaList vecchie = *righe;
    righe->EveryDelete();

    DatiBaseCartella& dati = cartella->GetDatiBase();
    // A key missing from the old rows reads as an empty text or 0.
    const auto testo = [&](const char* nome) {
        QString valore;
        vecchie.SysKey_GetValue(valore, keyDocument(), groupDocument(), QLatin1String(nome));
        return valore;
    };
    const auto numero = [&](const char* nome) { return CStringNumero::ConvToi(testo(nome)); };
    dati.intestazione1 = testo("Intestazione1");
    dati.intestazione2 = testo("Intestazione2");
    // Without a key of its own the password read with the base data stays:
    // a protected file must not come out of the upgrade open to anybody.
    const QString password = testo("PW");
    if (!password.isEmpty())
        dati.password = password;
    // The rounding is set in two steps, each keeping the other half: with 2 decimals and type 1
    // stored, this call gives 2 decimals with the former type, and the second one gives 2 decimals
    // with type 1.
    dati.SetArrotondaImporto(
        CArrotonda(numero("DecimaliImporto"), dati.GetArrotondaImporto().roundType()));
    const int tipo = numero("ArrotondaSu05");
    dati.SetArrotondaImporto(CArrotonda(dati.GetArrotondaImporto().decimals(), tipo));
    // The engine is told the type as well, so that it and the base data agree.
    if (KivAction* motore = cartella->GetKivAction())
        motore->SetRoundingType(tipo);
    dati.stileDefault = numero("StileDefault");
    dati.SetLangCurrent(numero("LangID_current"));
    dati.SetLangCreation(numero("LangID_creazione"));
    dati.nazioneNr = numero("NazioneNr");

    // The engine reads its own settings from the old rows, so it must run before the variables are
    // written back as keys. The second argument is null when no version-400 fields were collected.
    if (KivAction* motore = cartella->GetKivAction())
        motore->AggiornaVersion400_SetVaribiliConValoriSysKey(vecchie, campiVersione400.get());
    // Fills the emptied list from the variables set above; a value not transferred by now does not
    // reach the new keys this way.
    cartella->SysKey_SetSysKeyConValoriVariabili();
    KivCartellaReader(*cartella).SetVersioneCreazione(QStringLiteral("40000"));
    // `vecchie` is const, so the call gets a copy of its own. The window placement passes through
    // no variable above and is therefore carried over straight from the old rows.
    RigaList posizioni = vecchie;
    righe->SysKey_CopyFromOther(
        posizioni, QStringLiteral("MAINWINDOW"), QStringLiteral("PLACEMENT"), QString());
    cartella->SysKey_SetVaribiliConValoriSysKey();
    return true;
}

bool StorageType::AggiornaVersion400_ConvertiDichIVA(KivCartella* documento)
{
    KDTabDati* movimenti = documento ? documento->GetTabDati(103) : nullptr;
    if (!movimenti || documento->GetAttribute(2000) != QLatin1String("DICHIVA"))
        return true;
    // Expects renumbered rows: an old field 50 became 1350 in renumberedField and becomes 1351
    // here. The base list and list 2 are both changed so that they keep the same numbering.
    movimenti->GetRigheMap(KDTabDati::ListaBase)->CampoDatiCambiaNcdTutti(1350, 1351);
    movimenti->GetRigheMap(2)->CampoDatiCambiaNcdTutti(1350, 1351);
    return true;
}

void StorageType::AggiornaVersion400_MettiNomiXML(KivCartella* documento, KivCartella* modello)
{
    // With either document missing all names stay as they are.
    if (!documento || !modello)
        return;
    // Compared by their language modules: a creation locale without a
    // module of its own (de_CH beside de_DE, a language not installed) names
    // its columns in the module's language.
    const LangModule* moduloDocumento = documento->LangCreation();
    const LangModule* moduloModello = modello->LangCreation();
    const bool stessaLingua = moduloDocumento && moduloModello
        ? moduloDocumento->Locale() == moduloModello->Locale()
        : documento->GetDatiBase().LangCreation() == modello->GetDatiBase().LangCreation();
    for (KDTabDati* tabella : documento->GetTabDatiList(false, false)) {
        KDTabDati* campione = modello->GetTabDati(tabella->GetId());
        // A table unknown to the template keeps its names, and its columns and views are left
        // alone too.
        if (!campione)
            continue;
        // An empty template name does not erase the table's own; the XML name below is taken over
        // even when it is empty.
        if (!campione->GetName().isEmpty())
            tabella->SetName(campione->GetName());
        tabella->SetNameXML(campione->GetNameXML());
        ColonneVisteContainer& viste = tabella->GetVisteList();
        viste.SetColonnaParametro(1, TipoColonna::COL_DISISTEMAPROTETTO, QStringLiteral("1"));
        const ColonnaList campi = viste.GetListaCampi();
        for (int i = 0; i < campi.length(); ++i) {
            const TipoColonna colonna = campi.GetColonnaAtPosition(i);
            const int n = colonna.GetNrCampoDati();
            QString nome = colonna.GetNomeCampo();
            // A column that the template lacks uses its own name as XML name, so it does not go
            // without one.
            QString nomeXml = nome;
            if (campione->ExistColonna(n)) {
                const TipoColonna altra = campione->GetColonna(n);
                nome = altra.GetNomeCampo();
                nomeXml = altra.GetNomeCampoXML();
            }
            // Visible names change only within one language: with a German document and an Italian
            // template the German headings stay, while the XML names are still taken over.
            if (stessaLingua)
                viste.SetColonnaParametro(n, TipoColonna::COL_NOMECAMPO, nome);
            viste.SetColonnaParametro(n, TipoColonna::COL_NOMECAMPOXML, nomeXml);
        }
        const ColonneVisteContainer& visteCampione = campione->GetVisteList();
        for (int i = 0; i < viste.CountViste(); ++i) {
            ColonnaList vista = viste.GetVistaAt(i);
            if (!visteCampione.VistaExist(vista.GetNrVista()))
                continue;
            const ColonnaList altra = visteCampione.GetVista(vista.GetNrVista());
            // A template view without an XML name changes nothing, not even the system flag.
            if (altra.GetNomeVistaXML().isEmpty())
                continue;
            vista.SetNomeVistaXML(altra.GetNomeVistaXML());
            vista.SetDiSistema(altra.IsDiSistema());
            // `vista` is a copy, so the changes count only once it is put back.
            viste.SetVista(vista);
        }
    }
}
