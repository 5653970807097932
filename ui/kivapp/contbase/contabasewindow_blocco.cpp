/*
 * Runs the three commands that lock the transactions, unlock them and report on the lock. Each
 * takes the engine from GetContBase and has it verify the lock into a DatiVerificaBlocco. Locking
 * and unlocking then ask for a date in a dialog, pass it to the engine and emit currentChanged.
 * The report shows no dialog: it collects row errors, adds a message when verification fails, and
 * opens a statistics table built from the same results.
 */
#include "ui/kivapp/contbase/contabasewindow.h"

#include "base/document/kivcartella.h"
#include "base/document/structfaistatistica.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/datibaseconta.h"
#include "kivapp/contbase/dativerificablocco.h"
#include "kivapp/contbase/texts/contamsg.h"
#include "kivapp/contbase/texts/contatext.h"
#include "system/cdate.h"
#include "system/cstringnumero.h"
#include "ui/kivapp/contbase/dlgbloccoconta.h"
#include "ui/kivapp/contbase/dlgsbloccoconta.h"

bool ContaBaseWindow::BloccaRegistrazioni()
{
    ContBase* motore = GetContBase();
    if (!motore || !motore->tabMov)
        return false;
    DatiVerificaBlocco dati;
    motore->Blocco_VerificaBlocco(dati);
    // The dialog starts from the current lock date, else from the end of the year.
    QString data = motore->datiBaseConta.BloccoRegistrazioni_ActualDate;
    // With no lock date the end of the accounting period is proposed, and with neither date set,
    // today's.
    if (data.isEmpty())
        data = motore->datiBaseConta.DataFine;
    if (data.isEmpty())
        data = CDate::DataOggi();
    DlgBloccoConta dialogo(data, this);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    const bool bloccato = motore->Blocco_BloccaConta(dialogo.Data(), dialogo.Password());
    // The recalculation also runs when the lock was refused; the caller learns of the refusal from
    // bloccato.
    motore->RicalcolaTutto();
    emit currentChanged();
    return bloccato;
}

bool ContaBaseWindow::SbloccaRegistrazioni()
{
    ContBase* motore = GetContBase();
    if (!motore || !motore->tabMov)
        return false;
    DatiVerificaBlocco dati;
    motore->Blocco_VerificaBlocco(dati);
    const bool conPassword = !motore->datiBaseConta.BloccoRegistrazioni_Pw.isEmpty();
    // The dialog gets a function that tests a password against the engine, so the stored one is
    // not passed to it.
    DlgSbloccoConta dialogo(QString(), conPassword,
        [motore](const QString& password) { return motore->LockPasswordMatches(password); },
        this);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    motore->Blocco_SbloccaConta(dialogo.Data());
    emit currentChanged();
    return true;
}

bool ContaBaseWindow::InfoBloccoRegistrazioni()
{
    ContBase* motore = GetContBase();
    KivCartella* cartella = GetKivCartella();
    if (!motore || !cartella)
        return false;
    // Rows in error are shown and marked before the lock is verified.
    DatiVerificaBlocco dati;
    motore->Blocco_TrovaErroriNelleRegistrazioni(dati);
    if (!motore->Blocco_VerificaBlocco(dati) && ToolMgr::msgMgr) {
        // Stays -1, no particular row, unless the last number is above 0 and the lookup in column
        // 1050 finds it.
        int riga = -1;
        if (motore->tabMov && dati.ultimoNumero > 0)
            motore->tabMov->GetNrRiga(1050, CStringNumero::ConvFromInt(dati.ultimoNumero), riga);
        ToolMgr::msgMgr->SetMsgDisplay(true);
        ToolMgr::msgMgr->Aggiungi(ContaMsg(ContaMsg::BLOCCO_NONVALIDO, -1).addArg(dati.ultimoNumero),
            QString(), motore->tabMov, riga, 0);
    }
    StructFaiStatistica info(cartella);
    info.titolo = ContaText(ContaText::CAPTION_BLOCCO, -1);
    motore->Blocco_FaiStatistica(info, dati, true);
    cartella->FaiStatistica_CreaTabdDati(info);
    if (!info.tabella)
        return false;
    ShowKivDataUnit(info.tabella, -1, 0);
    return true;
}
