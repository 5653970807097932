#include "base/app/appextention.h"

#include "base/tables/basecolumns.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiporiga.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"

namespace {

RigaList* righe(KDTabDati* tabella)
{
    return tabella ? tabella->GetRigheMap(RigaList::ListaBase) : nullptr;
}

} // namespace

void AppExtention::CreateCampiBase(ColonnaList& vista, const DatiBaseCartella& datiBase, int)
{
    for (const BaseColumns::TextId id :
        { BaseColumns::CD_BASE_INDEX, BaseColumns::CD_BASE_SYSCOD, BaseColumns::CD_BASE_SECTION })
        vista.append(BaseColumns::CreateColonna(id, datiBase, {}, 0, QString()));
}

QString AppExtention::GetDateMin(KDTabDati* tabella, int ncd, bool includeEmpty)
{
    const RigaList* lista = righe(tabella);
    if (!lista)
        return QString();
    bool trovata = false;
    QString minima;
    QString data;
    for (int i = 0; i < lista->count(); ++i) {
        const TipoRiga* riga = lista->at(i);
        if (!riga || riga->IsRigaVuota())
            continue;
        lista->CampoDatiGet(i, ncd, data);
        if (data.isEmpty() && !includeEmpty)
            continue;
        if (!trovata || data < minima)
            minima = data;
        trovata = true;
    }
    return minima;
}

QString AppExtention::GetDateMax(KDTabDati* tabella, int ncd)
{
    const RigaList* lista = righe(tabella);
    if (!lista)
        return QString();
    QString massima;
    QString data;
    for (int i = 0; i < lista->count(); ++i) {
        lista->CampoDatiGet(i, ncd, data);
        if (massima < data)
            massima = data;
    }
    return massima;
}

QString AppExtention::CreaQStringPeriodo(const QString& inizio, const QString& fine)
{
    const auto testo = [](const QString& data) {
        return data.isEmpty() ? QStringLiteral("...") : CStringNumero::ConvSNumToIntDate(data);
    };
    if (inizio == fine)
        return testo(inizio);
    return testo(inizio) + QLatin1Char('\\') + testo(fine);
}

bool AppExtention::ColonnaUtenteDaTotalizzare(KDTabDati* tabella, int ncd)
{
    return tabella && ncd >= TipoRiga::NcdUtenteMin && ncd < TipoRiga::NcdUtenteMax
        && tabella->ExistColonna(ncd) && tabella->GetColonna(ncd).GetDefCampo().tipo == TVC_IMPORTO;
}

QList<int> AppExtention::ColonneUtenteDaTotalizzare(KDTabDati* tabella)
{
    QList<int> colonne;
    if (!tabella)
        return colonne;
    const ColonnaList& campi = tabella->GetVisteList().GetListaCampi();
    for (int i = 0; i < campi.length(); ++i) {
        const int ncd = campi.GetColonnaAtPosition(i).GetNrCampoDati();
        if (ColonnaUtenteDaTotalizzare(tabella, ncd))
            colonne.append(ncd);
    }
    return colonne;
}

void AppExtention::AggiornaConfrontoImporti(
    KDTabDati* tabella, int primo, int secondo, int differenza, const CArrotonda& arrotonda)
{
    if (!tabella)
        return;
    RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    bool conSecondo = false;
    TipoRiga riga;
    for (int i = 0; i < righe->count(); ++i) {
        righe->RigaGet(i, riga);
        conSecondo |= riga.IsCampoDatiUsed(secondo);
        if (riga.CampoDatiSetIfDifferent(differenza, QString()))
            righe->RigaSet(i, riga);
    }
    if (!conSecondo)
        return;
    for (int i = 0; i < righe->count(); ++i) {
        righe->RigaGet(i, riga);
        CDecimal valore(riga.CampoDatiGetString(primo));
        valore -= CDecimal(riga.CampoDatiGetString(secondo));
        if (riga.CampoDatiSetIfDifferent(differenza, valore.GetAsQString(arrotonda)))
            righe->RigaSet(i, riga);
    }
}
