// Year end of double-entry files: the openings taken over from the previous
// year's file, a new year's file made from this one and the double-entry
// part of moving a file one year on.
#include "kivapp/doppiaba/contdoppia.h"

#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "base/services/appmsg.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittoolaccess.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/strurigheestrai.h"
#include "base/tables/tiporiga.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/storiaundo.h"
#include "kivapp/cambi/storicocambi.h"
#include "kivapp/contbase/contbase_compatibilityoldversions.h"
#include "kivapp/contbase/parametri/reportbilancioopzioni.h"
#include "kivapp/contbase/parametri/reportbilanciopergruppi_parametri.h"
#include "kivapp/contbase/texts/contamsg.h"
#include "kivapp/contbase/texts/contatext.h"
#include "kivapp/contbase/texts/doppiamsg.h"
#include "kivapp/doppiaba/cd_riportasaldi_parametri.h"
#include "kivapp/doppiaba/tipocontidoppia.h"

#include <memory>

namespace {

// The three cost centre flags are tested before the class, so the class decides only for a row
// that is no cost centre. A row with centroCosto2 set and nrClasse 1 follows riportaCC2, whatever
// riportaBilancio says.
bool takesOpening(const TipoContiDoppia& conto, const CD_RiportaSaldi_Parametri& opzioni)
{
    if (conto.centroCosto1)
        return opzioni.riportaCC1;
    if (conto.centroCosto2)
        return opzioni.riportaCC2;
    if (conto.centroCosto3)
        return opzioni.riportaCC3;
    switch (conto.nrClasse) {
    case 1:
    case 2:
        return opzioni.riportaBilancio;
    case 3:
    case 4:
        return opzioni.riportaContoEconomico;
    // Class 0, which a row without a class has, and numbers above 9 take no opening at all.
    default:
        return conto.nrClasse >= 5 && conto.nrClasse <= 9 && opzioni.riportaFuoriBilancio;
    }
}

void setCell(KDTabDati* tabella, int riga, int ncd, QString valore)
{
    tabella->CampoDatiSet(riga, ncd, valore);
}

} // namespace

// The double-entry record type is what the cast in TipoConti_RiempiTipoConti asks for; a record of
// another type would not be filled. The engine keeps no pointer to the record it makes here.
TipoContiBase* ContDoppia::CreaTipoConti() const
{
    return new TipoContiDoppia;
}

// Replaces the openings of this file with the closing balances of the previous one, in four steps:
// empty the old values, take over the opening rates, take over the balances by account, then add
// the shares of the profit. It leaves without a message when the previous engine or one of the two
// accounts tables is absent.
void ContDoppia::AggiornaSaldiApertura(ContDoppia* previous, CD_RiportaSaldi_Parametri& options)
{
    if (!previous || !tabConti || !previous->tabConti)
        return;
    KivCartella* cartella = GetCartella();
    // Both files must agree on multi-currency, because it decides which column holds the opening.
    // The test comes before the first change, so a refused take-over leaves the tables as they
    // were.
    const bool multi = datiBaseConta.ConMultidivisa;
    if (multi != previous->datiBaseConta.ConMultidivisa) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(DoppiaMsg(DoppiaMsg::RIPRENDISALDICONMULTI, -1), cartella);
        return;
    }
    // What there is to allocate: the old year's profit or loss with the
    // sign that balances it.
    options.totaleDaRipartire = (CDecimal() - CDecimal(previous->UtileDaBilancio())).GetAsQString();
    ContBase_CompatibilityOldVersions::TabContiVistaPeriodo_VuotaColonne(this);
    WaitToolAccess attesa(AppMsg(AppMsg::PREPARADATI, -1).translate(nullptr),
        tabConti->GetNrRighe() + previous->tabConti->GetNrRighe());

    // The undo copies are taken before the first column is emptied; taken later they would hold
    // tables that are already changed.
    StoriaUndo& storia = cartella->GetStoriaUndo();
    if (storia.isActiveUndo()) {
        cartella->SysKey_SetSysKeyConValoriVariabili();
        auto comando = std::make_unique<ContenitoreUndo>(
            cartella, ContaText(ContaText::UNDO_RIPRENDISALDIAPERTURA, -1));
        cartella->Undo_AggiungiNoNotify(comando.get(), tabConti, false, false);
        // Only the varied base data: undo leaves the other keys, the
        // carry-forward options among them, as they are.
        cartella->Undo_AggiungiSysKey(
            *comando, QStringLiteral("CONTADATIBASE"), QStringLiteral("VARIA"), QString());
        // The exchange rates are part of the undo step because the rows below get a new opening
        // rate in field 1015.
        if (multi && tabCambi)
            cartella->Undo_AggiungiNoNotify(comando.get(), tabCambi, false, false);
        // release() hands the command over to the undo history, so the unique_ptr must not delete
        // it as well.
        storia.AggiungiRilasciaOperazioneUndo(comando.release());
    }

    RigaList* righe = tabConti->GetRigheMap(RigaList::ListaBase);
    for (const int ncd : { 1037, 1039 }) {
        righe->CampoDatiVuotaTutti(ncd);
        tabConti->NotifyViewColumnDataChanged(ncd);
    }
    // With multi-currency the opening is kept in the account's currency, in 1051; otherwise in
    // 1024. The emptying, the take-over and the profit shares below all write this one column.
    const int ncdApertura = multi ? 1051 : 1024;
    for (int r = 0; r < tabConti->GetNrRighe(); ++r) {
        attesa.Step();
        QString apertura;
        tabConti->CampoDatiGet(r, ncdApertura, apertura);
        // Cells that are already empty are not written again.
        if (!apertura.isEmpty())
            setCell(tabConti, r, ncdApertura, QString());
    }

    if (multi && tabCambi && previous->tabCambi) {
        RigaList* precedenti = previous->tabCambi->GetRigheMap(RigaList::ListaBase);
        for (int r = 0; r < tabCambi->GetNrRighe(); ++r) {
            TipoRiga cambio;
            tabCambi->RigaGet(r, cambio);
            const QString divisa = cambio.CampoDatiGetString(1010);
            // Rows without a currency and rows with field 1019 filled keep their opening rate.
            if (divisa.isEmpty() || !cambio.CampoDatiGetString(1019).isEmpty())
                continue;
            TipoRiga trovato;
            if (!StoricoCambi::TrovaRigaCambio_Diretto(
                    *precedenti, QString(), cambio.CampoDatiGetString(1018), divisa, trovato))
                continue;
            // The previous rate (1014) becomes the opening rate (1015) only when both rows have
            // the same multiplier (1013). With multipliers 1 and 100 the same rate text would mean
            // amounts a hundred times apart, so such a row gets a message instead.
            if (trovato.CampoDatiGetString(1013) == cambio.CampoDatiGetString(1013))
                setCell(tabCambi, r, 1015, trovato.CampoDatiGetString(1014));
            else if (ToolMgr::msgMgr)
                ToolMgr::msgMgr->Aggiungi(
                    DoppiaMsg(DoppiaMsg::MOLT_CAMBIODIVERSO, -1), tabCambi, r, 1013);
        }
    }

    KDTabDati* vecchie = previous->tabConti;
    TipoContiDoppia conto;
    for (int r = 0; r < vecchie->GetNrRighe(); ++r) {
        attesa.Step();
        TipoRiga riga;
        vecchie->RigaGet(r, riga);
        previous->TipoConti_RiempiTipoConti(vecchie, r, riga, conto);
        // An old row needs an account and at least one of the two balances to be carried over.
        if (conto.csConto.isEmpty() || (conto.csSaldo.isEmpty() && conto.saldoDivisa.isEmpty()))
            continue;
        // An account absent from this file is reported and passed over; the other accounts are
        // still taken over.
        int trovata = -1;
        if (!TrovaConto(tabConti, conto.csConto, trovata) || trovata < 0) {
            if (ToolMgr::msgMgr)
                ToolMgr::msgMgr->Aggiungi(
                    ContaMsg(ContaMsg::CONTONONTR, -1), conto.csConto, tabConti, -1, -1);
            continue;
        }
        if (multi) {
            QString divisa;
            tabConti->CampoDatiGet(trovata, 1050, divisa);
            // A balance in one currency cannot open an account kept in another, so nothing of this
            // row is carried, not even the two previous-year columns.
            if (divisa != riga.CampoDatiGetString(1050)) {
                if (ToolMgr::msgMgr)
                    ToolMgr::msgMgr->Aggiungi(DoppiaMsg(DoppiaMsg::CONTOCONDIVISEDIVERSE, -1),
                        conto.csConto, tabConti, trovata, 1050);
                continue;
            }
        }
        // These two columns are filled for every account matched here, also when the options keep
        // its opening out.
        setCell(tabConti, trovata, 1037, conto.csSaldo);
        setCell(tabConti, trovata, 1039, riga.CampoDatiGetString(1035));
        if (takesOpening(conto, options))
            setCell(tabConti, trovata, ncdApertura, multi ? conto.saldoDivisa : conto.csSaldo);
    }

    // The shares come after the balances because they are added to the opening, while setCell
    // replaces it. An opening of 1000 with a share of 200 becomes 1200; in the other order the 200
    // would be lost. An account named in two shares gets both amounts.
    if (options.ripartisciUtile) {
        const CArrotonda arrotonda
            = multi ? datiBaseConta.ArrotondaDivisa : cartella->GetDatiBase().GetArrotondaImporto();
        const std::pair<const QString*, const QString*> quote[]
            = { { &options.conto1, &options.importo1 }, { &options.conto2, &options.importo2 },
                  { &options.conto3, &options.importo3 } };
        for (const auto& quota : quote) {
            int trovata = -1;
            // A share without account or amount, or with an account not in the table, is left out
            // without a message.
            if (quota.first->isEmpty() || quota.second->isEmpty()
                || !TrovaConto(tabConti, *quota.first, trovata) || trovata < 0)
                continue;
            tabConti->CampoDatiSetNumber(
                trovata, ncdApertura, *quota.second, arrotonda, tipoScriviAggiungi);
        }
    }

    RicalcolaTotaliConti(tabConti, nullptr, true);
    RicontrollaTabConti(tabConti, true);
    cartella->ChangeNotifyAfterCommand(true);

    // The difference is read after the recalculation above, so that it belongs to the new
    // openings. At zero there is nothing to report.
    if (datiBaseConta.DifferenzaSaldiIniziali.IsZero() || !ToolMgr::msgMgr)
        return;
    // The check gets the roundings of the previous file, since the balances come from there. Its
    // answer chooses between a message with the undistributed amount and a milder one on rates and
    // rounding.
    const bool sbilancio = Verifica_CiSonoSbilanci_Apertura_Con_Arrotondamento(
        previous->GetCartella()->GetDatiBase().GetArrotondaImporto(),
        previous->datiBaseConta.ArrotondaDivisa);
    if (sbilancio)
        ToolMgr::msgMgr->Aggiungi(DoppiaMsg(DoppiaMsg::UTILE_NONRIPARTITO, -1),
            datiBaseConta.DifferenzaSaldiIniziali.GetAsQString(), tabConti, -1, -1);
    else
        ToolMgr::msgMgr->Aggiungi(DoppiaMsg(DoppiaMsg::APERTURA_WRNDIFFCAMBI_ARROT, -1), cartella);
}

// Makes a copy of this file, empties its transactions and then lets the copy's engine take its
// openings from this one, which plays the previous year. Returns the engine of the new file, or
// null when there is no copy or its engine is not a double-entry one.
ContDoppia* ContDoppia::CreaNuovoAnno(CD_RiportaSaldi_Parametri& options)
{
    KivCartella* cartella = GetCartella();
    KivCartella* nuova = cartella->CreateNuovaKivCartellaUguale();
    if (!nuova)
        return nullptr;
    auto* motore = qobject_cast<ContDoppia*>(nuova->GetKivAction());
    if (!motore) {
        // The caller gets null and so has no handle on the copy; it must be released here.
        if (ToolMgr::cartMgr)
            ToolMgr::cartMgr->RilasciaKivCartella(nuova, false);
        return nullptr;
    }
    nuova->GetDatiBase().password = cartella->GetDatiBase().password;
    // The options are stored in the new file, not in this one.
    options.SysKey_SetValue(nuova, QStringLiteral("CONTA"), QStringLiteral("RIPRENDISALDI"));
    const CArrotonda arrotonda = nuova->GetDatiBase().GetArrotondaImporto();
    // The rounding type is changed before the recalculations below, so that they already run with
    // the new one.
    if (arrotonda.IsCompatibleV4())
        motore->SetRoundingType(CArrotonda::ToRoundTypeNormale(arrotonda.roundType()));
    ContBase_CompatibilityOldVersions::ConversioneVersione7_TabContiEliminaVistaPeriodo(motore);
    motore->AzzeraRegistrazioni();
    // The copy's totals still hold the old year's; the take-over below
    // works by difference, so it starts from totals of the emptied file.
    motore->RicalcolaTutto();
    motore->AggiornaSaldiApertura(this, options);
    motore->datiBaseConta.NomeFileAnnoPrecedente = cartella->GetNomeFile();
    motore->datiBaseConta.RiprendiDesMovAnnoPrec = true;
    motore->CambiaValoriPerNuovoAnno();
    // Rates are thinned out only after the take-over, which has by then set the opening rates on
    // the rows that remain.
    motore->Cambi_RimuoviCambiStorico();
    // Openings, base data and rates have changed since the first recalculation, so the totals are
    // made again.
    motore->RicalcolaTutto();
    ChangeNotifyAfterCommand(true);
    return motore;
}

// Passes the parameters of both statements to the common routine, each with the id of its
// favourites, and leaves the rest to the base class.
void ContDoppia::CambiaValoriPerNuovoAnno()
{
    KivCartella* cartella = GetCartella();
    ReportBilancioOpzioni bilancio(cartella);
    // The reset function and the list of header texts refer to the local parameter object, so they
    // are valid only as long as this method runs.
    CambiaValoriPerNuovoAnno_Preferiti(QStringLiteral("ReportEnhancedSemplice"), bilancio,
        [&bilancio] { bilancio.periodo.InitValues(); },
        { &bilancio.csIntestazione1, &bilancio.csIntestazione2, &bilancio.csIntestazione3,
            &bilancio.csIntestazione4, &bilancio.csInt_CurrentBil,
            &bilancio.csInt_CurrentBilPeriodo, &bilancio.csInt_CurrentCE,
            &bilancio.csInt_CurrentCEPeriodo, &bilancio.csInt_PrecBil, &bilancio.csInt_PrecCE });
    ReportBilancioPerGruppi_Parametri gruppi(this, 24000);
    // The period of this statement lies one level deeper, in paramContiPeriodo, hence its own
    // reset function.
    CambiaValoriPerNuovoAnno_Preferiti(QStringLiteral("ReportEnhancedGruppiJC"), gruppi,
        [&gruppi] { gruppi.paramContiPeriodo.periodo.InitValues(); },
        { &gruppi.csIntestazione1, &gruppi.csIntestazione2, &gruppi.csIntestazione3,
            &gruppi.csIntestazione4, &gruppi.csIntestazione4Periodo });
    ContBase::CambiaValoriPerNuovoAnno();
}

// Extracts the rows whose field 1019 is empty, the same rows that AggiornaSaldiApertura gives an
// opening rate. A file without a rates table has nothing to do here.
void ContDoppia::Cambi_RimuoviCambiStorico()
{
    if (!tabCambi)
        return;
    StruRigheEstrai soloAttuali;
    soloAttuali.campoChiave = 1019;
    soloAttuali.tipoConfronto = StruRigheEstrai::vuoto;
    tabCambi->RigheEstrai(soloAttuali);
}
