#include "kivapp/flex/fassets.h"

#include "base/app/infomessages.h"
#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/flex/tipomovassets.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"

namespace {

constexpr int ncdRowId = 100;
constexpr int ncdDescription = 102;
constexpr int ncdItemsId = 3802;
constexpr int ncdAmountBegin = 1500;

// Each variation also moves every value below it.
const int colonnePurchase[] = { 1501, 1504, 1508, 1512, 1516 };
const int colonneHistorical[] = { 1505, 1508, 1512, 1516 };
const int colonneBook[] = { 1509, 1512, 1516 };
const int colonneFiscal[] = { 1513, 1516 };
const int colonneInizio[] = { 1504, 1508, 1512, 1516 };

bool isColonnaRiga(int ncd)
{
    return ncd == TabDatiPosition::ColonnaRighe || ncd == TabDatiPosition::ColonnaRigaIntera;
}

// The last main row of Items with the id, leaving one row (or the rows
// from `esclusa` to `esclusaFine`) out; -1 for none.
int ultimaRigaConId(KDTabDati* items, const QString& id, int esclusa, int esclusaFine = -1)
{
    const RigaList* righe = items->GetRigheMap(KDTabDati::ListaBase);
    const int fine = qMax(esclusa, esclusaFine);
    for (int i = righe->count() - 1; i >= 0; --i) {
        if ((i < esclusa || i > fine) && righe->at(i)->CampoDatiGetString(ncdRowId) == id)
            return i;
    }
    return -1;
}

struct Somme
{
    CDecimal p, h, b, f;
};

Somme sommeDelId(KDTabDati* transactions, const QString& id)
{
    Somme s;
    if (!transactions || id.isEmpty())
        return s;
    const RigaList* righe = transactions->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < righe->count(); ++i) {
        const TipoRiga* riga = righe->at(i);
        if (riga->CampoDatiGetString(ncdItemsId) != id)
            continue;
        s.p += CDecimal(riga->CampoDatiGetString(1501));
        s.h += CDecimal(riga->CampoDatiGetString(1505));
        s.b += CDecimal(riga->CampoDatiGetString(1509));
        s.f += CDecimal(riga->CampoDatiGetString(1513));
    }
    return s;
}

} // namespace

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

void FAssets::ChangeNotifyTabItems(bool after, const TabDatiPosition& posizione)
{
    const int colonna = posizione.nrColonna;
    const bool rigaIntera = isColonnaRiga(colonna);
    // Archived rows and templates count for no balance.
    if (!tabItems || posizione.nrLista != KDTabDati::ListaBase
        || (colonna != ncdAmountBegin && colonna != ncdRowId && !rigaIntera))
        return;
    // Which rows of a deletion were announced before this one.
    const RigaList* righeItems = tabItems->GetRigheMap(KDTabDati::ListaBase);
    const bool cancella = !after && colonna == TabDatiPosition::ColonnaRighe
        && posizione.sourceRequest == TabDatiPosition::SourceDelete && posizione.nrRiga >= 0
        && posizione.nrRiga < righeItems->count();
    if (cancella) {
        const bool stessa = cancellazioneUltima >= 0 && posizione.nrRiga == cancellazioneUltima + 1
            && righeItems->at(cancellazioneUltima) == cancellazioneRiga;
        if (!stessa)
            cancellazionePrima = posizione.nrRiga;
        cancellazioneUltima = posizione.nrRiga;
        cancellazioneRiga = righeItems->at(posizione.nrRiga);
    } else {
        cancellazionePrima = cancellazioneUltima = -1;
        cancellazioneRiga = nullptr;
    }
    TipoRiga riga;
    if (!tabItems->RigaGet(posizione, riga))
        return;
    const CArrotonda arrotonda = arrotondaImporto();
    const tipoScrivi modo = after ? tipoScriviAggiungi : tipoScriviSottrai;
    const auto scriviInizio = [&](int nrRiga, const QString& importo, tipoScrivi m) {
        if (importo.isEmpty())
            return;
        for (int ncd : colonneInizio)
            tabItems->CampoDatiSetNumber(nrRiga, ncd, importo, arrotonda, m);
    };
    if (colonna == ncdAmountBegin || posizione.sourceRequest == TabDatiPosition::SourceRicalcola) {
        scriviInizio(posizione.nrRiga, riga.CampoDatiGetString(ncdAmountBegin), modo);
        return;
    }
    // A row that gains, loses or changes its id takes the transactions of
    // that id with it, so the balances stay those a full recheck gives.
    const QString id = riga.CampoDatiGetString(ncdRowId);
    if (!after) {
        if (rigaIntera)
            scriviInizio(posizione.nrRiga, riga.CampoDatiGetString(ncdAmountBegin), modo);
        if (id.isEmpty() || ultimaRigaConId(tabItems, id, -1) != posizione.nrRiga)
            return;
        // A copy of the id that goes in the same deletion is no heir.
        const int erede = cancella
            ? ultimaRigaConId(tabItems, id, cancellazionePrima, posizione.nrRiga)
            : ultimaRigaConId(tabItems, id, posizione.nrRiga);
        if (erede < 0)
            return;
        const Somme s = sommeDelId(tabTransactions, id);
        const auto aggiungi = [&](const CDecimal& importo, const int* colonne, int n) {
            const QString testo = importo.GetAsQString();
            if (testo.isEmpty())
                return;
            for (int k = 0; k < n; ++k)
                tabItems->CampoDatiSetNumber(
                    erede, colonne[k], testo, arrotonda, tipoScriviAggiungi);
        };
        aggiungi(s.p, colonnePurchase, 5);
        aggiungi(s.h, colonneHistorical, 4);
        aggiungi(s.b, colonneBook, 3);
        aggiungi(s.f, colonneFiscal, 2);
        return;
    }
    const auto ricalcolaRiga = [&](int nrRiga, bool conTransazioni) {
        TipoRiga attuale;
        tabItems->RigaGet(nrRiga, attuale);
        const CDecimal inizio(attuale.CampoDatiGetString(ncdAmountBegin));
        const Somme s = conTransazioni ? sommeDelId(tabTransactions, id) : Somme();
        CDecimal valore = inizio;
        const auto scrivi = [&](int ncd, const CDecimal& importo) {
            tabItems->CampoDatiSetNumber(
                nrRiga, ncd, importo.GetAsQString(), arrotonda, tipoScriviSostituisci);
        };
        valore += s.p;
        scrivi(1501, s.p);
        scrivi(1504, valore);
        valore += s.h;
        scrivi(1505, s.h);
        scrivi(1508, valore);
        valore += s.b;
        scrivi(1509, s.b);
        scrivi(1512, valore);
        valore += s.f;
        scrivi(1513, s.f);
        scrivi(1516, valore);
    };
    const bool destinataria
        = !id.isEmpty() && ultimaRigaConId(tabItems, id, -1) == posizione.nrRiga;
    ricalcolaRiga(posizione.nrRiga, destinataria);
    if (destinataria) {
        // The copy that held the id's amounts may be any other copy (rows put
        // back by an undo come after it): only the last one keeps them.
        const RigaList* righe = tabItems->GetRigheMap(KDTabDati::ListaBase);
        for (int i = 0; i < righe->count(); ++i) {
            if (i != posizione.nrRiga && righe->at(i)->CampoDatiGetString(ncdRowId) == id)
                ricalcolaRiga(i, false);
        }
    }
}

void FAssets::ChangeNotifyTabJournal(bool after, const TabDatiPosition& posizione)
{
    const int colonna = posizione.nrColonna;
    // The item id counts too: a transaction moved to another asset takes its
    // amounts along in the same step.
    const bool interessa = colonna == 1501 || colonna == 1505 || colonna == 1509 || colonna == 1513
        || colonna == ncdItemsId || isColonnaRiga(colonna);
    if (!interessa || !tabItems || !tabTransactions || posizione.nrLista != KDTabDati::ListaBase)
        return;
    TipoRiga riga;
    if (!tabTransactions->RigaGet(posizione, riga))
        return;
    TipoMovAssets mov;
    mov.Riempi_Inizio(this, posizione.nrRiga, riga);
    if (mov.itemRow < 0)
        return;
    const CArrotonda arrotonda = arrotondaImporto();
    const tipoScrivi modo = after ? tipoScriviAggiungi : tipoScriviSottrai;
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
        if (codici && nrRiga >= 0)
            codici->CampoDatiGet(nrRiga, ncdDescription, testo);
        return testo;
    };
    if (posizione.nrTabella == IdTransactions || posizione.nrTabella == IdJournal) {
        TipoMovAssets mov;
        mov.Riempi_Inizio(this, posizione.nrRiga, riga);
        QString saldo;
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
