/*
 * Works out the depreciation of each asset at a date and books it as new Transactions rows.
 * CreateAmortisationRows has the balances rebuilt, reads them from the Items rows, and gets the
 * settings that can be inherited from CreateAmortisationRows_GetItemOrGroupValue, which climbs the
 * groups. The new rows are collected and added in one call at the end, so the balances do not
 * change while the loop reads them.
 */
#include "kivapp/flex/fassets.h"

#include "base/document/kivcartella.h"
#include "base/services/apptext.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "system/cdate.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"

#include <QSet>

namespace {

constexpr int ncdRowId = 100;
// A row with a text here stands for the group of that name; rows with the same text in 3036 belong
// to it.
constexpr int ncdRowGroup = 3035;
constexpr int ncdRowGroupIn = 3036;

} // namespace

// The nearest value wins. If an asset has no percentage but 3036 is "10", the row with "10" in
// 3035 is asked next, and if that is empty too, the group named in its own 3036.
QString FAssets::CreateAmortisationRows_GetItemOrGroupValue(QString itemId, int ncd)
{
    if (!tabItems)
        return QString();
    int riga = -1;
    if (!tabItems->GetNrRiga(ncdRowId, itemId, riga))
        return QString();
    const RigaList* righe = tabItems->GetRigheMap(KDTabDati::ListaBase);
    QString valore = righe->at(riga)->CampoDatiGetString(ncd);
    if (!valore.isEmpty())
        return valore;
    // Holds row indexes and starts with the asset's own row. If group 10 lies in 20 and 20 in 10,
    // the third step meets the row of 10 again and the search ends.
    QSet<int> visitate { riga };
    QString gruppo = righe->at(riga)->CampoDatiGetString(ncdRowGroupIn).trimmed();
    while (!gruppo.isEmpty()) {
        int trovata = -1;
        // When several rows carry the same group, the first in table order counts.
        for (int i = 0; i < righe->count() && trovata < 0; ++i) {
            if (righe->at(i)->CampoDatiGetString(ncdRowGroup) == gruppo)
                trovata = i;
        }
        // A group that leads back to a row already seen ends the search.
        if (trovata < 0 || visitate.contains(trovata))
            return QString();
        visitate.insert(trovata);
        valore = righe->at(trovata)->CampoDatiGetString(ncd);
        if (!valore.isEmpty())
            return valore;
        gruppo = righe->at(trovata)->CampoDatiGetString(ncdRowGroupIn).trimmed();
    }
    return QString();
}

void FAssets::CreateAmortisationRows(QString data, bool mensile)
{
    KivCartella* cartella = GetCartella();
    if (data.isEmpty() || !cartella)
        return;
    // The amounts below come from stored balance cells, so these must be rebuilt first; the flag
    // tested next tells whether that ran to its end.
    RicalcolaTutto();
    // Balances rebuilt only in part would book wrong amounts.
    if (!ricalcoloCompleto || !tabItems || !tabTransactions)
        return;
    const CArrotonda arrotonda = arrotondaImporto();
    const CDecimal cento(100);
    const CDecimal dodici(12);
    const RigaList* items = tabItems->GetRigheMap(KDTabDati::ListaBase);
    RigaList nuove;
    for (int i = 0; i < items->count(); ++i) {
        const TipoRiga asset = *items->at(i);
        const QString id = asset.CampoDatiGetString(ncdRowId);
        // A transaction names its asset by the id, so rows without one are passed over.
        if (id.isEmpty())
            continue;
        // Balances, the residual 1530, the fixed amount 1545 and the months 1542 are the asset's
        // own cells; the type and both percentages may come from a group.
        const CDecimal storico = asset.CampoDatiGetDecimal(1508);
        const CDecimal contabile = asset.CampoDatiGetDecimal(1512);
        const CDecimal residuo = asset.CampoDatiGetDecimal(1530);
        const QString testoP1 = CreateAmortisationRows_GetItemOrGroupValue(id, 1543);
        const QString testoP2 = CreateAmortisationRows_GetItemOrGroupValue(id, 1544);
        const CDecimal p1(testoP1);
        const CDecimal p2(testoP2);
        const QString tipo = CreateAmortisationRows_GetItemOrGroupValue(id, 1540);
        const CDecimal importoFisso = asset.CampoDatiGetDecimal(1545);
        const CDecimal mesi = asset.CampoDatiGetDecimal(1542);
        const QString inizio = asset.CampoDatiGetString(3412);
        // What may still be booked: with 1000 in 1512 and 100 in 1530 it is 900. Both amounts
        // together are kept within it.
        CDecimal resto = contabile;
        resto -= residuo;
        if (resto.GetSign() < 0)
            resto.SetToZero();
        // Dates as yyyyMMdd sort as text, so "20240101" is before "20240315". The start day itself
        // qualifies, and so does an asset without a start date.
        const bool ammortizzabile = contabile.GetSign() > 0 && residuo < contabile
            && resto.GetSign() > 0 && !tipo.isEmpty() && tipo != amrtNessuno
            && (inizio.isEmpty() || !(data < inizio));
        if (!ammortizzabile)
            continue;
        const bool primoAnno
            = !mensile && mesi.GetSign() > 0 && CDate::GetAnno(inizio) == CDate::GetAnno(data);
        // Scales a yearly amount: 1200 gives 100 for a month, or 300 for a first year of 3 months.
        // A full year's amount passes through unrounded.
        const auto periodo = [&](CDecimal importo) {
            if (mensile) {
                importo /= dodici;
                return importo.Arrotonda(arrotonda);
            }
            if (primoAnno) {
                importo /= dodici;
                importo *= mesi;
                return importo.Arrotonda(arrotonda);
            }
            return importo;
        };
        CDecimal storicoNetto = storico;
        storicoNetto -= residuo;
        QString nota;
        CDecimal importo;
        CDecimal riferimento;
        QString percentuale;
        if (tipo == amrtCompleto) {
            importo = resto;
        } else if (tipo == amrtImporto) {
            importo = importoFisso;
        } else if (tipo == amrtSuStorico || tipo == amrtSuContabile) {
            // With 1000 in 1508, 100 in 1530, 600 in 1512 and 20 percent, type 10 gives 180 (from
            // 900) and type 11 gives 120 (from 600).
            riferimento = tipo == amrtSuStorico ? storicoNetto : contabile;
            importo = riferimento;
            importo *= p1;
            importo /= cento;
            percentuale = p1.IsZero() ? QString() : p1.GetAsQString(arrotonda);
        }
        if (mensile)
            nota += QStringLiteral("Monthly");
        else if (primoAnno)
            nota += QStringLiteral("First year");
        importo = periodo(importo);
        // The limit is applied after the scaling, to the amount that would really be booked.
        if (resto < importo) {
            nota += QStringLiteral("Limited to residual");
            importo = resto;
        }
        CDecimal supplementare;
        QString percentuale2;
        // A supplement needs room left by the first amount. With a rest of 500, a first amount of
        // 400 and a supplement of 200, it is cut to 100.
        if (!p2.IsZero() && importo < resto) {
            if (tipo == amrtSuStorico || tipo == amrtSuContabile) {
                supplementare = tipo == amrtSuStorico ? storicoNetto : contabile;
                supplementare *= p2;
                supplementare /= cento;
                percentuale2 = p2.GetAsQString(arrotonda);
            }
            supplementare = periodo(supplementare);
            CDecimal totale = importo;
            totale += supplementare;
            if (resto < totale) {
                supplementare = resto;
                supplementare -= importo;
            }
        }
        // Booked whenever an unrounded amount is not zero, also a rest that
        // rounds to nothing.
        if (importo.IsZero() && supplementare.IsZero())
            continue;
        TipoRiga riga;
        riga.CampoDatiSet(3400, data);
        riga.CampoDatiSet(3802, id);
        riga.CampoDatiSet(1540, tipo);
        riga.CampoDatiSet(3051, CreateAmortisationRows_GetItemOrGroupValue(id, 3051));
        riga.CampoDatiSet(3053, CreateAmortisationRows_GetItemOrGroupValue(id, 3053));
        // Only the percentage types set a reference, so other types leave 1570 empty.
        if (!riferimento.IsZero())
            riga.CampoDatiSet(1570, CStringNumero::ConvFromNum(riferimento, arrotonda, false));
        if (!nota.isEmpty())
            riga.CampoDatiSet(103, nota);
        if (!importo.IsZero()) {
            riga.CampoDatiSet(1543, percentuale);
            // Written with inverted sign, because depreciation lowers the asset's value.
            riga.CampoDatiSet(
                1509, CStringNumero::ConvFromNum(importo.GetInvertSign(), arrotonda, false));
            riga.CampoDatiSet(1550, changeAmrtNormal);
            nuove.AddRiga(riga, true);
        }
        if (!supplementare.IsZero()) {
            // The copy shares date, asset and settings; percentage, amount and type code must all
            // be replaced, as the first booking may have filled them.
            TipoRiga seconda = riga;
            seconda.CampoDatiSet(1543, percentuale2);
            seconda.CampoDatiSet(
                1509, CStringNumero::ConvFromNum(supplementare.GetInvertSign(), arrotonda, false));
            seconda.CampoDatiSet(1550, changeAmrtSupplemental);
            nuove.AddRiga(seconda, true);
        }
    }
    if (nuove.count() == 0)
        return;
    // The notification lets the change hooks carry the new rows into the assets' balances.
    cartella->TabDatiAggiungiRigheConUndoEConNotify(
        tabTransactions, nuove, true, AppText(AppText::UNDO_RIGHEIMPORTA, -1));
}
