// Transaction rows seen together: the probable multi-line transactions and
// the completion of rows that a command or an import adds.
#include "kivapp/doppiaba/contdoppia.h"

#include "base/tables/appextention.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "base/values/tabdatiposition.h"
#include "kivapp/doppiaba/tipomovdoppia.h"

// Fills in what a transaction row lacks when it does not come from typing; rows of tables other
// than 103 are left alone.
void ContDoppia::CompletaRiga(int nrTabella, TipoRiga& riga)
{
    if (nrTabella != 103)
        return;
    // The row number is -1 because the row is handed over by itself, without a place in the table.
    const TabDatiPosition posizione(103, KDTabDati::ListaBase, -1, TabDatiPosition::ColonnaRighe,
        TabDatiPosition::SourceImport);
    if (datiBaseConta.ConIva)
        ChangeNotifyTabMov_RiprendiDatiIvaDaTabConti(riga, posizione, false);
    if (datiBaseConta.ConMultidivisa) {
        // Parsed only now, so that the record includes what the VAT step above wrote into the row.
        TipoMovDoppia movimento;
        TipoMov_RiempiTipoMov(posizione, static_cast<const TipoRiga&>(riga), movimento);
        Cambi_MovRiempiCampiMancanti(riga, movimento);
    }
}

// Walks the rows in order and gathers them until their amounts sum to zero. Column 1200 gets the
// number, from 1, of the first row of the group, and 1201 its account on the rows that follow.
// Single-sided rows 5, 6 and 7 of one date with importo 100, -60 and -40 all get 5 in 1200; rows 6
// and 7 get the account of row 5 in 1201.
void ContDoppia::CampiExtraGruppoMov_Riempi()
{
    if (!tabMov)
        return;
    // Its rows change without a notification.
    DropParsedTransactions();
    RigaList* righe = tabMov->GetRigheMap(KDTabDati::ListaBase);
    QString gruppoIndice;
    QString gruppoData;
    QString gruppoConto;
    CDecimal gruppoDiff;
    bool inGruppo = false;
    TipoMovDoppia movimento;
    TipoRiga riga;
    for (int i = 0; i < righe->count(); ++i) {
        righe->RigaGet(i, riga);
        const TabDatiPosition posizione(103, KDTabDati::ListaBase, i, TabDatiPosition::ColonnaRighe,
            TabDatiPosition::SourceNone);
        TipoMov_RiempiTipoMov(posizione, static_cast<const TipoRiga&>(riga), movimento);
        const QString& dare = movimento.contoDare.csConto;
        const QString& avere = movimento.contoAvere.csConto;
        QString primoConto;
        if (!dare.isEmpty() && !avere.isEmpty()) {
            // A complete row inside an open, unbalanced group of its date
            // belongs to that group and leaves it open.
            if (!(inGruppo && !gruppoDiff.IsZero() && movimento.csData == gruppoData)) {
                gruppoDiff.SetToZero();
                gruppoData.clear();
                gruppoConto.clear();
                gruppoIndice = QString::number(i + 1);
                inGruppo = false;
            }
            // Empty if the row stands alone, since the group was just cleared, otherwise the
            // account of the open group.
            primoConto = gruppoConto;
        } else {
            // Once the last group is balanced, only a row with some account opens a new one. A row
            // of plain text stays with the group before it.
            const bool conConto
                = !dare.isEmpty() || !avere.isEmpty() || !movimento.contoIva.csConto.isEmpty();
            // A row without a date differs from a dated group as well.
            const bool nuovo = gruppoDiff.IsZero() ? conConto : movimento.csData != gruppoData;
            if (nuovo) {
                gruppoData = movimento.csData;
                gruppoIndice = QString::number(i + 1);
                gruppoDiff = movimento.importo;
                // The credit account goes first and the debit account is used if there is none.
                gruppoConto = !avere.isEmpty() ? avere : dare;
            } else {
                gruppoDiff += movimento.importo;
                primoConto = gruppoConto;
            }
            inGruppo = true;
        }
        // Blank rows take part in the grouping above but get nothing written, so that they stay
        // blank.
        if (AppExtention::IsRigaDatiVuota(riga))
            continue;
        bool cambiata = riga.CampoDatiSetIfDifferent(1200, gruppoIndice);
        cambiata |= riga.CampoDatiSetIfDifferent(1201, primoConto);
        if (cambiata)
            righe->RigaSet(i, riga);
    }
}
