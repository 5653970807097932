/*
 * Turns the current rates into a dated series in the same table, and fetches the rate rows of the
 * standard exchange file. A current rate is a row with a currency and no date, and that test
 * decides what a new series copies. The new rows are gathered in a separate list and added in one
 * call, so the table is not changed while it is being read.
 */
#include "kivapp/cambi/storicocambi.h"

#include "base/app/pr2app.h"
#include "base/document/kivcartella.h"
#include "base/services/apptext.h"
#include "base/services/cprogrversion.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittoolaccess.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/stileriga.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/texts/cambimsg.h"
#include "kivapp/contbase/texts/cambitext.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr int ncdDivisa = 1010;
constexpr int ncdDescrizione = 1011;
constexpr int ncdDivisaRif = 1018;
constexpr int ncdData = 1019;

// Title and empty rows have no currency and rows of earlier series have a date, so neither is
// copied again.
bool isCurrentRate(const TipoRiga& r)
{
    return (!r.CampoDatiGetString(ncdDivisa).isEmpty() || !r.CampoDatiGetString(ncdDivisaRif).isEmpty())
        && r.CampoDatiGetString(ncdData).isEmpty();
}

} // namespace

void StoricoCambi::CreaNuovaSerieCambi(const QString& data)
{
    if (!tabCambi)
        return;
    KivCartella* cartella = GetCartella();
    const RigaList& righe = *tabCambi->GetRigheMap(RigaList::ListaBase);
    const QString titoloAttesa = AppText(AppText::WAIT_COPIARIGHE, -1);
    const WaitToolAccess attesa(titoloAttesa, righe.count());
    RigaList nuove;
    for (int i = 0; i < righe.count(); ++i) {
        attesa.Step();
        const TipoRiga& r = *righe.at(i);
        if (!isCurrentRate(r))
            continue;
        // The spacer and the title are made at the first current rate, so a table without one gets
        // neither. Three current rates among ten rows add five rows: empty, title and three
        // copies.
        if (nuove.count() == 0) {
            nuove.AddRiga(TipoRiga(), false);
            TipoRiga titolo;
            titolo.CampoDatiSet(ncdDescrizione,
                CambiText(CambiText::NUOVASERIE, -1).translate(cartella->LangCurrent()));
            titolo.CampoDatiSet(ncdData, data);
            titolo.stileNr = StileRiga::StileNrGetDefaultBold();
            nuove.AddRiga(titolo, false);
        }
        TipoRiga copia(r);
        copia.CampoDatiSet(ncdData, data);
        // The copies can be edited even when the current rates are protected.
        copia.protezione = TipoRiga::NonProtetta;
        nuove.AddRiga(copia, false);
    }
    // No current rate: nothing added, no undo step.
    if (nuove.count() == 0)
        return;
    cartella->TabDatiAggiungiRigheConUndoEConNotify(
        tabCambi, nuove, true, AppText(AppText::UNDO_RIGHEINSERISCI, -1), titoloAttesa);
}

bool StoricoCambi::GetFileCambiStandard(RigaList& righe, bool mostraMessaggio)
{
    // Emptied first, so after a failure the caller holds no rows from before.
    righe = RigaList();
    const QString percorso = QDir(Pr2App::GetStandardDirectory(2))
                                 .filePath(EXCHANGE_FILE_NAME + QLatin1Char('.')
                                     + CProgrVersion::GetFileExtention());
    KivCartMgr* manager = ToolMgr::cartMgr;
    if (manager && QFileInfo(percorso).isFile()) {
        if (KivCartella* cartella = manager->LeggiDaFile(
                percorso, QString(), false, false, false, false, false)) {
            // The cast gives null for a document with another kind of engine, which is then
            // released and reported like a missing file.
            const auto* storico = qobject_cast<StoricoCambi*>(cartella->GetKivAction());
            if (storico && storico->tabCambi) {
                // Copied while the document is still held; after the release its table must not be
                // used.
                righe = *storico->tabCambi->GetRigheMap(RigaList::ListaBase);
                manager->RilasciaKivCartella(cartella, false);
                return true;
            }
            manager->RilasciaKivCartella(cartella, true);
        }
    }
    if (mostraMessaggio && ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(CambiMsg(CambiMsg::MANCA_FILECAMBI, -1), nullptr);
    return false;
}
