/*
 * Runs the dialogs of the "new file" command and makes the document they describe. A chosen
 * example file is copied if it is already open and read otherwise; without one, a blank document
 * is built from the edited options. Both routes then meet to reset the name, set the default
 * folder and send the change notification.
 */
#include "base/storage/kivcartmgr.h"

#include "base/document/gruppiapplicazioni.h"
#include "base/document/kivcartella.h"
#include "base/files/tipofile.h"
#include "base/prompt/inuovacartelladlg.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/appmsg.h"
#include "base/services/appresources.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/values/listacontcampo.h"

namespace {

// The standard folder of the example files.
constexpr int CartellaEsempi = 2;

} // namespace

KivCartella* KivCartMgr::CreaNuovaKivCartella()
{
    assertGuiThread();
    ListaContCampo esempi;
    GruppiApplicazioni::GetEsempi_LeggiDaFileDir(
        esempi, AppResources::GetStandardDirectory(CartellaEsempi));
    INuovaCartellaDlg::Scelta scelta;
    if (!INuovaCartellaDlg::Get()->CreaNuova(esempi, scelta))
        return nullptr;

    KivCartella* cartella = nullptr;
    if (!scelta.nomeFile.isEmpty()) {
        const QString nome = TipoFile::GetNomeFileCompleto(scelta.nomeFile);
        // An example that is open already stays as it is; the new document
        // is a copy of it.
        if (KivCartella* aperta = TrovaCartellaDaNomeFile(nome, false)) {
            cartella = aperta->CreateNuovaKivCartellaUguale();
            // The search added a reference to the open example; it is given back once the copy is
            // made, or the example would never reach a count of zero.
            RilasciaKivCartella(aperta, false);
        } else {
            cartella = LeggiDaFile(nome, QString(), false);
        }
    } else {
        OpzioniCreaCartella opzioni(scelta.tipo);
        opzioni.lingua = scelta.localeEsempi;
        if (!INuovaCartellaDlg::Get()->ImpostazioniNuova(opzioni, false))
            return nullptr;
        // Stored only after the options dialog is confirmed, so cancelling leaves the settings
        // alone.
        opzioni.SetValoriInImpostazioniBase();
        cartella = CreaKivCartella_ConTabelle(opzioni, false);
        // Only the blank route reports here, as LeggiDaFile adds its own messages.
        if (!cartella && ToolMgr::msgMgr) {
            ToolMgr::msgMgr->SetMsgDisplay(true);
            ToolMgr::msgMgr->Aggiungi(
                AppMsg(AppMsg::ERR_APPNONDISPONIBILE, -1), static_cast<KivCartella*>(nullptr));
        }
    }
    // Catches null from any of the three ways of making the document.
    if (!cartella)
        return nullptr;
    cartella->SetNuovoNome(false);
    if (ToolMgr::impostazioniBase)
        cartella->PathCartella_SetDefault(ToolMgr::impostazioniBase->OpenFileLastDirectory);
    cartella->ChangeNotifyAfterCommand(true);
    return cartella;
}
