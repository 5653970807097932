// Storage versions 300 and 0: the read document is converted into a new one
// of the same type, made with all its tables.
#include "base/storage/storagetype.h"

#include "base/document/datibasecartella.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/files/tipofileparsec.h"
#include "base/prompt/inuovacartelladlg.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/appmsg.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"

#include <QCoreApplication>

namespace {

// Turns a document read from a version 300 file into a new one, and holds the password test that
// the version 2 reader also calls. StorageType::DatiReadVersion300_Start reads the file into the
// member cartella, creates the new document, has V3Converti fill it and then puts it in place of
// the read one. V3Converti also relies on two members filled by the block readers:
// campiVersione400 with old base-data records and righeLavoro with the window placement.
QString trStorage(const char* text)
{
    return QCoreApplication::translate("StorageType", text);
}

void addConversionMessage(const QString& versione)
{
    if (!ToolMgr::msgMgr)
        return;
    ToolMgr::msgMgr->SetMsgDisplay(true);
    AppMsg messaggio(AppMsg::CONVERSIONE_VER, -1);
    messaggio.addArg(versione);
    ToolMgr::msgMgr->Aggiungi(messaggio, static_cast<KivCartella*>(nullptr));
}

} // namespace

bool StorageType::CheckPassword(
    KivCartella* documento, const QString& password, bool interattivo, QString& errore)
{
    if (!documento || documento->GetDatiBase().password.isEmpty())
        return true;
    // Nobody can be asked in a batch run, a script or a web request.
    if (password.isEmpty() && !interattivo) {
        // An empty password is refused here only without a user; in an interactive run it goes on
        // to TestaPassword, which decides.
        errore = trStorage("The file is protected by a password, and none was given");
        return false;
    }
    if (documento->TestaPassword(password))
        return true;
    errore = trStorage("The password of the file was not given");
    return false;
}

bool StorageType::DatiReadVersion300_Start()
{
    if (!cartella || !DatiReadVersion300())
        return false;
    // Valid only until replaceDocument below; nothing may use it after that.
    KivCartella* letta = cartella;
    // The base-data block has already asked for the password.
    passwordVerificata = true;
    addConversionMessage(QStringLiteral("3.00"));

    OpzioniCreaCartella opzioni(letta->GetDatiBase().GetTipo());
    opzioni.tipoArrotondamento = 1;
    // Without a user the options stay as set above. Cancelling returns false with the read
    // document still in place.
    if (interattivo && !INuovaCartellaDlg::Get()->ImpostazioniNuova(opzioni, true))
        return false;
    std::unique_ptr<KivCartella> nuova(KivCartMgr::CreaKivCartella_SenzaTabelle(opzioni));
    if (!nuova)
        return false;
    // V3Converti looks up this unit before it creates the other tables, so it has to exist by
    // then.
    nuova->SysKey_CreateUnit();
    // A failed step is not reported: the document is verified like any read.
    V3Converti(opzioni, nuova.get(), letta);
    nuova->SetConvertito(true);
    nuova->SetModified(true);
    replaceDocument(std::move(nuova));
    return VerifyLettoTuttoDaFile();
}

bool StorageType::V3Converti(
    const OpzioniCreaCartella& opzioni, KivCartella* nuova, KivCartella* letta)
{
    if (!letta || !nuova || !nuova->GetKivAction())
        return false;
    // Changes the read document itself, hence its place ahead of the steps that take data from it.
    AggiornaVersion400_CampoDatiCambiaNcd(letta);
    KivAction* motore = nuova->GetKivAction();
    DatiBaseCartella& dati = nuova->GetDatiBase();
    const DatiBaseCartella& vecchi = letta->GetDatiBase();
    dati.intestazione1 = vecchi.intestazione1;
    dati.intestazione2 = vecchi.intestazione2;
    dati.SetArrotondaImporto(CArrotonda(
        vecchi.GetArrotondaImporto().decimals(), dati.GetArrotondaImporto().roundType()));
    // The protection of the file goes with its data: the read document holds
    // the verifier of the password given.
    dati.password = vecchi.password;
    // The array comes from the base-data reader: entry 0 is record 10, entry 9 is record 19.
    if (!motore->ConvertiVersione300_Prima(letta, campiVersione400.get()))
        return false;
    nuova->SysKey_SetSysKeyConValoriVariabili();
    if (KDTabDati* chiavi = nuova->SysKey_GetUnit()) {
        // A copy, so the working rows stay unchanged whatever the call does with its argument.
        RigaList posizioni = *righeLavoro;
        chiavi->GetRigheMap(KDTabDati::ListaBase)
            ->SysKey_CopyFromOther(
                posizioni, QStringLiteral("MAINWINDOW"), QStringLiteral("PLACEMENT"), QString());
    }
    // Runs after the copy, so that the window placement is among the keys it works from.
    nuova->SysKey_SetVaribiliConValoriSysKey();
    if (!nuova->CreateAllDataUnits(opzioni))
        return false;
    // The tables must exist before the read data is merged into them, and the recalculation below
    // needs the merged rows.
    nuova->MergeDati_MergeDataUnits(
        letta, !GruppiApplicazioni::IsCartellaTipoContaBase(nuova->GetDatiBase().GetTipo()));
    motore->ConvertiVersione300_Dopo();
    motore->RicalcolaTutto();
    nuova->SysKey_SetSysKeyConValoriVariabili();
    return true;
}

bool StorageType::V3Converti_InvertiMoltCambi(KivCartella* documento, bool vuota1019)
{
    if (!documento)
        return false;
    KDTabDati* cambi = documento->GetTabDati(105);
    // A document without this table has nothing to convert, which counts as success.
    if (!cambi)
        return true;
    RigaList& righe = *cambi->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < righe.count(); ++i) {
        TipoRiga riga;
        righe.RigaGet(i, riga);
        if (!riga.IsCampoDatiUsed(1010, 1015, 1014))
            continue;
        const QString molt = riga.CampoDatiGetString(1013);
        // Flips the sign: 5 becomes -5. Zero becomes -1, since negating it would change nothing. A
        // second run would turn -5 back into 5, so a document may pass here only once.
        riga.CampoDatiSet(1013,
            CDecimal(molt).IsZero() ? QStringLiteral("-1")
                                    : CStringNumero::ImportoInvertiSegno(molt));
        if (vuota1019)
            riga.CampoDatiVuota(1019);
        // The row was changed in a local object; without this call the list would keep the old
        // values.
        righe.RigaSet(i, riga);
    }
    return true;
}
