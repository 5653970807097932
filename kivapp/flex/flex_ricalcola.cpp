/*
 * Recalculates the document. RicalcolaTutto repeats the change handling on the table rows and then
 * reorders the keys, while the views are held back and the user can interrupt.
 * RicalcolaTotali_ConLivelli is a separate calculation: it turns the markers of column 3035 into
 * group codes, lets StruCalcolaLivelli add up the amounts and empties the two working columns that
 * held the codes.
 */
#include "kivapp/flex/flex.h"

#include "base/commands/strucalcolalivelli.h"
#include "base/document/kivcartella.h"
#include "base/services/appmsg.h"
#include "base/services/msgmgr.h"
#include "base/services/msgtopanel.h"
#include "base/services/toolmgr.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "system/cstringnumero.h"

#include <map>

namespace {

constexpr int RowGroup = 3035;
constexpr int GroupCode = 23000;
constexpr int SumInCode = 23001;

// Resumes the view notifications of the tables however the scope ends.
class ViewsSuspended
{
public:
    explicit ViewsSuspended(const QList<KDTabDati*>& tables)
        : tables(tables)
    {
        for (KDTabDati* t : tables)
            t->NotifyViewBeginAllDataChange();
    }
    ~ViewsSuspended()
    {
        for (KDTabDati* t : tables)
            t->NotifyViewEndAllDataChange(false);
    }
    // A copy would send the end notification a second time for the same begin.
    ViewsSuspended(const ViewsSuspended&) = delete;
    ViewsSuspended& operator=(const ViewsSuspended&) = delete;

private:
    // Held as a copy, so the destructor ends the notifications on the same tables for which the
    // constructor began them, even if the caller's list changes.
    const QList<KDTabDati*> tables;
};

// The level after "#T": the rest of the text read as a decimal integer, 0
// when it is not a number.
int levelOf(const QString& marker)
{
    bool ok = false;
    // "#T12" gives 12, while a bare "#T" or "#Tx" gives 0.
    const int level = marker.midRef(2).toInt(&ok, 10);
    return ok ? level : 0;
}

} // namespace

void Flex::RicalcolaTutto()
{
    KivCartella* cartella = GetCartella();
    if (!cartella)
        return;
    // What the recheck finds is listed in the panel, not alerted row by row.
    const MsgToPanel perPannello;
    if (ToolMgr::msgMgr) {
        ToolMgr::msgMgr->ClearList(cartella, false);
        ToolMgr::msgMgr->SetMsgDisplay(true);
    }
    const QList<KDTabDati*> tutte = cartella->GetTabDatiList(false, false);
    bool interrotto = false;
    {
        // The block closes before the interruption message is added. Its locals are destroyed in
        // reverse order, so the progress ends first and the views resume after it.
        ViewsSuspended sospese(tutte);
        // There are two passes over the tables, hence twice their number of steps: 5 tables give
        // 10.
        WaitToolAccess progresso(AppMsg(AppMsg::RICALCOLOINCORSO, -1), 2LL * tutte.size());
        const QList<KDTabDati*> tabelle = cartella->GetTabDatiList(true, false);
        // One verification pass: duplicates are counted through an index.
        autocomplete.BeginVerificationPass();
        for (KDTabDati* tabella : tabelle) {
            if (tabella->GetId() == 50)
                continue;
            const int righe = tabella->GetNrRighe();
            WaitToolAccess passo(righe);
            for (int i = 0; i < righe && !interrotto; ++i) {
                // Step is asked first, so after a refusal the row is not processed. A false result
                // from ChangeNotifyRigaAfter stops the run in the same way.
                if (!passo.Step()
                    || !ChangeNotifyRigaAfter(tabella->GetId(), i, TabDatiPosition::SourceRicalcola))
                    interrotto = true;
            }
            passo.Stop();
            if (interrotto || !progresso.Step()) {
                interrotto = true;
                // A break and not a return, since EndVerificationPass has to close the pass on
                // this path too.
                break;
            }
        }
        autocomplete.EndVerificationPass();
        if (!interrotto) {
            for (KDTabDati* tabella : tabelle) {
                RicontrollaValori(tabella, false);
                tabella->RiordinaChiavi(true);
                if (!progresso.Step()) {
                    interrotto = true;
                    break;
                }
            }
        }
    }
    if (interrotto && ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(AppMsg(AppMsg::RICALCOLOINTER, -1), static_cast<KivCartella*>(nullptr));
}

void Flex::RicontrollaValori(KDTabDati* tabella, bool)
{
    if (!tabella)
        return;
    const int righe = tabella->GetNrRighe();
    WaitToolAccess passo(righe);
    for (int i = 0; i < righe; ++i) {
        if (!passo.Step())
            return;
    }
}

void Flex::RicalcolaTotali(KDTabDati*) { }

// Walks from the last row up, because a total stands below the rows it adds up. Take row 0 empty,
// 1 "#T2", 2 empty, 3 "#T2", 4 "#T1". Row 4 gets the code #T1_4. Row 3 gets #T2_3 and is summed in
// #T1_4, row 2 is summed in #T2_3. Row 1 gets #T2_1 and is summed in #T1_4 as well, and row 0 is
// summed in #T2_1.
void Flex::RicalcolaTotali_ConLivelli(KDTabDati* tabella)
{
    if (!tabella || !tabella->ExistColonna(RowGroup))
        return;
    RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    if (!righe->IsCampoDatiUsed(RowGroup))
        return;
    QString corrente;
    std::map<int, QString> livelli;
    QString testo;
    for (int i = righe->count() - 1; i >= 0; --i) {
        righe->CampoDatiGet(i, RowGroup, testo);
        if (testo.startsWith(QLatin1String("#T"), Qt::CaseInsensitive)) {
            const int livello = levelOf(testo);
            // The nearest enclosing total below, of a lower level but not
            // below 0. The map is searched, not every level: a level may be
            // any integer.
            auto sotto = livelli.lower_bound(livello);
            if (sotto != livelli.begin()) {
                --sotto;
                if (sotto->first >= 0)
                    righe->CampoDatiSet(i, SumInCode, sotto->second);
            }
            // Deeper groups below are closed by this total: all of them, so
            // none collects the rows of another group above.
            livelli.erase(livelli.upper_bound(livello), livelli.end());
            // The row number makes the code unique, as the same marker can occur on several rows.
            corrente = testo + QLatin1Char('_') + QString::number(i);
            livelli[livello] = corrente;
            righe->CampoDatiSet(i, GroupCode, corrente);
        } else if (testo.startsWith(QLatin1String("#H"), Qt::CaseInsensitive)) {
            // An "#H" row gets no code and leaves corrente alone, so the rows above it still
            // belong to the total below.
            continue;
        } else if (testo.isEmpty()) {
            // Rows under the last total get an empty code, as corrente is not set yet.
            righe->CampoDatiSet(i, SumInCode, corrente);
        }
    }
    StruCalcolaLivelli calcolo(tabella->GetDatiBaseCartella().GetArrotondaImporto());
    calcolo.ncdGruppo = GroupCode;
    calcolo.ncdGr = SumInCode;
    const ColonnaList& campi = tabella->GetVisteList().GetListaCampi();
    for (int c = 0; c < campi.length(); ++c) {
        const TipoColonna colonna = campi.GetColonnaAtPosition(c);
        if (colonna.GetDefCampo().tipo == TVC_IMPORTO)
            calcolo.AddCampoTotale(colonna.GetNrCampoDati());
    }
    // The codes have to be complete before this call. They are cleared after it, so the working
    // columns carry nothing over to the next run.
    calcolo.RicalcolaTotali(tabella);
    righe->CampoDatiVuotaTutti(GroupCode);
    righe->CampoDatiVuotaTutti(SumInCode);
}
