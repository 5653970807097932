#pragma once

#include "system/carrotonda.h"

#include <QList>
#include <QMap>
#include <QString>

class ColonnaList;
class DatiBaseCartella;
class FastGetNrRiga;
class KDTabDati;
class RigaList;
class TipoRiga;

// Services that table operations share across document types.
class AppExtention
{
public:
    AppExtention() = delete;

    // Appends the base columns every table has: Index, SysCod and Section,
    // with their standard definitions. The int is not used.
    static void CreateCampiBase(ColonnaList& vista, const DatiBaseCartella& datiBase, int);

    // The earliest and latest internal date of a column over the table's
    // main rows; empty for a null or empty table. With includeEmpty a row
    // that holds data but no date makes the earliest date empty.
    static QString GetDateMin(KDTabDati* tabella, int ncd, bool includeEmpty);
    static QString GetDateMax(KDTabDati* tabella, int ncd);
    // Both in one pass over the rows.
    static void GetDateMinMax(KDTabDati* tabella, int ncd, bool includeEmpty, QString& minima,
        QString& massima);
    // The same over a list of rows.
    static QString GetDateMin(const RigaList& lista, int ncd, bool includeEmpty);
    static QString GetDateMax(const RigaList& lista, int ncd);
    static void GetDateMinMax(
        const RigaList& lista, int ncd, bool includeEmpty, QString& minima, QString& massima);
    // Removes the rows dated before the start or, with an end, after it; a
    // row without a date is before any start. Nothing without both dates.
    static void EliminaRigheFuoriPeriodo(
        RigaList& lista, int ncd, const QString& inizio, const QString& fine);
    // Both dates in display form, "..." for an empty one, the start alone
    // when both are equal, else the start, a backslash and the end.
    static QString CreaQStringPeriodo(const QString& inizio, const QString& fine);

    // A user column (4096 to 8191) of amounts, which group rows total.
    static bool ColonnaUtenteDaTotalizzare(KDTabDati* tabella, int ncd);
    static QList<int> ColonneUtenteDaTotalizzare(KDTabDati* tabella);
    // Empties the difference column; when the second column holds a value in
    // some row, fills it with first minus second in every row. Rows in place,
    // no view signal.
    static void AggiornaConfrontoImporti(
        KDTabDati* tabella, int primo, int secondo, int differenza, const CArrotonda& arrotonda);
    // For every row with a group code, map[code] = the chain of groups the
    // code sums into through belongsToColumn, top group first, each code
    // followed by "/" ("A/B/C/"); a code already in the chain ends it. Without
    // an index one is built for the call.
    static void GroupPathCrea_All(const RigaList& rows, int codeColumn, int belongsToColumn,
        QMap<QString, QString>& map, const FastGetNrRiga* index = nullptr);
    // True when the row is empty or holds only system fields (below 999).
    static bool IsRigaDatiVuota(const TipoRiga& row);

    // value / reference x 100 as an internal number, rounded half up to the
    // decimals; "****" when the limit is positive and the percentage reaches
    // it. Empty when either text is empty or no number, or the reference is
    // zero.
    static QString CalcolaPercentuale(
        const QString& valore, const QString& riferimento, int decimali, int limite);
};
