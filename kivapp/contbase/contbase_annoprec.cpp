#include "kivapp/contbase/contbase.h"

#include "base/app/msgmgr.h"
#include "base/app/toolmgr.h"
#include "base/app/waittoolaccess.h"
#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "base/storage/gruppiapplicazioni.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "system/cdecimal.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

constexpr int idTabellaMovimenti = 103;

QString testo(const char* sorgente)
{
    return QCoreApplication::translate("ContBase", sorgente);
}

void reportProblem(KivCartella* cartella, const char* sorgente, const QString& posizione)
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(testo(sorgente), posizione, cartella);
}

} // namespace

bool ContBase::previousYearAccess(KivCartella* precedente, const QString& nome)
{
    const QString& verificatore = precedente->GetDatiBase().password;
    if (verificatore.isEmpty())
        return true;
    // A copy made for the new year carries the same verifier: whoever opened
    // this file knows that password.
    if (verificatore == GetCartella()->GetDatiBase().password)
        return true;
    // Otherwise the password itself; where nobody can answer the question
    // is cancelled and the file refused.
    if (precedente->TestaPassword(QString()))
        return true;
    reportProblem(GetCartella(),
        QT_TRANSLATE_NOOP(
            "ContBase", "The previous year file is protected by a password that was not given"),
        nome);
    return false;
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
                testo(QT_TRANSLATE_NOOP("ContBase", "Reading previous year file: %1"))
                    .arg(percorso),
                1);
            precedente = mgr->LeggiDaFile(percorso, QString(), false, false, false, false, false);
        }
    }
    // Checked before the document is kept: the file itself, a file of
    // another kind or one whose password is not known is given back at once.
    if (precedente
        && (precedente == cartella || !GruppiApplicazioni::IsSameTypeForMerge(cartella, precedente)
            || !previousYearAccess(precedente, nome))) {
        mgr->RilasciaKivCartella(precedente, false);
        precedente = nullptr;
    }
    if (!precedente) {
        if (messaggio)
            reportProblem(cartella,
                QT_TRANSLATE_NOOP("ContBase", "Previous year file not available or not valid"),
                nome);
        return nullptr;
    }
    if (tieniAperto)
        listaCartAnnoPrec.append(precedente);
    return precedente;
}

void ContBase::AggiornaListaMovAnnoPrec()
{
    if (!datiBaseConta.RiprendiDesMovAnnoPrec || datiBaseConta.NomeFileAnnoPrecedente.isEmpty()
        || listaMovAnnoPrec.count() > 0)
        return;
    KivCartella* precedente = GetCartAnnoPrec(false, false);
    if (!precedente) {
        reportProblem(GetCartella(),
            QT_TRANSLATE_NOOP(
                "ContBase", "Smart Fill: previous year file not available or not valid"),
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
