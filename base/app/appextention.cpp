#include "base/app/appextention.h"

#include "base/tables/basecolumns.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "system/carrotonda.h"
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

QString AppExtention::CalcolaPercentuale(
    const QString& valore, const QString& riferimento, int decimali, int limite)
{
    if (valore.isEmpty() || riferimento.isEmpty() || !CDecimal::IsStringNumberValid(valore)
        || !CDecimal::IsStringNumberValid(riferimento))
        return QString();
    const CDecimal base(riferimento);
    if (base.IsZero())
        return QString();
    const CArrotonda regola(decimali, CArrotonda::ARROT_HALF_UP);
    const CDecimal percentuale = (CDecimal(valore) / base * CDecimal(100)).Arrotonda(regola);
    if (limite > 0 && percentuale >= CDecimal(limite))
        return QStringLiteral("****");
    return percentuale.GetAsQString(regola, true);
}
