/*
 * Keeps an asset's values in step while its row or one of its transactions is edited, and supplies
 * the info texts for a position. The before hook takes the stored amounts out of the balances and
 * the after hook adds the new ones, so the two belong as a pair around each change. Their shared
 * state is columns 1501 to 1516 of the item table. Group totals are not touched by the hooks and
 * catch up in ChangeNotifyAfterCommand.
 */
#include "kivapp/flex/fassets.h"

#include "base/document/kivcartella.h"
#include "base/services/infomessages.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/flex/tipomovassets.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"

namespace {

constexpr int ncdRowId = 100;
constexpr int ncdDescription = 102;
constexpr int ncdAmountBegin = 1500;

// Each variation also moves every value below it.
const int colonnePurchase[] = { 1501, 1504, 1508, 1512, 1516 };
// A historical variation of 200 lands in 1505 and raises 1508, 1512 and 1516 by 200; the purchase
// value in 1504 stays as it was.
const int colonneHistorical[] = { 1505, 1508, 1512, 1516 };
const int colonneBook[] = { 1509, 1512, 1516 };
const int colonneFiscal[] = { 1513, 1516 };
// The order matters: ChangeNotifyTabItems pairs the k-th value here with the k-th variation of its
// own array.
const int colonneInizio[] = { 1504, 1508, 1512, 1516 };

bool isColonnaRiga(int ncd)
{
    return ncd == TabDatiPosition::ColonnaRighe || ncd == TabDatiPosition::ColonnaRigaIntera;
}

} // namespace

// Must run while the old data is still in the table, because the handlers read the row from there
// to know what to subtract.
bool FAssets::ChangeNotifyCampoBefore(const TabDatiPosition& posizione)
{
    KivCartella* cartella = GetCartella();
    if (!cartella || !cartella->GetTabDati(posizione.nrTabella))
        return true;
    if (posizione.nrTabella == IdTransactions)
        ChangeNotifyTabJournal(false, posizione);
    else if (posizione.nrTabella == IdItems)
        ChangeNotifyTabItems(false, posizione);
    return true;
}

bool FAssets::ChangeNotifyCampoAfter(const TabDatiPosition& posizione)
{
    KivCartella* cartella = GetCartella();
    if (!cartella || !cartella->GetTabDati(posizione.nrTabella))
        return true;
    if (posizione.nrTabella == IdTransactions)
        ChangeNotifyTabJournal(true, posizione);
    else if (posizione.nrTabella == IdItems)
        ChangeNotifyTabItems(true, posizione);
    return Flex::ChangeNotifyCampoAfter(posizione);
}

void FAssets::ChangeNotifyAfterCommand(bool ricalcola)
{
    if (ricalcola)
        RicalcolaTotali();
}

// Changing a beginning from 1000 to 1200 subtracts 1000 before and adds 1200 after, so the four
// values each rise by 200 and keep what the transactions contributed.
void FAssets::ChangeNotifyTabItems(bool after, const TabDatiPosition& posizione)
{
    const int colonna = posizione.nrColonna;
    if (!tabItems || (colonna != ncdAmountBegin && !isColonnaRiga(colonna)))
        return;
    TipoRiga riga;
    if (!tabItems->RigaGet(posizione, riga))
        return;
    const QString importo = riga.CampoDatiGetString(ncdAmountBegin);
    const CArrotonda arrotonda = arrotondaImporto();
    if (after && isColonnaRiga(colonna)) {
        // A whole row written (saved, pasted, put back by an undo) comes with
        // the values it had, its beginning already in them: adding it again
        // would count it twice. The values are its beginning plus its own
        // variations.
        CDecimal valore(importo);
        // The sum is cumulative: a beginning of 1000 with 200 in 1505, -300 in 1509 and 0
        // elsewhere gives 1000 in 1504, 1200 in 1508 and 900 in both 1512 and 1516.
        const int variazioni[] = { 1501, 1505, 1509, 1513 };
        for (int k = 0; k < 4; ++k) {
            valore += CDecimal(riga.CampoDatiGetString(variazioni[k]));
            tabItems->CampoDatiSetNumber(posizione.nrRiga, colonneInizio[k], valore.GetAsQString(),
                arrotonda, tipoScriviSostituisci);
        }
        return;
    }
    if (importo.isEmpty())
        return;
    const tipoScrivi modo = after ? tipoScriviAggiungi : tipoScriviSottrai;
    for (int ncd : colonneInizio)
        tabItems->CampoDatiSetNumber(posizione.nrRiga, ncd, importo, arrotonda, modo);
}

// All four variations are taken out and put back even when one column was edited; the unchanged
// ones cancel out between the two calls.
void FAssets::ChangeNotifyTabJournal(bool after, const TabDatiPosition& posizione)
{
    const int colonna = posizione.nrColonna;
    // A new item id moves nothing: the amounts stay on the old asset until
    // the full recheck rebuilds every balance.
    const bool interessa = colonna == 1501 || colonna == 1505 || colonna == 1509 || colonna == 1513
        || isColonnaRiga(colonna);
    if (!interessa || !tabItems || !tabTransactions)
        return;
    TipoRiga riga;
    if (!tabTransactions->RigaGet(posizione, riga))
        return;
    TipoMovAssets mov;
    mov.Riempi_Inizio(this, posizione.nrRiga, riga);
    // A negative itemRow means there is no asset row whose balances could move.
    if (mov.nrRigaBase < 0 || mov.itemRow < 0)
        return;
    const CArrotonda arrotonda = arrotondaImporto();
    const tipoScrivi modo = after ? tipoScriviAggiungi : tipoScriviSottrai;
    // The array arrives as a plain pointer, so n must equal its length; a column added to one of
    // the arrays needs its count raised in the calls below.
    const auto scrivi = [&](const QString& importo, const int* colonne, int n) {
        if (importo.isEmpty())
            return;
        for (int k = 0; k < n; ++k)
            tabItems->CampoDatiSetNumber(mov.itemRow, colonne[k], importo, arrotonda, modo);
    };
    scrivi(mov.purchaseVariation, colonnePurchase, 5);
    scrivi(mov.historicalVariation, colonneHistorical, 4);
    scrivi(mov.bookVariation, colonneBook, 3);
    scrivi(mov.fiscalVariation, colonneFiscal, 2);
}

void FAssets::RecuperaInfo(InfoMessages& info, const TabDatiPosition& posizione)
{
    KivCartella* cartella = GetCartella();
    autocomplete.RecuperaInfo(cartella, info, posizione);
    KDTabDati* tabella = cartella ? cartella->GetTabDati(posizione.nrTabella) : nullptr;
    if (!tabella)
        return;
    TipoRiga riga;
    const RigaList* righe = tabella->GetRigheMap(posizione.nrLista);
    if (!righe || !righe->RigaGet(posizione.nrRiga, riga))
        return;
    const auto descrizione = [](KDTabDati* codici, int nrRiga) {
        QString testo;
        // With a negative row the text stays empty and the info line shows the id alone.
        if (codici && nrRiga >= 0)
            codici->CampoDatiGet(nrRiga, ncdDescription, testo);
        return testo;
    };
    if (posizione.nrTabella == IdTransactions || posizione.nrTabella == IdJournal) {
        TipoMovAssets mov;
        mov.Riempi_Inizio(this, posizione.nrRiga, riga);
        QString saldo;
        // The amount beside the asset is its stored book value, not the balance as of the selected
        // transaction.
        if (tabItems && mov.itemRow >= 0)
            tabItems->CampoDatiGet(mov.itemRow, 1512, saldo);
        info.AddInfo(mov.itemId + QLatin1Char(' ') + descrizione(tabItems, mov.itemRow), saldo);
        info.AddInfo(mov.amortisationTypeId + QLatin1Char(' ')
                + descrizione(tabAmortisationType, mov.amortisationTypeRow),
            QString());
        info.AddInfo(mov.transactionTypeId + QLatin1Char(' ')
                + descrizione(tabTransactionType, mov.transactionTypeRow),
            QString());
    } else if (posizione.nrTabella == IdItems) {
        const QString tipo = riga.CampoDatiGetString(1540);
        QString testo;
        if (tabAmortisationType && !tipo.isEmpty())
            tabAmortisationType->CampoDatiGetIndexed(ncdRowId, tipo, ncdDescription, testo);
        info.AddInfo(tipo + QLatin1Char(' ') + testo, QString());
    }
}
