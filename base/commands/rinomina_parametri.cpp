/*
 * Renames a value in a table's rows and collects the changes in one undo container, which the
 * destructor hands to the document's history. RenameGroupChecked drives the group rename: it asks
 * about an existing code, runs Rinomina_Gruppo as a check with soloVerifica set, and runs it again
 * to write only if no error was recorded. The row pass and the cell comparison share
 * valoreDaTrovare and valoreDaScrivere, which are swapped per column and must be restored. The
 * first error is remembered, and ContinuaElaborazione reports it and empties the undo.
 */
#include "base/commands/rinomina_parametri.h"

#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/prompt/iuserprompt.h"
#include "base/services/appmsg.h"
#include "base/services/apptext.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/operazioneundo.h"
#include "base/undo/storiaundo.h"
#include "base/values/tabdatiposition.h"

#include <QScopeGuard>

Rinomina_Parametri::Rinomina_Parametri(KivCartella* cartella, int nrTabella, int nrRiga, int ncd)
    : cartella(cartella)
    , nrTabella(nrTabella)
    , nrRiga(nrRiga)
    , ncd(ncd)
    , undo(std::make_unique<ContenitoreUndo>(cartella, AppText(AppText::UNDO_RINOMINA, -1)))
{
    // Called for its side effect: it fills testoCella, which then serves as the old value. An
    // empty cell leaves the old value empty, and IsValoriValidi then refuses the rename.
    Rinomina_IsAvailable();
    vecchioValore = testoCella;
}

Rinomina_Parametri::~Rinomina_Parametri()
{
    // The history takes ownership through release(). An emptied container is not handed over, so a
    // refused rename adds no undo step.
    if (cartella && undo && !undo->isEmpty())
        cartella->GetStoriaUndo().AggiungiRilasciaOperazioneUndo(undo.release());
}

bool Rinomina_Parametri::IsValoriValidi() const
{
    return !vecchioValore.isEmpty() && !nuovoValore.isEmpty();
}

bool Rinomina_Parametri::Rinomina_IsAvailable()
{
    testoCella.clear();
    KDTabDati* tabella = cartella ? cartella->GetTabDati(nrTabella) : nullptr;
    if (!tabella)
        return false;
    tabella->CampoDatiGet(nrRiga, ncd, testoCella);
    return !testoCella.isEmpty();
}

void Rinomina_Parametri::SetErrore(const TextDef& testo, int tabella, int riga)
{
    // Later errors are dropped, so the message points at the first row that refused.
    if (HasErrore())
        return;
    errore = testo;
    erroreTabella = tabella;
    erroreRiga = riga;
}

bool Rinomina_Parametri::ContinuaElaborazione()
{
    if (!HasErrore())
        return true;
    if (ToolMgr::msgMgr && cartella)
        ToolMgr::msgMgr->AggiungiErrore(errore, cartella->GetTabDati(erroreTabella), erroreRiga, 0);
    // Runs even when the message could not be reported for lack of a message manager or document.
    undo->VuotaUndo();
    return false;
}

bool Rinomina_Parametri::Rinomina_CambiaValore(QString& testo, int parte, bool tieniMeno)
{
    if (testo.isEmpty())
        return false;
    // Compares the entire text before any split into parts, so a value that itself contains
    // separators can still match.
    if (valoreIntero && testo == valoreDaTrovare) {
        testo = valoreDaScrivere;
        return true;
    }
    QString valore = campoConParti.GetPartByIndex(testo, parte);
    if (valore.isEmpty())
        return false;
    // The sign is set aside for the comparison and put back on writing: with 1000 to be replaced
    // by 2000, "-1000" becomes "-2000".
    QString meno;
    if (tieniMeno && valore.startsWith(QLatin1Char('-'))) {
        meno = QStringLiteral("-");
        valore.remove(0, 1);
    }
    if (valore == valoreDaTrovare) {
        campoConParti.SetPartByIndex(testo, parte, meno + valoreDaScrivere);
        return true;
    }
    // Not a change, but it records that the new value is already in use.
    if (valore == valoreDaScrivere)
        nuovoValoreTrovato = true;
    return false;
}

// Edits a copy of each row list and gives the copies to the table only after all lists have
// passed, so a protected row met in the last list stops the rename before any list is replaced.
// False means either that nothing matched or that a row refused; HasErrore tells which.
bool Rinomina_Parametri::Rinomina_CambiaValoreInRighe(
    KDTabDati* tabella, const QList<int>& colonne, int parte, bool tieniMeno)
{
    if (!tabella || colonne.isEmpty())
        return false;
    const QString trovaOriginale = valoreDaTrovare;
    const QString scriviOriginale = valoreDaScrivere;
    KivAction* motore = cartella ? cartella->GetKivAction() : nullptr;
    // Each column compares the values as the user would have typed them
    // there: a cost-centre column holds its ids without their prefix.
    QList<QPair<QString, QString>> valori;
    for (const int colonna : colonne) {
        QString trova = trovaOriginale;
        QString scrivi = scriviOriginale;
        if (motore) {
            const TabDatiPosition posizione(
                tabella->GetId(), KDTabDati::ListaBase, 0, colonna, TabDatiPosition::SourceNone);
            motore->ChangeNotifyTestValore_Pulisci(posizione, trova);
            motore->ChangeNotifyTestValore_Pulisci(posizione, scrivi);
        }
        valori.append(qMakePair(trova, scrivi));
    }

    QList<int> liste { KDTabDati::ListaBase };
    for (const int id : tabella->GetRigheMapId())
        if (id != KDTabDati::ListaBase)
            liste.append(id);
    QList<RigaList> nuove;
    QList<int> cambiate;
    for (const int idLista : liste) {
        RigaList copia(*tabella->GetRigheMap(idLista));
        bool cambiata = false;
        for (int r = 0; r < copia.count(); ++r) {
            TipoRiga& riga = *copia.listaRighe[size_t(r)];
            for (int c = 0; c < colonne.size(); ++c) {
                QString testo = riga.CampoDatiGetString(colonne.at(c));
                valoreDaTrovare = valori.at(c).first;
                valoreDaScrivere = valori.at(c).second;
                if (!Rinomina_CambiaValore(testo, parte, tieniMeno))
                    continue;
                // Checked only after a match, so protected rows that do not hold the value do not
                // block the rename. The shared pair is restored before leaving.
                if (riga.protezione != TipoRiga::NonProtetta) {
                    valoreDaTrovare = trovaOriginale;
                    valoreDaScrivere = scriviOriginale;
                    SetErrore(AppMsg(AppMsg::ERR_RIGHEPROT, -1), tabella->GetId(), r);
                    return false;
                }
                riga.CampoDatiSet(colonne.at(c), testo);
                cambiata = true;
            }
        }
        if (cambiata) {
            nuove.append(copia);
            cambiate.append(idLista);
        }
    }
    valoreDaTrovare = trovaOriginale;
    valoreDaScrivere = scriviOriginale;
    if (cambiate.isEmpty())
        return false;
    // A check stops here, with neither the undo nor the table touched; true means that something
    // would change.
    if (soloVerifica)
        return true;
    for (int i = 0; i < cambiate.size(); ++i) {
        const int idLista = cambiate.at(i);
        if (idLista == KDTabDati::ListaBase) {
            // The undo must take the list while the table still holds the old rows; after SetRighe
            // it would save the new ones.
            undo->AddUndo(TipoOpUndo::ReplaceAllRigheNoNotify, tabella)
                ->SetRigheUndo(*tabella->GetRigheMap(idLista));
            tabella->SetRighe(&nuove.at(i));
        } else {
            undo->AddUndoExamples(tabella, idLista);
            tabella->SetRigheMap(nuove.at(i));
        }
    }
    tabella->NotifyViewResetTable();
    return true;
}

bool Rinomina_Parametri::Rinomina_Gruppo(KDTabDati* tabella, int ncdAppartiene)
{
    if (!IsValoriValidi() || !tabella)
        return false;
    valoreDaTrovare = vecchioValore;
    valoreDaScrivere = nuovoValore;
    if (!soloVerifica && !groupQuestionAsked && !askWhenGroupCodeExists(tabella))
        return false;
    // The check also covers the group's own row, which the pass over the rows tests only if its
    // column holds the value.
    if (soloVerifica) {
        if (tabella->IsRigaProtetta(nrRiga)) {
            SetErrore(AppMsg(AppMsg::ERR_RIGHEPROT, -1), tabella->GetId(), nrRiga);
            return false;
        }
        Rinomina_CambiaValoreInRighe(tabella, { ncdAppartiene }, 0, false);
        return !HasErrore();
    }
    // The result is not used, because false is also returned when no row belongs to the group, and
    // the group's own cell must still be renamed then.
    Rinomina_CambiaValoreInRighe(tabella, { ncdAppartiene }, 0, false);
    if (HasErrore()) {
        undo->VuotaUndo();
        return false;
    }
    // The pass over the rows cleaned the pair for its column; the group's own
    // cell is compared with the values as given.
    valoreDaTrovare = vecchioValore;
    valoreDaScrivere = nuovoValore;
    QString valore = testoCella;
    if (Rinomina_CambiaValore(valore, 0, false)) {
        TipoRiga riga;
        tabella->RigaGet(nrRiga, riga);
        // The row is saved with its old code before the cell is written.
        undo->AddUndo(TipoOpUndo::Modify, tabella)->SalvaRiga(riga, nrRiga);
        tabella->CampoDatiSet(nrRiga, ncd, valore);
    }
    if (KivAction* motore = tabella->GetKivAction())
        motore->ChangeNotifyAfterCommand(true);
    tabella->NotifyViewResetTable();
    return true;
}

bool Rinomina_Parametri::askWhenGroupCodeExists(KDTabDati* tabella)
{
    const int righe = tabella->ContaRighe(ncd, nuovoValore, Qt::CaseSensitive);
    // No row with the new code needs no question and exactly one always asks. With several, such
    // as 3, the question comes only if askWhenAnyRowHoldsGroupCode is set.
    if (righe == 0 || (righe != 1 && !askWhenAnyRowHoldsGroupCode))
        return true;
    if (!IUserPrompt::Get()->Continue(AppText(AppText::RINOMINA_VALOREESISTENTE, -1), false))
        return false;
    nuovoValoreTrovato = true;
    return true;
}

bool Rinomina_Parametri::RenameGroupChecked(KDTabDati* tabella, int ncdAppartiene)
{
    if (!IsValoriValidi() || !tabella)
        return false;
    // Asked before any row is looked at: a declined rename says nothing of
    // the rows that would have refused it.
    if (!askWhenGroupCodeExists(tabella))
        return false;
    // Keeps the writing run from asking a second time; the guard clears the flag on every way out,
    // so a later direct call to Rinomina_Gruppo asks again.
    groupQuestionAsked = true;
    const auto reset = qScopeGuard([this]() { groupQuestionAsked = false; });
    soloVerifica = true;
    // Only the recorded error matters here, and ContinuaElaborazione reads it after soloVerifica
    // is back to false.
    Rinomina_Gruppo(tabella, ncdAppartiene);
    soloVerifica = false;
    if (!ContinuaElaborazione())
        return false;
    if (Rinomina_Gruppo(tabella, ncdAppartiene))
        return true;
    ContinuaElaborazione();
    return false;
}
