// The second-currency columns of income-and-expense files and cash books:
// the amounts converted into the second currency and the "Currency2" views.
#include "kivapp/cassa/contcassa.h"

#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiponomecampocrea.h"
#include "kivapp/contbase/texts/cassatext.h"
#include "kivapp/contbase/texts/contatext.h"

#include <QList>
#include <QPair>

#include <initializer_list>

namespace {

constexpr int vistaDivisa2 = 19;

// Into the field list and every view, after the column or at the end of a
// list that lacks it.
void insertAfter(KDTabDati* tabella, const TipoColonna& colonna, int ncdDopo)
{
    tabella->GetVisteList().ColonnaInsertAfterNcd(colonna, ncdDopo);
}

// View 1 as it is now with only the given columns shown, or with the given
// changes of visibility when `soloQuelle` is false.
void storeCurrency2View(KDTabDati* tabella, const TipoNomeCampoCrea& nome, bool soloQuelle,
    std::initializer_list<int> mostra, std::initializer_list<int> nascondi)
{
    ColonneVisteContainer& viste = tabella->GetVisteList();
    ColonnaList vista = viste.GetVista(1);
    vista.SetNrVista(vistaDivisa2);
    vista.SetNomeVista(nome, true);
    if (soloQuelle)
        vista.SetAllHidden(true);
    for (const int ncd : nascondi)
        vista.SetColonnaVisibile(ncd, false);
    for (const int ncd : mostra)
        vista.SetColonnaVisibile(ncd, true);
    viste.SetVista(vista);
}

} // namespace

bool ContCassa::hasSecondCurrencyColumns() const
{
    // The first table the file has tells; a file without any has nothing to add.
    const QList<QPair<KDTabDati*, int>> prove = { { tabConti, 1055 }, { tabCategorie, 1056 },
        { tabMov, 1360 }, { tabSchedaConto, 1360 } };
    for (const auto& prova : prove) {
        if (prova.first)
            return prova.first->ExistColonna(prova.second);
    }
    return true;
}

void ContCassa::CreateAllDataUnits_AggiungiDivisa2(bool conUndo)
{
    if (hasSecondCurrencyColumns())
        return;
    KivCartella* cartella = GetCartella();
    // The keys kept for undo still hold the flags as they were.
    cartella->SysKey_SetSysKeyConValoriVariabili();
    QList<KDTabDati*> tabelle;
    for (KDTabDati* tabella : { tabConti, tabCategorie, tabMov, tabSchedaConto }) {
        if (tabella)
            tabelle << tabella;
    }
    if (conUndo) {
        QList<QPair<KDTabDati*, bool>> salvate;
        for (KDTabDati* tabella : tabelle)
            salvate << qMakePair(tabella, salvate.isEmpty());
        recordColumnsUndo(ContaText(ContaText::TXT_ADD_DIVISA2, -1), salvate);
    }
    for (KDTabDati* tabella : tabelle)
        tabella->NotifyViewBeginResetTable();
    datiBaseConta.ConMultidivisa = true;

    const LangModule* lingua = cartella->LangCurrent();
    const auto colonna = [&](const TextDef& testo, int ncd, int larghezza) {
        TipoColonna c = ColonnaSistema(testo, ncd, DefImporto(), larghezza);
        c.SetDiSistemaProtetto(true);
        c.SetVisible(false);
        return c;
    };
    const TipoColonna apertura
        = colonna(ContaText(ContaText::CD_CONTI_IMP_APER_DIVISA2, -1), 1055, 250);
    const TipoColonna entrate
        = colonna(CassaText(CassaText::CD_CONTI_IMP_ENTRATE_DIVISA2, -1), 1056, 250);
    const TipoColonna uscite
        = colonna(CassaText(CassaText::CD_CONTI_IMP_USCITE_DIVISA2, -1), 1057, 250);
    const TipoColonna saldo
        = colonna(ContaText(ContaText::CD_CONTI_IMP_SALDO_DIVISA2, -1), 1058, 250);
    const TipoColonna importoMov
        = colonna(CassaText(CassaText::CD_MOV_IMP_CONTO_DIVISA2, -1), 1360, 220);
    const TipoColonna saldoMov
        = colonna(CassaText(CassaText::CD_MOV_IMP_SALDO_DIVISA2, -1), 1361, 220);
    const TipoNomeCampoCrea nomeVista(ContaText(ContaText::CONTI_VISTA_DIVISA2, -1), lingua);

    if (tabConti) {
        insertAfter(tabConti, apertura, 1024);
        insertAfter(tabConti, entrate, 1038);
        insertAfter(tabConti, uscite, 1056);
        insertAfter(tabConti, saldo, 1057);
        storeCurrency2View(tabConti, nomeVista, true, { 1011, 1012, 1055, 1057, 1056, 1058 }, {});
        tabConti->SetModified(true);
    }
    if (tabCategorie) {
        insertAfter(tabCategorie, entrate, 1038);
        insertAfter(tabCategorie, uscite, 1056);
        insertAfter(tabCategorie, saldo, 1057);
        storeCurrency2View(tabCategorie, nomeVista, true, { 1011, 1012, 1057, 1056, 1058 }, {});
        tabCategorie->SetModified(true);
    }
    if (tabMov) {
        insertAfter(tabMov, importoMov, 1352);
        // Only a cash book keeps a running balance in its transactions.
        if (tabMov->ExistColonna(1353))
            insertAfter(tabMov, saldoMov, 1353);
    }
    if (tabSchedaConto) {
        insertAfter(tabSchedaConto, importoMov, 1352);
        insertAfter(tabSchedaConto, saldoMov, 1353);
        storeCurrency2View(tabSchedaConto, nomeVista, false, { 1360, 1361 }, { 1351, 1352, 1353 });
    }
    for (KDTabDati* tabella : tabelle)
        tabella->NotifyViewEndResetTable();
    cartella->ChangeNotifyAfterCommand(true);
}
