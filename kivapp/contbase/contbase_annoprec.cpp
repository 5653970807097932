#include "kivapp/contbase/contbase.h"

#include "base/document/datibasecartella.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/kivcartella.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittoolaccess.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "kivapp/contbase/texts/contamsg.h"
#include "system/cdecimal.h"
#include "system/hashcalcola.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace {

constexpr int idTabellaMovimenti = 103;

void reportProblem(KivCartella* cartella, const TextDef& testo, const QString& posizione)
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(testo, posizione, cartella);
}

// The proof, kept in this file, that the previous year's password was given
// once: it stops matching when the path, the previous file's header, either
// password verifier or this file's name change.
QString accessCheckValue(
    const QString& percorso, const KivCartella& precedente, const KivCartella& corrente)
{
    const DatiBaseCartella& dati = precedente.GetDatiBase();
    const QString testo = percorso + dati.intestazione1 + dati.password + dati.intestazione1
        + corrente.GetNomeFile() + corrente.GetDatiBase().password;
    return HashCalcola::hashString(testo, QCryptographicHash::Md5);
}

} // namespace

bool ContBase::previousYearAccess(KivCartella* precedente, const QString& percorso)
{
    if (precedente->GetDatiBase().password.isEmpty())
        return true;
    const QString verifica = accessCheckValue(percorso, *precedente, *GetCartella());
    if (verifica == datiBaseConta.HashFileAnnoPrecedente)
        return true;
    // Where nobody can answer the question is cancelled and the file refused.
    if (!precedente->TestaPassword(QString()))
        return false;
    datiBaseConta.HashFileAnnoPrecedente = verifica;
    return true;
}

KivCartella* ContBase::GetCartAnnoPrec(bool messaggio, bool tieniAperto)
{
    KivCartella* cartella = GetCartella();
    KivCartMgr* mgr = ToolMgr::cartMgr;
    KivCartella* precedente = nullptr;
    const QString& nome = datiBaseConta.NomeFileAnnoPrecedente;
    if (cartella && mgr && !nome.isEmpty()) {
        QString percorso = cartella->absoluteFilePath(nome);
        if (!QFileInfo::exists(percorso))
            percorso = cartella->PathCartella_Cambia(percorso);
        if (QFileInfo::exists(percorso)) {
            const WaitToolAccess attesa(
                ContaMsg(ContaMsg::FILEANNOPREC_LETTURA, -1).addArg(percorso), 1);
            precedente = mgr->LeggiDaFile(percorso, QString(), false, false, false, false, false);
            if (precedente && !previousYearAccess(precedente, percorso)) {
                mgr->RilasciaKivCartella(precedente, false);
                precedente = nullptr;
            }
        }
    }
    // The file itself or one of another kind is given back at once.
    if (precedente
        && (precedente == cartella
            || !GruppiApplicazioni::IsSameTypeForMerge(cartella, precedente))) {
        mgr->RilasciaKivCartella(precedente, false);
        precedente = nullptr;
    }
    if (!precedente) {
        if (messaggio)
            reportProblem(cartella, ContaMsg(ContaMsg::FILEANNOPREC_NONTROV, -1), nome);
        return nullptr;
    }
    if (tieniAperto) {
        // Each year is held once however often it is asked for (every HTTP
        // request and script call asks again), so the list stays bounded.
        if (listaCartAnnoPrec.contains(precedente))
            mgr->RilasciaKivCartella(precedente, false);
        else
            listaCartAnnoPrec.append(precedente);
    }
    return precedente;
}

void ContBase::AggiornaListaMovAnnoPrec()
{
    if (!datiBaseConta.RiprendiDesMovAnnoPrec || datiBaseConta.NomeFileAnnoPrecedente.isEmpty()
        || listaMovAnnoPrec.count() > 0)
        return;
    KivCartella* precedente = GetCartAnnoPrec(false, false);
    if (!precedente) {
        reportProblem(GetCartella(), ContaMsg(ContaMsg::SMARTFILL_FILEANNOPREC_NONTROV, -1),
            datiBaseConta.NomeFileAnnoPrecedente);
        // The option stays off until the user turns it on again.
        datiBaseConta.RiprendiDesMovAnnoPrec = false;
        return;
    }
    if (KDTabDati* movimenti = precedente->GetTabDati(idTabellaMovimenti)) {
        if (RigaList* righe = movimenti->GetRigheMap(RigaList::ListaBase))
            listaMovAnnoPrec = *righe;
    }
    ToolMgr::cartMgr->RilasciaKivCartella(precedente, false);
}

QString ContBase::ArrotondaImporto(const CDecimal& importo) const
{
    return importo.GetAsQString(GetCartella()->GetDatiBase().GetArrotondaImporto(), false);
}

QString ContBase::ArrotondaImportoInDivisa(const CDecimal& importo) const
{
    return importo.GetAsQString(datiBaseConta.ArrotondaDivisa, false);
}
