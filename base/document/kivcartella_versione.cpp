/*
 * Works out the compatibility version of the document and brings a document read from an older
 * file up to date. VerifyLettoTuttoDaFile needs the system key table and a kivAction to succeed.
 * VerifyLettoTutto_AggiornaValori fills in what old files lack, steered by versioneMassima and
 * versioneUltimoSalvataggio, and both pass on to kivAction.
 */
#include "base/document/kivcartella.h"

#include "base/document/kivaction.h"
#include "base/services/cprogrversion.h"
#include "base/services/cprogrversionnum.h"
#include "base/tables/basecolumns.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"

namespace {

// Files last saved before these versions lack what later versions rely on.
bool isBefore(const QString& versione, const char* limite)
{
    // Compared as version numbers: as plain text "10.0.0" would sort before "8.0.5".
    return CProgrVersionNum(versione) < CProgrVersionNum(QLatin1String(limite));
}

} // namespace

QString KivCartella::VersionCompatibility()
{
    QString versione = CProgrVersion::GetVersionCompatibility(1);
    if (kivAction)
        versione
            = CProgrVersion::GetVersionMaxFileChanged(versione, kivAction->VersionCompatibility());
    // A document never lowers the version its file asked for.
    return CProgrVersion::GetVersionMaxFileChanged(versione, versioneCompatibilita);
}

bool KivCartella::VerifyLettoTuttoDaFile()
{
    sysKeyTab = GetTabDati(IdTabellaSysKey);
    if (!sysKeyTab)
        return false;
    sysKeyTab->SetVisibile(CProgrVersion::IsTestVersion());
    return kivAction && kivAction->VerifyLettoTuttoDaFile();
}

void KivCartella::VerifyLettoTutto_AggiornaValori()
{
    if (isBefore(versioneMassima, "7.0.0")) {
        const TipoColonna sezione
            = BaseColumns::CreateColonna(BaseColumns::CD_BASE_SECTION, datiBase, {}, 0, QString());
        for (KDTabDati* tabella : GetTabDatiList(false, false)) {
            // Tables that have the column are skipped, so it is not inserted twice.
            if (!tabella->ExistColonna(BaseColumns::CD_BASE_SECTION))
                tabella->GetVisteList().ColonnaInsertAfterNcd(sezione, BaseColumns::CD_BASE_SYSCOD);
        }
        if (KDTabDati* sysKey = SysKey_GetUnit()) {
            const int ncdValore = BaseColumns::CD_SYSKEY_ID_VALUE1;
            if (sysKey->GetColonna(ncdValore).GetDefCampo().lunMax != 0)
                sysKey->GetVisteList().SetColonnaParametro(
                    ncdValore, TipoColonna::COL_LUNMAX, QString());
        }
        if (kivAction)
            kivAction->SetRoundingType(datiBase.GetArrotondaImporto().roundType());
    }
    // The second test catches a file that a newer program once wrote but an older one saved last:
    // highest 8.1.0 with last save 7.9.0 still enters. Names already set are kept.
    if (isBefore(versioneMassima, "8.0.5") || isBefore(versioneUltimoSalvataggio, "8.0.0")) {
        for (KDTabDati* tabella : GetTabDatiList(false, false)) {
            RigaList* righe = tabella->GetRigheMap(RigaList::ListaBase);
            if (righe->nome.isEmpty())
                righe->SetNamesStandard(this);
        }
    }
    // Runs whatever the version, and last, so kivAction sees the tables already updated.
    if (kivAction)
        kivAction->VerifyLettoTutto_AggiornaValori();
}
