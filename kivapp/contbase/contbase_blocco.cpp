/*
 * Locks the transactions up to a date, checks the lock and removes it again. Locking numbers the
 * rows in table order and stores in each a running amount, a short hash of the row and a
 * progressive hash that also takes in the one before, so a change in a locked row shows when the
 * chain is recomputed. Locking and checking share one hash routine and must give it the same
 * columns in the same order. The lock date and password verifier are kept in datiBaseConta and
 * written to the document's keys after a change. Undo copies are taken before rows or keys are
 * altered.
 */
#include "kivapp/contbase/contbase.h"

#include "base/document/kivcartella.h"
#include "base/document/structfaistatistica.h"
#include "base/files/tipofile.h"
#include "base/services/appmsg.h"
#include "base/services/apptext.h"
#include "base/services/cprogrversion.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tiporiga.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/operazioneundo.h"
#include "base/undo/storiaundo.h"
#include "kivapp/contbase/dativerificablocco.h"
#include "kivapp/contbase/texts/contamsg.h"
#include "kivapp/contbase/texts/contatext.h"
#include "system/cdate.h"
#include "system/cstringnumero.h"
#include "system/cstringtesto.h"
#include "system/ctime.h"
#include "system/hashcalcola.h"
#include "system/passwordverifier.h"

#include <QHash>

#include <memory>

namespace {

// These columns hold the lock itself. The hash leaves them out by testing the range from NcdNumero
// to NcdHashRiga, so their numbers must stay together with these two at the ends.
constexpr int NcdNumero = 1050;
constexpr int NcdProgressivo = 1051;
constexpr int NcdImporto = 1052;
constexpr int NcdHashRiga = 1053;

QString lockSection()
{
    return QStringLiteral("CONTADATIBASE");
}

QString lockGroup()
{
    return QStringLiteral("PERIODOCONTA");
}

// Turns the message display on before adding the message. Without a message manager the caller's
// false result is the sole sign of failure.
void lockMessage(ContaMsg::TextId id, const QString& valore = QString())
{
    if (!ToolMgr::msgMgr)
        return;
    ToolMgr::msgMgr->SetMsgDisplay(true);
    if (valore.isEmpty())
        ToolMgr::msgMgr->Aggiungi(ContaMsg(id, -1), static_cast<KivCartella*>(nullptr));
    else
        ToolMgr::msgMgr->Aggiungi(ContaMsg(id, -1), valore, static_cast<KivCartella*>(nullptr));
}

// Gives write access to a row of the list itself. The index is not checked and must lie between 0
// and count - 1.
TipoRiga& rowAt(RigaList& righe, int indice)
{
    return *righe.listaRighe[size_t(indice)];
}

// An empty number gives 0, which marks an unlocked row, as the numbering starts at 1.
int lockNumber(const TipoRiga& riga)
{
    const QString testo = riga.CampoDatiGetString(NcdNumero);
    return testo.isEmpty() ? 0 : CStringNumero::ConvToi(testo);
}

// Gives 0 when no row is locked, so the first lock starts at number 1.
int highestLockNumber(const RigaList& righe)
{
    int massimo = 0;
    for (int i = 0; i < righe.count(); ++i)
        massimo = qMax(massimo, lockNumber(*righe.at(i)));
    return massimo;
}

// The rows by lock number; a doubled number keeps its last row, which the
// count of locked rows catches.
QHash<int, int> rowsByLockNumber(const RigaList& righe)
{
    QHash<int, int> indice;
    for (int i = 0; i < righe.count(); ++i) {
        const int numero = lockNumber(*righe.at(i));
        if (numero > 0)
            indice.insert(numero, i);
    }
    return indice;
}

// Both lock keys of the base data as they are now, restored exactly by undo.
void recordLockKeys(ContenitoreUndo& comando, KivCartella* cartella)
{
    KDTabDati* tabSys = cartella->SysKey_GetUnit();
    if (!tabSys)
        return;
    // Brings the keys up to date before they are copied. This has to happen before datiBaseConta
    // gets its new date or password, or undo would restore the new lock.
    cartella->SysKey_SetSysKeyConValoriVariabili();
    RigaList& chiavi = *tabSys->GetRigheMap(RigaList::ListaBase);
    OperazioneUndo* operazione = comando.AddUndo(TipoOpUndo::Other, cartella);
    auto salvate = std::make_unique<RigaList>();
    salvate->SysKey_CopyFromOther(chiavi, lockSection(), lockGroup(), QString());
    operazione->sysKeySalvate = std::move(salvate);
}

} // namespace

// On entry progressivo holds the progressive hash of the row before, empty for the first, and on
// return that of this row. Callers must therefore go through the rows in the order of their lock
// numbers, with number and amount already set in the row.
void ContBase::Blocco_CalcolaHashRiga(
    ColonnaList& colonne, TipoRiga& riga, QString& progressivo, QString& hashRiga)
{
    QCryptographicHash::Algorithm algoritmo = QCryptographicHash::Md5;
    if (!HashCalcola::getSupportedInternalHashMethod(
            GetCartella()->GetDatiBase().hashMethod, algoritmo)) {
        // An unsupported method empties both results. Locking and checking test the method
        // beforehand, so they do not store or compare these.
        progressivo.clear();
        hashRiga.clear();
        return;
    }
    QString testo;
    for (int pos = 0; pos < colonne.length(); ++pos) {
        const int ncd = colonne.GetColonnaAtPosition(pos).GetNrCampoDati();
        // The lock columns cannot be part of the row's own hash, because they are written as a
        // result of locking.
        if (ncd <= 0 || (ncd >= NcdNumero && ncd <= NcdHashRiga))
            continue;
        // Running balances change when earlier rows change, not this one.
        if ((ncd == 1353 && IsCassa()) || (ncd == 1362 && IsDoppia()))
            continue;
        testo += riga.CampoDatiGetString(ncd);
    }
    // The row hash is taken before number, amount and previous hash are added, so it depends on
    // the row's content alone.
    hashRiga = CStringTesto::GetFixedLength(HashCalcola::hashString(testo, algoritmo), 8, ' ');
    testo += riga.CampoDatiGetString(NcdNumero);
    testo += riga.CampoDatiGetString(NcdImporto);
    testo += progressivo;
    QString hash = HashCalcola::hashString(testo, algoritmo);
    // Going from the highest position down keeps an inserted dot from shifting the places still to
    // come. A hash of 32 characters becomes four groups of eight.
    for (const int pos : { 24, 16, 8 })
        if (hash.length() > pos)
            hash.insert(pos, QLatin1Char('.'));
    // The form with the dots is what gets stored and what enters the hash of the next row, so
    // changing the grouping would break existing chains.
    progressivo = hash;
}

// Recomputes the chain from number 1 and compares it with the stored hashes. Without a lock date
// it returns true and leaves dati as it was; with one, bloccoValido stays false until the very
// end, so each early return reports an invalid lock.
bool ContBase::Blocco_VerificaBlocco(DatiVerificaBlocco& dati)
{
    if (datiBaseConta.BloccoRegistrazioni_ActualDate.isEmpty())
        return true;
    dati.bloccoAttivo = true;
    dati.bloccoValido = false;
    QCryptographicHash::Algorithm algoritmo = QCryptographicHash::Md5;
    if (!HashCalcola::getSupportedInternalHashMethod(
            GetCartella()->GetDatiBase().hashMethod, algoritmo)) {
        lockMessage(ContaMsg::BLOCCO_ALGORITMOHASHNONSUPPORTATO);
        return false;
    }
    if (!tabMov)
        return false;
    RigaList& righe = *tabMov->GetRigheMap(RigaList::ListaBase);
    const int n = highestLockNumber(righe);
    // One step for each row counted and one for each number checked. A step that returns false
    // ends the check, and the lock is then not reported as valid.
    WaitToolAccess attesa(qint64(n) + righe.count());
    int bloccate = 0;
    for (int i = 0; i < righe.count(); ++i) {
        if (!righe.at(i)->CampoDatiGetString(NcdNumero).isEmpty())
            ++bloccate;
        if (!attesa.Step())
            return false;
    }
    // Together with the search below this proves that the numbers run from 1 to n. The numbers 1,
    // 2, 2 fail here with three rows against 2; the numbers 1, 2, 2, 4 pass here and fail when 3
    // is looked up.
    if (bloccate != n)
        return false;

    // Must be the same sorted list that locking uses, since the hash joins the fields in column
    // order.
    ColonnaList colonne = tabMov->GetVisteList().GetListaCampi().GetColonnaListSorted(9);
    const QHash<int, int> indice = rowsByLockNumber(righe);
    dati.ultimoNumero = -1;
    QString progressivo;
    for (int k = 1; k <= n; ++k) {
        const auto trovata = indice.constFind(k);
        if (trovata == indice.constEnd())
            return false;
        // A copy, because the hash routine takes a row it could change.
        TipoRiga riga(*righe.at(trovata.value()));
        QString hashRiga;
        Blocco_CalcolaHashRiga(colonne, riga, progressivo, hashRiga);
        if (riga.CampoDatiGetString(NcdProgressivo) != progressivo
            || riga.CampoDatiGetString(NcdHashRiga) != hashRiga)
            return false;
        // Moves on after a row has matched, so when the check fails it tells how far the chain
        // held.
        dati.ultimoNumero = k;
        if (!attesa.Step())
            return false;
    }
    dati.bloccoValido = true;
    dati.dataBlocco = datiBaseConta.BloccoRegistrazioni_ActualDate;
    // A lock date with no locked rows is valid too, but there is no last row to describe.
    if (n > 0) {
        const TipoRiga& ultima = *righe.at(indice.value(n));
        dati.ultimaData = ultima.CampoDatiGetString(1010);
        dati.ultimoImporto = ultima.CampoDatiGetString(NcdImporto);
        dati.ultimoHash = ultima.CampoDatiGetString(NcdProgressivo);
    }
    return true;
}

// With no password stored, whatever is given matches.
bool ContBase::LockPasswordMatches(const QString& password) const
{
    const QString& memorizzata = datiBaseConta.BloccoRegistrazioni_Pw;
    if (memorizzata.isEmpty())
        return true;
    return PasswordVerifier::MatchesCaseSensitive(password, memorizzata);
}

// Locks up to data, or moves an existing lock forward. The present lock must verify and the
// transactions must be free of errors, because new rows are chained onto the old ones. Dates are
// compared as text, which relies on their being stored with the year first.
bool ContBase::Blocco_BloccaConta(const QString& data, const QString& password)
{
    DatiVerificaBlocco dati;
    Blocco_TrovaErroriNelleRegistrazioni(dati);
    Blocco_VerificaBlocco(dati);
    if (!dati.bloccoValido) {
        lockMessage(ContaMsg::BLOCCO_ULTIMONONVALIDO);
        return false;
    }
    if (dati.conErrori) {
        lockMessage(ContaMsg::BLOCCO_TROVATIERRORI);
        return false;
    }
    if (data < dati.dataBlocco) {
        lockMessage(ContaMsg::BLOCCO_DATANONVALIDA);
        return false;
    }
    // The same date with no password leaves nothing to do and counts as success.
    if (data == dati.dataBlocco && password.isEmpty())
        return true;
    return Blocco_BloccaConta_NumeraMovimenti(data, password);
}

// Numbers and hashes the rows not yet locked up to data, going on from the last locked row.
// Returns false when nothing changed.
bool ContBase::Blocco_BloccaConta_NumeraMovimenti(const QString& data, const QString& password)
{
    KivCartella* cartella = GetCartella();
    const QString& dataAttuale = datiBaseConta.BloccoRegistrazioni_ActualDate;
    if (!tabMov || data < dataAttuale)
        return false;
    QCryptographicHash::Algorithm algoritmo = QCryptographicHash::Md5;
    if (!HashCalcola::getSupportedInternalHashMethod(
            cartella->GetDatiBase().hashMethod, algoritmo)) {
        lockMessage(ContaMsg::BLOCCO_ALGORITMOHASHNONSUPPORTATO);
        return false;
    }
    RigaList& righe = *tabMov->GetRigheMap(RigaList::ListaBase);
    const int n = highestLockNumber(righe);
    QString verificatore;
    // Created before any row is touched, so a failure here leaves the document as it was.
    if (!password.isEmpty()) {
        verificatore = PasswordVerifier::CreateCaseSensitive(password);
        if (verificatore.isEmpty())
            return false;
    }

    ColonnaList colonne = tabMov->GetVisteList().GetListaCampi().GetColonnaListSorted(9);
    const CArrotonda arrotonda = cartella->GetDatiBase().GetArrotondaImporto();
    std::unique_ptr<ContenitoreUndo> comando;
    OperazioneUndo* operazione = nullptr;
    // With undo inactive both pointers stay null and the rows are changed without being recorded.
    if (cartella->GetStoriaUndo().isActiveUndo()) {
        comando = std::make_unique<ContenitoreUndo>(
            cartella, ContaText(ContaText::UNDO_BLOCCAMOVIMENTI, -1));
        recordLockKeys(*comando, cartella);
        operazione = comando->AddUndo(TipoOpUndo::Modify, tabMov);
    }

    QString progressivo;
    QString importo;
    // The chain and the running amount go on from the last locked row; a first lock starts both
    // from empty.
    if (n > 0) {
        const QHash<int, int> indice = rowsByLockNumber(righe);
        if (indice.contains(n)) {
            const TipoRiga& ultima = *righe.at(indice.value(n));
            progressivo = ultima.CampoDatiGetString(NcdProgressivo);
            importo = ultima.CampoDatiGetString(NcdImporto);
        }
    }
    WaitToolAccess attesa(righe.count());

    int prossimo = n + 1;
    for (int r = 0; r < righe.count(); ++r) {
        attesa.Step();
        TipoRiga& riga = rowAt(righe, r);
        const QString dataRiga = riga.CampoDatiGetString(1010);
        // Rows already locked keep their number and hash. Rows without a date are never locked,
        // and the lock date itself is included.
        if (riga.protezione == TipoRiga::Bloccata || dataRiga.isEmpty() || dataRiga > data)
            continue;
        // Saved before the first change to the row, since undo needs its former content.
        if (operazione)
            operazione->SalvaRiga(riga, r);
        riga.CampoDatiSet(NcdNumero, CStringNumero::ConvFromInt(prossimo, false));
        // Double entry adds up one amount column. Cash and simple accounting add 1351 and subtract
        // 1352: after 100, a row with 50 and 20 gives 130.
        if (IsDoppia()) {
            importo = CStringNumero::ImportoAddiziona(
                importo, riga.CampoDatiGetString(1352), arrotonda);
        } else if (IsCassaOSemplice()) {
            importo = CStringNumero::ImportoAddiziona(
                importo, riga.CampoDatiGetString(1351), arrotonda);
            importo
                = CStringNumero::ImportoSottrae(importo, riga.CampoDatiGetString(1352), arrotonda);
        }
        // A total of 20 characters or more is stored as empty, and the next row starts adding from
        // empty.
        if (importo.length() >= 20)
            importo.clear();
        riga.CampoDatiSet(NcdImporto, importo);
        QString hashRiga;
        // Number and amount are in the row by now, as the progressive hash reads them from there.
        Blocco_CalcolaHashRiga(colonne, riga, progressivo, hashRiga);
        riga.CampoDatiSet(NcdProgressivo, progressivo);
        riga.CampoDatiSet(NcdHashRiga, hashRiga);
        riga.protezione = TipoRiga::Bloccata;
        ++prossimo;
    }
    const bool stessaPassword = password.isEmpty()
        ? datiBaseConta.BloccoRegistrazioni_Pw.isEmpty()
        : (!datiBaseConta.BloccoRegistrazioni_Pw.isEmpty() && LockPasswordMatches(password));
    // No row was numbered, so leaving here drops the unused undo command without having changed
    // the table.
    if (prossimo == n + 1 && data == dataAttuale && stessaPassword)
        return false;

    datiBaseConta.BloccoRegistrazioni_ActualDate = data;
    // An empty password stores an empty verifier, so extending the lock without a password leaves
    // it without one.
    datiBaseConta.BloccoRegistrazioni_Pw = verificatore;
    cartella->SysKey_SetSysKeyConValoriVariabili();
    // The undo history takes over ownership of the command.
    if (comando)
        cartella->GetStoriaUndo().AggiungiRilasciaOperazioneUndo(comando.release());
    tabMov->NotifyViewResetTable();
    cartella->SetModified(true);
    return true;
}

void ContBase::Blocco_SbloccaConta(QString data)
{
    Blocco_SbloccaConta_Rimuovi(data, true);
    GetCartella()->ChangeNotifyAfterCommand(true);
}

// Removes the lock from rows later than data, or from all rows when data is empty. A date on or
// after the present lock date is refused, as there would be nothing to unlock.
bool ContBase::Blocco_SbloccaConta_Rimuovi(QString data, bool conUndo)
{
    KivCartella* cartella = GetCartella();
    const QString dataBlocco = datiBaseConta.BloccoRegistrazioni_ActualDate;
    if (!tabMov || dataBlocco.isEmpty() || (!data.isEmpty() && data >= dataBlocco))
        return false;
    // Going back to the start of the accounting or before is treated as a full unlock, which also
    // removes the password.
    if (!data.isEmpty() && data <= datiBaseConta.DataInizio)
        data.clear();
    RigaList& righe = *tabMov->GetRigheMap(RigaList::ListaBase);
    const auto dopo = [&](const TipoRiga& riga) {
        return data.isEmpty() || riga.CampoDatiGetString(1010) > data;
    };
    // Numbers follow table order, not dates, so unlocking by date could leave a gap. If number 1
    // is a March row and number 2 a February row, unlocking back to the end of February would free
    // 1 and keep 2, and the chain would no longer verify. Such a date is refused before anything
    // changes.
    if (!data.isEmpty()) {
        int massimo = 0;
        for (int i = 0; i < righe.count(); ++i)
            if (!dopo(*righe.at(i)))
                massimo = qMax(massimo, lockNumber(*righe.at(i)));
        for (int i = 0; i < righe.count(); ++i) {
            const int numero = lockNumber(*righe.at(i));
            if (dopo(*righe.at(i)) && numero >= 1 && numero < massimo) {
                lockMessage(ContaMsg::SBLOCCO_DATANONVALIDA,
                    CStringNumero::ConvSNumToIntDate_YearThousand(data, QString()));
                return false;
            }
        }
    }

    std::unique_ptr<ContenitoreUndo> comando;
    OperazioneUndo* operazione = nullptr;
    if (conUndo && cartella->GetStoriaUndo().isActiveUndo()) {
        comando = std::make_unique<ContenitoreUndo>(
            cartella, ContaText(ContaText::UNDO_SBLOCCAMOVIMENTI, -1));
        recordLockKeys(*comando, cartella);
        operazione = comando->AddUndo(TipoOpUndo::Modify, tabMov);
    }
    for (int r = 0; r < righe.count(); ++r) {
        TipoRiga& riga = rowAt(righe, r);
        // Rows with another kind of protection are left alone.
        if (riga.protezione != TipoRiga::Bloccata || !dopo(riga))
            continue;
        if (operazione)
            operazione->SalvaRiga(riga, r);
        for (const int ncd : { NcdNumero, NcdImporto, NcdProgressivo, NcdHashRiga })
            riga.CampoDatiVuota(ncd);
        riga.protezione = TipoRiga::NonProtetta;
    }
    if (comando)
        cartella->GetStoriaUndo().AggiungiRilasciaOperazioneUndo(comando.release());
    datiBaseConta.BloccoRegistrazioni_ActualDate = data;
    // A partial unlock keeps the password, because the earlier rows are still locked.
    if (data.isEmpty())
        datiBaseConta.BloccoRegistrazioni_Pw.clear();
    cartella->SysKey_SetSysKeyConValoriVariabili();
    tabMov->NotifyViewResetTable();
    cartella->SetModified(true);
    return true;
}

// Writes the state of the lock into a report from the results in dati. It verifies nothing itself,
// so Blocco_VerificaBlocco has to fill dati first. With completa the general data of the document
// come before it.
void ContBase::Blocco_FaiStatistica(
    StructFaiStatistica& info, DatiVerificaBlocco& dati, bool completa)
{
    KivCartella* cartella = GetCartella();
    const auto app = [](AppText::TextId id) { return AppText(id, -1); };
    const auto conta = [](ContaText::TextId id) { return ContaText(id, -1); };
    if (completa) {
        const DatiBaseCartella& base = cartella->GetDatiBase();
        info.SetSection(app(AppText::STAT_SECTION_BASE));
        info.AggiungiRiga_Bold(app(AppText::STAT_TITOLO), QString());
        info.AggiungiRiga(
            app(AppText::STAT_DATE), CDate::DataOggi(), StructFaiStatistica::ValoreData);
        info.AggiungiRiga(
            app(AppText::STAT_TIME), CTime::OraAdesso(), StructFaiStatistica::ValoreOra);
        info.AggiungiRiga(
            app(AppText::STAT_PROGRAMVERSION), CProgrVersion::GetCurrentVersionString());
        info.AggiungiRiga(app(AppText::STAT_HASH_ALGORITHM),
            HashCalcola::hashAlgorithmDescription(base.hashMethod));
        info.AggiungiRiga(app(AppText::STAT_CARTELLA_FILE),
            TipoFile::GetNomeFileCompleto(cartella->GetNomeFile()));
        info.AggiungiRiga(app(AppText::STAT_CARTELLA_INTESTAZIONE1), base.intestazione1);
        info.AggiungiRiga(app(AppText::STAT_CARTELLA_INTESTAZIONE2), base.intestazione2);
    }
    info.AggiungiRiga_Vuota();
    info.SetSection(app(AppText::STAT_VARIA_LOCK_SECTION));
    info.AggiungiRiga_Bold(app(AppText::STAT_VARIA_LOCK_TITOLO), QString());
    info.AggiungiRiga_VeroFalso(app(AppText::STAT_VARIA_HASHBLOCCOUSED), dati.bloccoAttivo);
    // Without a lock the remaining lines would have no values to show.
    if (!dati.bloccoAttivo)
        return;
    info.AggiungiRiga_VeroFalso(app(AppText::STAT_VARIA_HASHBLOCCOVALID), dati.bloccoValido);
    info.AggiungiRiga(conta(ContaText::STAT_BASE_BLOCCOACTUALDATE), dati.dataBlocco,
        StructFaiStatistica::ValoreData);
    info.AggiungiRiga_VeroFalso(app(AppText::STAT_VARIA_HASHBLOCCOPWDPROTECTED),
        !datiBaseConta.BloccoRegistrazioni_Pw.isEmpty());
    // For a lock that failed to verify this is the last number that still matched, while date,
    // amount and hash of the last row are filled in for a valid lock.
    info.AggiungiRiga(conta(ContaText::STAT_BASE_BLOCCOLASTNUM),
        CStringNumero::ConvFromInt(dati.ultimoNumero, false));
    info.AggiungiRiga(conta(ContaText::STAT_BASE_BLOCCOLASTDATE), dati.ultimaData,
        StructFaiStatistica::ValoreData);
    info.AggiungiRiga(conta(ContaText::STAT_BASE_BLOCCOLASTAMOUNT), dati.ultimoImporto,
        StructFaiStatistica::ValoreImporto);
    info.AggiungiRiga(conta(ContaText::STAT_BASE_BLOCCOLASTHASHROPGR), dati.ultimoHash);
}
