#pragma once

#include "system/carrotonda.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class CDecimal;
class ColonnaList;
class DatiBaseCartella;
class FastGetNrRiga;
class KDTabDati;
class ListaContCampo;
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
    // The same over a row list; rows without user data never count.
    static QString GetDateMin(const RigaList& rows, int ncd, bool includeEmpty);
    static QString GetDateMax(const RigaList& rows, int ncd);
    // Both in one pass over the rows.
    static void GetDateMinMax(
        KDTabDati* tabella, int ncd, bool includeEmpty, QString& minima, QString& massima);
    // The same taken row by row, for a pass that reads the rows anyway.
    class DateMinMax
    {
    public:
        explicit DateMinMax(bool includeEmpty)
            : includeEmpty(includeEmpty)
        {
        }
        // `date` is the row's date field, null when it has none.
        void Take(const TipoRiga& row, const QString* date);

        QString minima;
        QString massima;

    private:
        bool includeEmpty;
        bool trovata = false;
        bool minimaVuota = false;
    };
    // Deletes the rows dated before the start or, with an end, after it;
    // both boundary dates stay. With a start, rows without a date go; with
    // only an end they stay. Nothing when both are empty; a start after the
    // end leaves no dated row.
    static void EliminaRigheFuoriPeriodo(
        RigaList& rows, const QString& inizio, const QString& fine, int ncd);
    // Both dates in display form, "..." for an empty one, the start alone
    // when both are equal, else the start, a backslash and the end.
    static QString CreaQStringPeriodo(const QString& inizio, const QString& fine);

    // A user column (4096 to 8191) of amounts, which group rows total.
    static bool ColonnaUtenteDaTotalizzare(KDTabDati* tabella, int ncd);
    static QList<int> ColonneUtenteDaTotalizzare(KDTabDati* tabella);
    // Empties the difference column, values and formulas; when the second
    // column holds a value in some row, fills it with first minus second in
    // every row, an exact zero left empty. Nothing when a field number is 0.
    // Rows in place, no view signal.
    static void AggiornaConfrontoImporti(
        KDTabDati* tabella, int primo, int secondo, int differenza, const CArrotonda& arrotonda);
    // The value added when somma (subtracted otherwise), or subtracted when
    // sottrai; an empty text changes nothing.
    static CDecimal& ImportoAddiziona(CDecimal& valore, const QString& importo, bool somma);
    static CDecimal& ImportoSottrae(CDecimal& valore, const QString& importo, bool sottrai);
    // The largest value of the column read as whole numbers (empty or no
    // number reads 0), starting from the first row; 0 for an empty or
    // missing list or table.
    static qint64 GetValoreMax(const RigaList* rows, int ncd);
    static qint64 GetValoreMax(KDTabDati* tabella, int ncd);

    // The row of group `codice` when row `riga` is that group or sums into it
    // through belongsToColumn, directly or through its parents; -1 otherwise,
    // for a missing table or list, and where the chain loops (`visitati`
    // holds the group codes already followed).
    static int AppartieneAlGruppo(
        KDTabDati* tabella, int riga, const QString& codice, int codeColumn, int belongsToColumn);
    static int AppartieneAlGruppo(KDTabDati* tabella, int riga, const QString& codice,
        int codeColumn, int belongsToColumn, QStringList& visitati);
    static int AppartieneAlGruppo(
        const RigaList* rows, int riga, const QString& codice, int codeColumn, int belongsToColumn);
    static int AppartieneAlGruppo(const RigaList* rows, int riga, const QString& codice,
        int codeColumn, int belongsToColumn, QStringList& visitati);
    // For every row with a group code not yet in the map, map[code] = the
    // chain of groups the code sums into, top group first, each code followed
    // by "/" ("A/B/C/"). Without an index one is built for the call.
    static void GroupPathCrea_All(const RigaList& rows, int codeColumn, int belongsToColumn,
        QMap<QString, QString>& map, const FastGetNrRiga* index = nullptr);
    // The path of one code, entered into the map; `catena` holds the codes
    // already followed ("B/A/"). A loop is followed once around before it
    // stops, so A in B and B in A give B "A/B/" and A "A/B/A/".
    static QString GroupPathCrea_Single(const RigaList& rows, const QString& codice,
        const QString& catena, int codeColumn, int belongsToColumn, QMap<QString, QString>& map,
        const FastGetNrRiga* index = nullptr);
    // True when the row is empty or holds only system fields (below 999).
    static bool IsRigaDatiVuota(const TipoRiga& row);
    // A choice of the table's columns for sort keys: field 1 the field number,
    // fields 3 and 4 the name, sorted by name; with conVuoto an empty entry
    // first.
    static void GetListaCampiPerSort(KDTabDati* tabella, ListaContCampo& lista, bool conVuoto);

    // value / reference x 100 as an internal number, rounded half up to the
    // decimals; "****" when the limit is positive and the percentage reaches
    // it. Empty when either text is empty or no number, or the reference is
    // zero.
    static QString CalcolaPercentuale(
        const QString& valore, const QString& riferimento, int decimali, int limite);
};
