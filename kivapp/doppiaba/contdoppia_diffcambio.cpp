// Exchange-rate difference transactions of multi-currency files: one
// transaction per account kept in a foreign currency whose base balance no
// longer matches its currency balance at the rate of the day.
#include "kivapp/doppiaba/contdoppia.h"

#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "base/prompt/iuserprompt.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/storiaundo.h"
#include "kivapp/cambi/storicocambi.h"
#include "kivapp/contbase/journal/journalcompute.h"
#include "kivapp/contbase/journal/param_journalcompute_balance.h"
#include "kivapp/contbase/parametri/journaltransactionsparam.h"
#include "kivapp/contbase/texts/contatext.h"
#include "kivapp/contbase/texts/doppiamsg.h"
#include "kivapp/contbase/texts/doppiatext.h"
#include "kivapp/doppiaba/parametri_calcoladiffcambio.h"
#include "kivapp/doppiaba/tipocontidoppia.h"

#include <memory>

namespace {

class ReplaceQuestion : public TextDef
{
public:
    ReplaceQuestion()
        : TextDef("ContDoppia", -1)
    {
        setRow("DIFFCAMBIO_SOSTITUISCI",
            "Exchange rate difference transactions with the same date already exist. Replace?");
    }
};

void fileMissingRate(KDTabDati* conti, int riga, const QString& divisa)
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->AggiungiErrore(
            DoppiaMsg(DoppiaMsg::errCambioNonTrovato, -1), divisa, conti, riga, 1050);
}

} // namespace

void ContDoppia::CreaRegistrazioni_DiffCambio_CreaLista(
    Parametri_CalcolaDiffCambio& param, RigaList& list)
{
    list.EveryDelete();
    if (!tabConti)
        return;
    if (tabCambi)
        tabCambi->RiordinaChiavi(true);
    const QSharedPointer<JournalTransactions> giornale
        = GetJournalTransactions(JournalTransactionsParam::GetParamSchedaConto(), true);
    if (!giornale)
        return;
    const JournalCompute calcolo(giornale);
    Param_JournalCompute_Balance saldi;
    saldi.SetDate(this, QString(), param.csData);

    KivCartella* cartella = GetCartella();
    const CArrotonda arrotonda = cartella->GetDatiBase().GetArrotondaImporto();
    const QString perdita
        = DoppiaText(DoppiaText::TXT_PERDCAMBIO, -1).translate(cartella->LangCurrent());
    const QString utile
        = DoppiaText(DoppiaText::TXT_UTILECAMBIO, -1).translate(cartella->LangCurrent());
    TipoRiga nuova;
    nuova.CampoDatiSet(1010, param.csData);
    nuova.CampoDatiSet(1011, param.csDocNumber);
    nuova.CampoDatiSet(1370, datiBaseConta.DivisaBase);

    TipoContiDoppia conto;
    const int n = tabConti->GetNrRighe();
    for (int r = 0; r < n; ++r) {
        TipoRiga riga;
        tabConti->RigaGet(r, riga);
        TipoConti_RiempiTipoConti(tabConti, r, riga, conto);
        if (!conto.IsCalcolaDifferenzaDiCambio(datiBaseConta.DivisaBase, riga))
            continue;
        TipoRiga cambio;
        const bool trovato = param.usaCambiStorici
            ? Cambio_Storico_TrovaRiga(conto.divisa, param.csData, cambio)
            : Cambio_TrovaRiga(conto.divisa, cambio);
        // A zero rate converts to an empty balance: the whole base balance
        // is the difference.
        if (!trovato) {
            fileMissingRate(tabConti, conto.nrRiga, conto.divisa);
            continue;
        }

        QString contoPerdita = datiBaseConta.ContoPerditeDiCambio;
        QString contoUtile = datiBaseConta.ContoUtiliDiCambio;
        const QString propri = riga.CampoDatiGetString(1062);
        if (!propri.isEmpty()) {
            const QStringList parti = propri.split(QLatin1Char(';'));
            if (parti.size() == 2) {
                contoPerdita = parti.at(0);
                contoUtile = parti.at(1);
            } else if (parti.size() == 1) {
                contoPerdita = contoUtile = parti.at(0);
            }
        }

        saldi.query = conto.csConto;
        const ContCampo valori = calcolo.Get_AccountBalance(saldi);
        QString convertito;
        StoricoCambi::Cambio_CambiaInDivisaBase(
            arrotonda, cambio, valori.CampoDatiGetString(9), convertito);
        CDecimal differenza = CDecimal(valori.CampoDatiGetString(4)) - CDecimal(convertito);
        const QString descrizione = riga.CampoDatiGetString(1012);
        if (differenza.GetSign() > 0) {
            nuova.CampoDatiSet(1012, perdita + QLatin1Char(' ') + descrizione);
            nuova.CampoDatiSet(1351, conto.csConto);
            nuova.CampoDatiSet(1350, contoPerdita);
        } else {
            differenza = CDecimal() - differenza;
            nuova.CampoDatiSet(1012, utile + QLatin1Char(' ') + descrizione);
            nuova.CampoDatiSet(1351, contoUtile);
            nuova.CampoDatiSet(1350, conto.csConto);
        }
        nuova.CampoDatiSet(1352, differenza.GetAsQString(arrotonda, false));
        if (!differenza.Arrotonda(arrotonda).IsZero())
            list.AddRiga(nuova, true);
    }
}

QList<int> ContDoppia::CreaRegistrazioni_DiffCambio_GetRowToDelete(
    Parametri_CalcolaDiffCambio& param, int& rowNumberAbove)
{
    QList<int> righe;
    if (!tabMov)
        return righe;
    const LangModule* lingua = GetCartella()->LangCurrent();
    const QString perdita = DoppiaText(DoppiaText::TXT_PERDCAMBIO, -1).translate(lingua);
    const QString utile = DoppiaText(DoppiaText::TXT_UTILECAMBIO, -1).translate(lingua);
    const RigaList* lista = tabMov->GetRigheMap(RigaList::ListaBase);
    for (int r = 0; r < lista->count(); ++r) {
        const TipoRiga* riga = lista->at(r);
        const QString descrizione = riga->CampoDatiGetString(1012);
        if (riga->CampoDatiGetString(1010) == param.csData
            && (descrizione.startsWith(perdita) || descrizione.startsWith(utile))
            && riga->CampoDatiGetString(1370) == datiBaseConta.DivisaBase
            && riga->CampoDatiGetString(1371).isEmpty())
            righe.append(r);
    }
    if (!righe.isEmpty() && righe.first() > 0)
        rowNumberAbove = int(lista->at(righe.first() - 1)->nrUnico);
    return righe;
}

bool ContDoppia::CreaRegistrazioni_DiffCambio(Parametri_CalcolaDiffCambio& param)
{
    if (!datiBaseConta.ConMultidivisa || param.csData.isEmpty() || !tabMov)
        return true;
    KivCartella* cartella = GetCartella();
    RigaList lista;
    CreaRegistrazioni_DiffCambio_CreaLista(param, lista);
    if (lista.count() == 0) {
        if (IUserPrompt* utente = IUserPrompt::Get())
            utente->Information(DoppiaMsg(DoppiaMsg::CAMBI_NESSUNADIFFERENZA, -1).translate(nullptr));
        return true;
    }
    StoriaUndo& storia = cartella->GetStoriaUndo();
    std::unique_ptr<ContenitoreUndo> comando;
    if (storia.isActiveUndo())
        comando = std::make_unique<ContenitoreUndo>(
            cartella, ContaText(ContaText::UNDO_CREAREGDIFFCAMBI, -1));

    int sopra = -1;
    const QList<int> precedenti = CreaRegistrazioni_DiffCambio_GetRowToDelete(param, sopra);
    if (!precedenti.isEmpty()
        && IUserPrompt::Get()->Question(ReplaceQuestion()) == IUserPrompt::RispostaYes) {
        if (!cartella->TabDatiRigheDeleteConUndoEConNotify(tabMov, precedenti, true, comando.get()))
            return false;
        CreaRegistrazioni_DiffCambio_CreaLista(param, lista);
        int riga = -1;
        if (sopra < 0 || !tabMov->GetRigheMap(RigaList::ListaBase)->GetNrRiga(long(sopra), riga))
            riga = -1;
        param.nrRigaInserimento = riga + 1;
    }
    if (param.nrRigaInserimento < 0)
        param.nrRigaInserimento = tabMov->GetNrRighe();
    cartella->TabDatiInsertRigheConUndoEConNotify(
        tabMov, param.nrRigaInserimento, lista, true, comando.get());
    if (comando)
        storia.AggiungiRilasciaOperazioneUndo(comando.release());
    tabMov->NotifyViewResetTable();
    cartella->ChangeNotifyAfterCommand(true);
    return true;
}
