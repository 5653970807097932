/*
 * Computes values from table rows: the date range and largest number of a column, membership and
 * paths of nested groups, differences between amounts, and percentages as text. Most functions
 * take columns by number and work on a RigaList; those given a table generally fetch its base list
 * first, while the membership search asks the table itself. Dates are compared as text, so they
 * must be stored in a form whose text order is their time order. What is carried from one call to
 * the next, such as visited groups, the path map and the row index, belongs to the caller.
 */
#include "base/tables/appextention.h"

#include "base/tables/basecolumns.h"
#include "base/tables/colonnalist.h"
#include "base/tables/fastgetnrriga.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/prefetchahead.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiporiga.h"
#include "base/values/listacontcampo.h"
#include "system/carrotonda.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <memory>

namespace {

// A cell read as a whole number, as QString::toLongLong reads it (0 when it
// is none); plain digits and texts that begin with a letter are answered
// without the general conversion, which a long column would feel.
qint64 wholeNumber(const QString& testo)
{
    if (testo.isEmpty())
        return 0;
    const ushort primo = testo.at(0).unicode();
    // No decimal number starts with a letter, so the answer is 0 without trying.
    if ((primo >= 'A' && primo <= 'Z') || (primo >= 'a' && primo <= 'z'))
        return 0;
    // Eighteen digits always fit in a qint64, so the sum below cannot overflow. Longer texts,
    // signs and blanks go to toLongLong, which gives 0 when the number is out of range.
    if (testo.size() <= 18) {
        qint64 valore = 0;
        bool cifre = true;
        for (const QChar c : testo) {
            const ushort u = c.unicode();
            if (u < '0' || u > '9') {
                cifre = false;
                break;
            }
            // "407" builds up as 4, 40, 407.
            valore = valore * 10 + (u - '0');
        }
        if (cifre)
            return valore;
    }
    return testo.toLongLong();
}

// Null in, null out; callers test the result, or pass it on to a function that does.
RigaList* righe(KDTabDati* tabella)
{
    return tabella ? tabella->GetRigheMap(RigaList::ListaBase) : nullptr;
}

// One pass for both dates, read in place: a period lookup asks for both at
// each year of a journal build, and a report's dialog for the book's period.
// The pass waits on memory, so the rows are asked for ahead. Rows without
// user data never count; with includeEmpty a data row without a date leaves
// no earliest date.
void dateMinMax(const RigaList& rows, int ncd, bool includeEmpty, QString& minima, QString& massima)
{
    AppExtention::DateMinMax date(includeEmpty);
    const auto& lista = rows.listaRighe;
    for (size_t i = 0; i < lista.size(); ++i) {
        // A hint for the rows to come; it has no part in the result.
        prefetchAhead(lista, i, { ncd });
        if (const TipoRiga* riga = lista[i].get())
            date.Take(*riga, riga->contDati.find(ncd));
    }
    minima = date.minima;
    massima = date.massima;
}

// The row defining a group code: on a table the table's own look-up, which
// finds the last row of a key column.
int groupRow(KDTabDati* tabella, int ncd, const QString& codice)
{
    int riga = -1;
    return tabella->GetNrRiga(ncd, codice, riga) ? riga : -1;
}

// The paired overloads of groupRow and cell give memberOf one way to address a table or a plain
// list.
int groupRow(const RigaList* rows, int ncd, const QString& codice)
{
    int riga = -1;
    return rows->GetNrRiga(ncd, codice, riga) ? riga : -1;
}

QString cell(KDTabDati* tabella, int riga, int ncd)
{
    QString testo;
    tabella->CampoDatiGet(riga, ncd, testo);
    return testo;
}

QString cell(const RigaList* rows, int riga, int ncd)
{
    QString testo;
    rows->CampoDatiGet(riga, ncd, testo);
    return testo;
}

// Climbs from a row to its group, then to that group's group, until the code is found; returns the
// row carrying the code, or -1. The starting row counts too. If C belongs to B and B to A, asking
// for A from C's row visits C, B and A and returns A's row.
template <typename Rows>
int memberOf(Rows rows, int riga, const QString& codice, int codeColumn, int belongsToColumn,
    QStringList& visitati)
{
    if (!rows)
        return -1;
    while (riga >= 0) {
        if (cell(rows, riga, codeColumn) == codice)
            return riga;
        const QString gruppo = cell(rows, riga, belongsToColumn);
        // The visited codes stop groups that contain each other. A list kept over several calls
        // also stops at groups climbed earlier, even where that climb succeeded, so start with an
        // empty one for an independent answer.
        if (gruppo.isEmpty() || visitati.contains(gruppo))
            return -1;
        // A group code without a row gives -1 and ends the loop.
        riga = groupRow(rows, codeColumn, gruppo);
        visitati.append(gruppo);
    }
    return -1;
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
    return lista ? GetDateMin(*lista, ncd, includeEmpty) : QString();
}

QString AppExtention::GetDateMax(KDTabDati* tabella, int ncd)
{
    const RigaList* lista = righe(tabella);
    return lista ? GetDateMax(*lista, ncd) : QString();
}

QString AppExtention::GetDateMin(const RigaList& rows, int ncd, bool includeEmpty)
{
    QString minima;
    QString massima;
    dateMinMax(rows, ncd, includeEmpty, minima, massima);
    return minima;
}

QString AppExtention::GetDateMax(const RigaList& rows, int ncd)
{
    QString minima;
    QString massima;
    // The flag for empty dates affects only the minimum, so false is as good as true here.
    dateMinMax(rows, ncd, false, minima, massima);
    return massima;
}

void AppExtention::GetDateMinMax(
    KDTabDati* tabella, int ncd, bool includeEmpty, QString& minima, QString& massima)
{
    // Cleared first, so a null table gives two empty dates and not the caller's old values.
    minima.clear();
    massima.clear();
    if (const RigaList* lista = righe(tabella))
        dateMinMax(*lista, ncd, includeEmpty, minima, massima);
}

// Feeds one row into the running range. The maximum is handled before the early return, because it
// must go on growing after an undated row has settled the minimum. With includeEmpty, rows dated
// March, undated and January give no minimum but still March as maximum.
void AppExtention::DateMinMax::Take(const TipoRiga& row, const QString* date)
{
    const bool conData = date && !date->isEmpty();
    if (conData && massima < *date)
        massima = *date;
    // An undated row without user data is passed over, so blank lines do not cancel the minimum.
    if (minimaVuota || (!conData && IsRigaDatiVuota(row)))
        return;
    if (!conData) {
        // Once set, minimaVuota is final: no later date brings the minimum back.
        if (includeEmpty) {
            minimaVuota = true;
            minima.clear();
        }
        return;
    }
    // An empty minimum would sort before any date, so the first date is accepted through trovata
    // and not by comparison.
    if (!trovata || *date < minima)
        minima = *date;
    trovata = true;
}

void AppExtention::EliminaRigheFuoriPeriodo(
    RigaList& rows, const QString& inizio, const QString& fine, int ncd)
{
    // Without any bound nothing is filtered, and undated rows stay too.
    if (inizio.isEmpty() && fine.isEmpty())
        return;
    auto& lista = rows.listaRighe;
    lista.erase(std::remove_if(lista.begin(), lista.end(),
                    [&](const std::unique_ptr<TipoRiga>& riga) {
                        const QString data = riga ? riga->CampoDatiGetString(ncd) : QString();
                        // Both bounds are inclusive and an empty end is open. An undated or null
                        // row sorts before any start, so it is removed when a start is given but
                        // kept when only the end is.
                        return data < inizio || (!fine.isEmpty() && data > fine);
                    }),
        lista.end());
}

// An open side is shown as "..."; equal bounds give a single date, and two empty ones a single
// "...".
QString AppExtention::CreaQStringPeriodo(const QString& inizio, const QString& fine)
{
    const auto testo = [](const QString& data) {
        const QString mostrata = CStringNumero::ConvSNumToIntDate(data);
        return mostrata.isEmpty() ? QStringLiteral("...") : mostrata;
    };
    if (inizio == fine)
        return testo(inizio);
    return testo(inizio) + QLatin1Char('\\') + testo(fine);
}

// The upper bound is exclusive. The column must exist before its definition is read, hence the
// order of the tests.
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

// Column number 0 stands for a column not in use, and then nothing is touched.
void AppExtention::AggiornaConfrontoImporti(
    KDTabDati* tabella, int primo, int secondo, int differenza, const CArrotonda& arrotonda)
{
    if (!tabella || primo == 0 || secondo == 0 || differenza == 0)
        return;
    RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    bool conSecondo = false;
    // One filled second amount is enough to turn the calculation on for the whole table; if there
    // is none, the difference column is just emptied.
    for (int i = 0; i < righe->count() && !conSecondo; ++i) {
        const TipoRiga* riga = righe->at(i);
        conSecondo = riga && !riga->CampoDatiGetString(secondo).isEmpty();
    }
    // The column is emptied, value and formula, and filled with first minus
    // second when some row has a second amount; a row is written back only
    // when its difference changed.
    TipoRiga riga;
    for (int i = 0; i < righe->count(); ++i) {
        righe->RigaGet(i, riga);
        QString valorePrima;
        QString formulaPrima;
        riga.CampoDatiGet(differenza, valorePrima);
        riga.FormulaGet(differenza, formulaPrima);
        riga.CampoDatiVuota(differenza);
        if (conSecondo) {
            // The first amount is copied in and the second is subtracted from it in place: 100 and
            // 30 leave 70.
            riga.CampoDatiSet(differenza, riga.CampoDatiGetString(primo));
            riga.CampoDatiSetNumber(
                differenza, riga.CampoDatiGetString(secondo), arrotonda, tipoScriviSottrai);
        }
        QString formula;
        riga.FormulaGet(differenza, formula);
        // The formula is compared as well, since clearing a formula is a change even where the
        // value stays the same.
        if (riga.CampoDatiGetString(differenza) != valorePrima || formula != formulaPrima)
            righe->RigaSet(i, riga);
    }
}

// The flag picks the sign: with somma false this does the same as ImportoSottrae with sottrai
// true.
CDecimal& AppExtention::ImportoAddiziona(CDecimal& valore, const QString& importo, bool somma)
{
    return somma ? valore.ImportoAddiziona(importo) : valore.ImportoSottrai(importo);
}

CDecimal& AppExtention::ImportoSottrae(CDecimal& valore, const QString& importo, bool sottrai)
{
    return sottrai ? valore.ImportoSottrai(importo) : valore.ImportoAddiziona(importo);
}

qint64 AppExtention::GetValoreMax(const RigaList* rows, int ncd)
{
    if (!rows)
        return 0;
    qint64 massimo = 0;
    bool primo = true;
    for (const auto& riga : rows->listaRighe) {
        const qint64 valore = riga ? wholeNumber(riga->CampoDatiGetString(ncd)) : 0;
        // The first row is taken as it is, so a column of -5 and -3 gives -3 and not 0. Null rows
        // and cells that are not whole numbers count as 0; an empty list gives 0.
        if (primo || valore > massimo)
            massimo = valore;
        primo = false;
    }
    return massimo;
}

qint64 AppExtention::GetValoreMax(KDTabDati* tabella, int ncd)
{
    return GetValoreMax(righe(tabella), ncd);
}

int AppExtention::AppartieneAlGruppo(
    KDTabDati* tabella, int riga, const QString& codice, int codeColumn, int belongsToColumn)
{
    QStringList visitati;
    return AppartieneAlGruppo(tabella, riga, codice, codeColumn, belongsToColumn, visitati);
}

int AppExtention::AppartieneAlGruppo(KDTabDati* tabella, int riga, const QString& codice,
    int codeColumn, int belongsToColumn, QStringList& visitati)
{
    return memberOf(tabella, riga, codice, codeColumn, belongsToColumn, visitati);
}

int AppExtention::AppartieneAlGruppo(
    const RigaList* rows, int riga, const QString& codice, int codeColumn, int belongsToColumn)
{
    QStringList visitati;
    return AppartieneAlGruppo(rows, riga, codice, codeColumn, belongsToColumn, visitati);
}

int AppExtention::AppartieneAlGruppo(const RigaList* rows, int riga, const QString& codice,
    int codeColumn, int belongsToColumn, QStringList& visitati)
{
    return memberOf(rows, riga, codice, codeColumn, belongsToColumn, visitati);
}

// Fills the map with the path of each code in the list. The index is built once and shared by the
// whole recursion; one passed in must cover these rows and this code column. Codes already in the
// map are not recomputed, so start from an empty map after the groups change.
void AppExtention::GroupPathCrea_All(const RigaList& rows, int codeColumn, int belongsToColumn,
    QMap<QString, QString>& map, const FastGetNrRiga* index)
{
    std::unique_ptr<FastGetNrRiga> proprio;
    if (!index) {
        proprio = std::make_unique<FastGetNrRiga>(rows, codeColumn, 0);
        index = proprio.get();
    }
    QString codice;
    for (int i = 0; i < rows.count(); ++i) {
        rows.CampoDatiGet(i, codeColumn, codice);
        if (!codice.isEmpty() && !map.contains(codice))
            GroupPathCrea_Single(rows, codice, QString(), codeColumn, belongsToColumn, map, index);
    }
}

// Builds the path from the outermost group down, each code closed by a slash: C in B in A gives
// "A/B/C/". The chain holds the codes on the way up, nearest last added first: "B/" and then
// "A/B/". Parents enter the map as well, so later codes in the same group stop at the lookup.
QString AppExtention::GroupPathCrea_Single(const RigaList& rows, const QString& codice,
    const QString& catena, int codeColumn, int belongsToColumn, QMap<QString, QString>& map,
    const FastGetNrRiga* index)
{
    if (codice.isEmpty())
        return QString();
    const auto noto = map.constFind(codice);
    if (noto != map.constEnd())
        return noto.value();
    // Built only after the map has failed to answer, because indexing all rows costs far more than
    // the lookup.
    std::unique_ptr<FastGetNrRiga> proprio;
    if (!index) {
        proprio = std::make_unique<FastGetNrRiga>(rows, codeColumn, 0);
        index = proprio.get();
    }
    const QString proprioPercorso = codice + QLatin1Char('/');
    int riga = -1;
    QString padre;
    if (index->GetNrRiga(codeColumn, codice, riga) && riga >= 0)
        rows.CampoDatiGet(riga, belongsToColumn, padre);
    // The top of a chain: a code without a parent, or one that has no row of its own. A parent
    // that is named but not defined therefore still appears in the path.
    if (padre.isEmpty()) {
        map.insert(codice, proprioPercorso);
        return proprioPercorso;
    }
    // The first code of the chain has no slash before it, so a loop is seen
    // only on its second time round; every recursion still ends.
    if (catena.contains(QLatin1Char('/') + padre + QLatin1Char('/')))
        return proprioPercorso;
    const QString percorso = GroupPathCrea_Single(rows, padre, padre + QLatin1Char('/') + catena,
                                 codeColumn, belongsToColumn, map, index)
        + proprioPercorso;
    map.insert(codice, percorso);
    return percorso;
}

// Only the field number is tested, so a field numbered 999 or higher makes the row count as filled
// even if its text is empty.
bool AppExtention::IsRigaDatiVuota(const TipoRiga& row)
{
    for (const auto& campo : row.contDati)
        if (campo.ncd >= 999)
            return false;
    return true;
}

// Makes one entry per column, holding its number as the value to return and its name as the sort
// key. A null table leaves the list empty.
void AppExtention::GetListaCampiPerSort(KDTabDati* tabella, ListaContCampo& lista, bool conVuoto)
{
    lista = ListaContCampo();
    if (!tabella)
        return;
    ListaContCampo colonne;
    const ColonnaList& campi = tabella->GetVisteList().GetListaCampi();
    for (int i = 0; i < campi.length(); ++i) {
        const TipoColonna colonna = campi.GetColonnaAtPosition(i);
        ContCampo voce;
        voce.CampoDatiSet(
            ListaContCampo::NcdReturnValue, QString::number(colonna.GetNrCampoDati()));
        voce.CampoDatiSet(3, colonna.GetNomeCampo());
        voce.CampoDatiSet(ListaContCampo::NcdSortValue, colonna.GetNomeCampo());
        colonne.AddContCampo(voce);
    }
    colonne.Sort_ncdSortValue(true);
    if (!conVuoto) {
        lista = colonne;
        return;
    }
    // The blank choice goes in after sorting, so it stays first whatever the column names are.
    lista.AddContCampo(ContCampo());
    ContCampo voce;
    for (int i = 0; colonne.GetContCampoAtIndex(i, voce); ++i)
        lista.AddContCampo(voce);
}

// An empty result stands for a percentage that cannot be given: a missing or invalid number, or a
// zero reference. Rounding is left to the end: 1 of 3 with one decimal is 33.3.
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
    const CDecimal esatta = CDecimal(valore) / base * CDecimal(100);
    // The limit looks at the whole percentage, whatever the decimals shown.
    if (limite > 0
        && esatta.Arrotonda(CArrotonda(0, CArrotonda::ARROT_HALF_UP)) >= CDecimal(limite))
        return QStringLiteral("****");
    const CDecimal percentuale = esatta.Arrotonda(regola);
    // A share that vanishes at the decimals shown is left blank: 0.04 with one decimal gives an
    // empty text.
    if (percentuale.IsZero())
        return QString();
    return percentuale.GetAsQString(regola, true);
}
