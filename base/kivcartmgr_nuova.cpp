#include "base/kivcartmgr.h"

#include "base/appmsg.h"
#include "base/gruppiapplicazioni.h"
#include "base/impostazionibase.h"
#include "base/inuovacartelladlg.h"
#include "base/kivcartella.h"
#include "base/listacontcampo.h"
#include "base/msgmgr.h"
#include "base/opzionicreacartella.h"
#include "base/pr2app.h"
#include "base/tipofile.h"
#include "base/toolmgr.h"

namespace {

// The standard folder of the example files.
constexpr int CartellaEsempi = 2;

} // namespace

KivCartella *KivCartMgr::CreaNuovaKivCartella() {
  assertGuiThread();
  ListaContCampo esempi;
  GruppiApplicazioni::GetEsempi_LeggiDaFileDir(
      esempi, Pr2App::GetStandardDirectory(CartellaEsempi));
  INuovaCartellaDlg::Scelta scelta;
  if (!INuovaCartellaDlg::Get()->CreaNuova(esempi, scelta))
    return nullptr;

  KivCartella *cartella = nullptr;
  if (!scelta.nomeFile.isEmpty()) {
    const QString nome = TipoFile::GetNomeFileCompleto(scelta.nomeFile);
    // An example that is open already stays as it is; the new document
    // is a copy of it.
    if (KivCartella *aperta = TrovaCartellaDaNomeFile(nome, false)) {
      cartella = aperta->CreateNuovaKivCartellaUguale();
      RilasciaKivCartella(aperta, false);
    } else {
      cartella = LeggiDaFile(nome, QString(), false);
    }
  } else {
    OpzioniCreaCartella opzioni(scelta.tipo);
    opzioni.lingua = scelta.localeEsempi;
    if (!INuovaCartellaDlg::Get()->ImpostazioniNuova(opzioni))
      return nullptr;
    opzioni.SetValoriInImpostazioniBase();
    cartella = CreaKivCartella_ConTabelle(opzioni, false);
    if (!cartella && ToolMgr::msgMgr) {
      ToolMgr::msgMgr->SetMsgDisplay(true);
      ToolMgr::msgMgr->Aggiungi(AppMsg(AppMsg::ERR_APPNONDISPONIBILE, -1),
                                static_cast<KivCartella *>(nullptr));
    }
  }
  if (!cartella)
    return nullptr;
  cartella->SetNuovoNome(false);
  if (ToolMgr::impostazioniBase)
    cartella->PathCartella_SetDefault(
        ToolMgr::impostazioniBase->OpenFileLastDirectory);
  cartella->ChangeNotifyAfterCommand(true);
  return cartella;
}
