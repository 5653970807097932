#pragma once

#include <QString>

class ColonnaList;
class DatiBaseCartella;
class KDTabDati;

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
    // Both dates in display form, "..." for an empty one, the start alone
    // when both are equal, else the start, a backslash and the end.
    static QString CreaQStringPeriodo(const QString& inizio, const QString& fine);
    // value / reference x 100 as an internal number, rounded half up to the
    // decimals; "****" when the limit is positive and the percentage reaches
    // it. Empty when either text is empty or no number, or the reference is
    // zero.
    static QString CalcolaPercentuale(
        const QString& valore, const QString& riferimento, int decimali, int limite);
};
