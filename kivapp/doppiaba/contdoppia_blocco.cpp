/*
 * Rechecks every transaction row before a lock, shows and marks those in error, and reports the
 * outcome through dati.
 */
#include "kivapp/doppiaba/contdoppia.h"

#include "base/services/waittoolaccess.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/dativerificablocco.h"
#include "kivapp/doppiaba/tipomovdoppia.h"

#include <QScopeGuard>

// Returns the flag held in dati, so a true value set by the caller stays true even when no row
// fails here.
bool ContDoppia::Blocco_TrovaErroriNelleRegistrazioni(DatiVerificaBlocco& dati)
{
    if (!tabMov)
        return false;
    // Whatever the book says, a transaction without a date is never locked.
    const bool dataObbligatoria = datiBaseConta.DataRegistrazioneObbligatoria;
    datiBaseConta.DataRegistrazioneObbligatoria = true;
    // Puts the book's own setting back on whichever way the function is left.
    const auto ripristina
        = qScopeGuard([&]() { datiBaseConta.DataRegistrazioneObbligatoria = dataObbligatoria; });
    const RigaList& righe = *tabMov->GetRigheMap(KDTabDati::ListaBase);
    WaitToolAccess attesa(righe.count());
    for (int i = 0; i < righe.count(); ++i) {
        attesa.Step();
        const TabDatiPosition posizione(
            103, KDTabDati::ListaBase, i, -1, TabDatiPosition::SourceNone);
        // A new object for each row, so nothing carries over from the previous one.
        TipoMovDoppia movimento;
        TipoMov_RiempiTipoMov(posizione, *righe.at(i), movimento);
        // Only full errors count; lesser results neither mark the row nor set the flag.
        if (movimento.tipoErrore != TipoRiga::ErroreErrore)
            continue;
        TipoMov_VisualizzaErrori(tabMov, movimento);
        tabMov->SetTipoErroreRiga(i, TipoRiga::ErroreErrore);
        tabMov->NotifyViewHeaderDataChanged(Qt::Vertical, i, 1);
        dati.conErrori = true;
    }
    return dati.conErrori;
}
