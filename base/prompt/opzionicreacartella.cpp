/*
 * Fills the options of a new document from the program settings and writes the user's choices back
 * to them. Both constructors here load the settings first; the one that takes a document then lets
 * a registered reader overwrite them. That reader is a single process-wide function pointer, so it
 * must be registered before a document's own options can be picked up.
 */
#include "base/prompt/opzionicreacartella.h"

#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "system/carrotonda.h"
#include "system/langmodule.h"
#include "system/languagedll.h"

namespace {

OpzioniCreaCartella::OpzioniDiCartella& opzioniDiCartella()
{
    static OpzioniCreaCartella::OpzioniDiCartella lettore = nullptr;
    return lettore;
}

} // namespace

OpzioniCreaCartella::OpzioniCreaCartella(const CartellaAppDes& tipo)
    : tipo(tipo)
{
    InizializzaDaImpostazioniBase();
}

OpzioniCreaCartella::OpzioniCreaCartella(
    const KivCartella* cartella, int mantieniTipoArrotondamento)
{
    // Must come before the reader, which would otherwise have its values overwritten by the
    // settings.
    InizializzaDaImpostazioniBase();
    if (cartella && opzioniDiCartella())
        opzioniDiCartella()(*cartella, *this);
    // Only bit 0 counts: 1 or 3 keeps the rounding type as read, 0 or 2 converts it.
    if (!(mantieniTipoArrotondamento & 1))
        tipoArrotondamento = CArrotonda::ToRoundTypeNormale(tipoArrotondamento);
}

bool OpzioniCreaCartella::SetOpzioniDiCartella(OpzioniDiCartella lettore)
{
    opzioniDiCartella() = lettore;
    return true;
}

void OpzioniCreaCartella::InizializzaDaImpostazioniBase()
{
    const ImpostazioniBase* impostazioni = ToolMgr::impostazioniBase;
    // Without settings the members keep the values they already had, which in a constructor are
    // the header's defaults.
    if (!impostazioni)
        return;
    decimaliImporto = impostazioni->DecimalAmount;
    decimaliDivisa = impostazioni->DecimalAmountCurrency;
    tipoArrotondamento = impostazioni->Round05Up;
    nazioneNr = impostazioni->CountryNewFile;
    lingua = impostazioni->LangNewFile;
    // A language without a translation falls back to the one the program
    // would show.
    if (const LangModule* module = LanguageDll::GetInstance()->GetLanguage(lingua))
        lingua = QLocale(module->LocaleName());
    conIndirizziInTabConti = impostazioni->NewFilesWithAddressInTabAccounts;
    conCentriDiCosto = impostazioni->NewFilesWithCostCenters;
    conDivisa2 = impostazioni->NewFilesWithCurrency2;
    // These three have no setting; they are put back to fixed values on each call, even on an
    // object already edited.
    utenteModificaIvaImportoBaseIs = true;
    conColonneDatev = false;
    conTabBudget = false;
}

void OpzioniCreaCartella::SetValoriInImpostazioniBase() const
{
    ImpostazioniBase* impostazioni = ToolMgr::impostazioniBase;
    if (!impostazioni)
        return;
    impostazioni->DecimalAmount = decimaliImporto;
    impostazioni->DecimalAmountCurrency = decimaliDivisa;
    // Stored in its plain form, so loading the settings again may give a different rounding type
    // than this object holds.
    impostazioni->Round05Up = CArrotonda::ToRoundTypeNormale(tipoArrotondamento);
    impostazioni->LangNewFile = lingua;
    impostazioni->CountryNewFile = nazioneNr;
    impostazioni->NewFilesWithAddressInTabAccounts = conIndirizziInTabConti;
    impostazioni->NewFilesWithCostCenters = conCentriDiCosto;
    impostazioni->NewFilesWithCurrency2 = conDivisa2;
}
