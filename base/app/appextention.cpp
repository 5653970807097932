/*
 * Static helpers on tables and row lists: the date range of a column, removal of rows outside a
 * period, user amount columns, a difference column, group paths and percentages. The table forms
 * of the date functions fetch the base rows and pass them to the row-list form, where the one scan
 * takes place. Dates are compared as plain text, so the stored form must sort in date order. No
 * state is kept between calls.
 */
#include "base/app/appextention.h"

#include "base/tables/basecolumns.h"
#include "base/tables/colonnalist.h"
#include "base/tables/fastgetnrriga.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiporiga.h"
#include "system/carrotonda.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <memory>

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
    QString minima;
    QString massima;
    GetDateMinMax(tabella, ncd, includeEmpty, minima, massima);
    return minima;
}

QString AppExtention::GetDateMax(KDTabDati* tabella, int ncd)
{
    QString minima;
    QString massima;
    // The flag only touches the earliest date, so the value passed here has no effect on the
    // result.
    GetDateMinMax(tabella, ncd, false, minima, massima);
    return massima;
}

// The dates are read in place, once: a period lookup asks for both at each
// year of a journal build.
void AppExtention::GetDateMinMax(
    KDTabDati* tabella, int ncd, bool includeEmpty, QString& minima, QString& massima)
{
    minima.clear();
    massima.clear();
    if (const RigaList* lista = righe(tabella))
        GetDateMinMax(*lista, ncd, includeEmpty, minima, massima);
}

QString AppExtention::GetDateMin(const RigaList& lista, int ncd, bool includeEmpty)
{
    QString minima;
    QString massima;
    GetDateMinMax(lista, ncd, includeEmpty, minima, massima);
    return minima;
}

QString AppExtention::GetDateMax(const RigaList& lista, int ncd)
{
    QString minima;
    QString massima;
    GetDateMinMax(lista, ncd, false, minima, massima);
    return massima;
}

void AppExtention::GetDateMinMax(
    const RigaList& lista, int ncd, bool includeEmpty, QString& minima, QString& massima)
{
    minima.clear();
    massima.clear();
    // Tells the first date from those after it: minima starts empty and no text sorts before an
    // empty one, so without this flag no date would be taken as the minimum.
    bool trovata = false;
    // Nothing comes before an empty date.
    bool minimaVuota = false;
    for (const auto& riga : lista.listaRighe) {
        if (!riga)
            continue;
        const QString* data = riga->contDati.find(ncd);
        // The maximum is taken before the tests below, so it goes on growing after the minimum is
        // settled as empty. With dates 20240305, none and 20240110 and includeEmpty set, the
        // minimum is empty and the maximum 20240305.
        if (data && massima < *data)
            massima = *data;
        // A row with no data at all does not count as undated, so blank rows do not empty the
        // minimum.
        if (minimaVuota || riga->IsRigaVuota())
            continue;
        if (!data || data->isEmpty()) {
            if (includeEmpty) {
                minimaVuota = true;
                minima.clear();
            }
            continue;
        }
        if (!trovata || *data < minima)
            minima = *data;
        trovata = true;
    }
}

void AppExtention::EliminaRigheFuoriPeriodo(
    RigaList& lista, int ncd, const QString& inizio, const QString& fine)
{
    if (inizio.isEmpty() && fine.isEmpty())
        return;
    auto& righe = lista.listaRighe;
    righe.erase(std::remove_if(righe.begin(), righe.end(),
                    [&](const std::unique_ptr<TipoRiga>& riga) {
                        // A null entry counts as a row without a date: it goes when a start is
                        // given and stays when only the end is set, because an empty text is
                        // neither before an empty start nor after the end.
                        const QString data = riga ? riga->CampoDatiGetString(ncd) : QString();
                        return data < inizio || (!fine.isEmpty() && data > fine);
                    }),
        righe.end());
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
    // The tests run left to right, so GetColonna is asked only for a column that exists.
    // NcdUtenteMax itself is outside the range.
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
    // The first pass empties the difference and looks for a used second column; the answer needs
    // all rows, so the amounts wait for a second pass.
    bool conSecondo = false;
    TipoRiga riga;
    for (int i = 0; i < righe->count(); ++i) {
        righe->RigaGet(i, riga);
        conSecondo |= riga.IsCampoDatiUsed(secondo);
        // The row is a working copy: a change counts only once RigaSet puts it back, which is
        // skipped when the value is already the same.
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
void AppExtention::GroupPathCrea_All(const RigaList& rows, int codeColumn, int belongsToColumn,
    QMap<QString, QString>& map, const FastGetNrRiga* index)
{
    // Owns an index built here until the call ends; index itself only borrows it. An index passed
    // in must describe the same rows, as its row numbers are used on them.
    std::unique_ptr<FastGetNrRiga> proprio;
    if (!index) {
        proprio = std::make_unique<FastGetNrRiga>(rows, codeColumn, 0);
        index = proprio.get();
    }
    QString codice;
    for (int i = 0; i < rows.count(); ++i) {
        rows.CampoDatiGet(i, codeColumn, codice);
        if (codice.isEmpty() || map.contains(codice))
            continue;
        QStringList catena;
        QSet<QString> visti;
        QString corrente = codice;
        // Climbs from the code to its parents, putting each in front. If A belongs to B and B to
        // A, the path of A becomes B/A/, because meeting A again stops the loop. A parent without
        // a row of its own still becomes the top of the path.
        while (!corrente.isEmpty() && !visti.contains(corrente)) {
            visti.insert(corrente);
            catena.prepend(corrente);
            int riga = -1;
            if (!index->GetNrRiga(codeColumn, corrente, riga) || riga < 0)
                break;
            rows.CampoDatiGet(riga, belongsToColumn, corrente);
        }
        map.insert(codice, catena.join(QLatin1Char('/')) + QLatin1Char('/'));
    }
}

bool AppExtention::IsRigaDatiVuota(const TipoRiga& row)
{
    for (const auto& campo : row.contDati)
        if (campo.ncd >= 999)
            return false;
    return true;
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
    // Rounded before the limit test, so the limit applies to the figure shown: 9996 over 1000 with
    // no decimals is 999.6, becomes 1000 and gives the asterisks at a limit of 1000.
    const CDecimal percentuale = (CDecimal(valore) / base * CDecimal(100)).Arrotonda(regola);
    if (limite > 0 && percentuale >= CDecimal(limite))
        return QStringLiteral("****");
    return percentuale.GetAsQString(regola, true);
}
