// Periods of the accounting year: the period texts of result tables, the
// journal of a period, period bounds from abbreviations and the date order
// of the transactions.
#include "kivapp/contbase/contbase.h"

#include "base/document/kivcartella.h"
#include "base/services/appmsg.h"
#include "base/services/apptext.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiponomecampocrea.h"
#include "base/tables/tiporiga.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/storiaundo.h"
#include "base/values/strucampichiavisort.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"
#include "kivapp/contbase/texts/contatext.h"
#include "system/cdate.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int ordineGiornale = 97;
// The long period name kept with a result table, printed as its caption.
constexpr int attributoPeriodo = 17;

bool cancelled(const WaitToolAccess& attesa)
{
    return attesa.GetWaitTool() && !attesa->Step();
}

// The rows' numbers in text order of one column; rows with equal keys keep
// their order. Each key is read once, not at every comparison.
void sortByColumn(const RigaList& righe, std::vector<int>& numeri, int ncd)
{
    StruCampiChiaviSort criterio;
    criterio.nrCampo[0] = ncd;
    criterio.alfanumerico[0] = false;
    // The order of the numbers given decides among equal keys, not the
    // sequence numbers an earlier sort left in the rows.
    StruCampiChiaviSort::Raccolta chiavi(criterio, numeri.size());
    for (const int i : numeri)
        chiavi.Aggiungi(righe.at(i)->contDati);
    std::vector<int> ordinati;
    ordinati.reserve(numeri.size());
    for (const int posizione : chiavi.Ordine())
        ordinati.push_back(numeri[size_t(posizione)]);
    numeri = std::move(ordinati);
}

} // namespace

void ContBase::Scheda_SetInfoPeriodo(
    const DatiSelezionaPeriodo& periodo, KDTabDati* tabella, bool descriptionHeader)
{
    if (!tabella)
        return;
    periodo.SetAttributePeriodTabDati(tabella);
    const QString intestazione = tabella->GetHeader();
    QString lungo;
    if (periodo.periodoSpecificato) {
        const LangModule* lingua = GetCartella() ? GetCartella()->LangCurrent() : nullptr;
        lungo = periodo.CreaString_PeriodoEsatto(false, lingua);
        QString breve = periodo.CreaString_PeriodoEsatto(true, lingua);
        if (lungo.isEmpty()) {
            lungo = periodo.CreaString_Periodo();
            breve = lungo;
        }
        tabella->SetTestoProgr(intestazione, lungo);
        tabella->SetHeader(intestazione + QStringLiteral(" [") + breve + QLatin1Char(']'));
    } else {
        tabella->SetTestoProgr(intestazione, QString());
    }
    tabella->SetAttribute(attributoPeriodo, lungo);
    if (!descriptionHeader)
        return;
    tabella->GetVisteList().SetColonnaIntestazione2(
        1012, lungo.isEmpty() ? QString() : QStringLiteral(" [") + lungo + QLatin1Char(']'));
    // Horizontal header notifications name the column by its field number.
    tabella->NotifyViewHeaderDataChanged(Qt::Horizontal, 1012, 1);
}

KDTabDati* ContBase::GiornaleCalcola(const DatiSelezionaPeriodo& periodo, bool ricalcolaCassa)
{
    if (!GetCartella() || !tabMov)
        return nullptr;
    WaitToolAccess attesa(3);
    std::vector<int> scelte;
    KDTabDati* tabella = giornaleScegli(periodo, ricalcolaCassa, attesa, scelte);
    if (!tabella)
        return nullptr;
    GiornaleRighe(tabella, scelte, 0, scelte.size());
    if (cancelled(attesa))
        return nullptr;
    giornaleFinisci(periodo, tabella);
    return tabella;
}

KDTabDati* ContBase::giornaleScegli(const DatiSelezionaPeriodo& periodo, bool ricalcolaCassa,
    const WaitToolAccess& attesa, std::vector<int>& scelte)
{
    KivCartella* cartella = GetCartella();
    if (ricalcolaCassa)
        recomputeRunningBalance();
    if (cancelled(attesa))
        return nullptr;
    KDTabDati* tabella = cartella->CreateTabDatiCopiaVuota(IdGiornale, 103);
    if (!tabella)
        return nullptr;
    tabella->SetName(
        TipoNomeCampoCrea(ContaText(ContaText::CAPTION_GIORNALE, -1), cartella->LangCurrent()));
    tabella->SetIdTabellaCopia(103);

    // The rows of the period are chosen and put in order by number, then
    // each is copied once into its place: a large book's rows are neither
    // copied whole nor listed twice.
    const RigaList& movimenti = *tabMov->GetRigheMap(KDTabDati::ListaBase);
    scelte.clear();
    scelte.reserve(size_t(movimenti.count()));
    for (int i = 0; i < movimenti.count(); ++i)
        if (periodo.DataEntro_Periodo(movimenti.at(i)->CampoDatiGetString(1010)))
            scelte.push_back(i);
    if (periodo.ncdCampoPerSort > 0)
        sortByColumn(movimenti, scelte, periodo.ncdCampoPerSort);
    if (cancelled(attesa))
        return nullptr;
    return tabella;
}

void ContBase::GiornaleRighe(
    KDTabDati* tabella, const std::vector<int>& scelte, size_t da, size_t a)
{
    const RigaList& movimenti = *tabMov->GetRigheMap(KDTabDati::ListaBase);
    RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    // Cleared by hand: the list's last unique number stays.
    righe->listaRighe.clear();
    righe->listaRighe.reserve(a - da);
    for (size_t n = da; n < a; ++n) {
        const int i = scelte[n];
        auto riga = std::make_unique<TipoRiga>(*movimenti.at(i));
        // The digest goes first: an origin of a position alone lies in the row.
        riga->clearHashOrigine();
        riga->SetPosizioneOrigine(
            TabDatiPosition(103, KDTabDati::ListaBase, i, -1, TabDatiPosition::SourceNone));
        riga->protezione = TipoRiga::Protetta;
        righe->SetNrUnico(*riga);
        righe->listaRighe.push_back(std::move(riga));
    }
    if (scelte.empty())
        righe->AddRiga(TipoRiga(), true);
}

void ContBase::giornaleFinisci(const DatiSelezionaPeriodo& periodo, KDTabDati* tabella)
{
    tabella->SetHeader(tabella->GetName());
    Scheda_SetInfoPeriodo(periodo, tabella, false);
    tabella->SetOrdineVisualizzazione(ordineGiornale);
    tabella->NotifyViewResetTable();
}

QString ContBase::StartPeriod(const QString& abbreviazione) const
{
    if (abbreviazione.isEmpty())
        return datiBaseConta.DataInizio;
    return CDate::StartPeriod(datiBaseConta.DataInizio, abbreviazione);
}

QString ContBase::EndPeriod(const QString& abbreviazione) const
{
    if (abbreviazione.isEmpty())
        return datiBaseConta.DataFine;
    return CDate::EndPeriod(datiBaseConta.DataInizio, abbreviazione);
}

void ContBase::OrdinaMovimentiPerData()
{
    KivCartella* cartella = GetCartella();
    if (!cartella || !tabMov)
        return;
    StoriaUndo& storia = cartella->GetStoriaUndo();
    if (storia.isActiveUndo()) {
        auto comando
            = std::make_unique<ContenitoreUndo>(cartella, AppText(AppText::UNDO_RIGHESORT, -1));
        cartella->Undo_AggiungiNoNotify(comando.get(), tabMov, false, false);
        storia.AggiungiRilasciaOperazioneUndo(comando.release());
    }
    StruCampiChiaviSort criterio;
    criterio.nrCampo[0] = 1010;
    criterio.alfanumerico[0] = false;
    tabMov->RigheSort(criterio);

    RigaList* righe = tabMov->GetRigheMap(KDTabDati::ListaBase);
    int vuote = 0;
    while (vuote < righe->count() && righe->at(vuote)->IsRigaVuota())
        ++vuote;
    if (vuote > 0) {
        tabMov->NotifyViewBeginRemoveRows(0, vuote);
        for (int i = 0; i < vuote; ++i)
            righe->DeleteRiga(0);
        tabMov->NotifyViewEndRemoveRows();
        tabMov->SetModified(true, true);
    }
    cartella->ChangeNotifyAfterCommand(true);
}
