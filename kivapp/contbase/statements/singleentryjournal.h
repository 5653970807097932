#pragma once

#include "base/tables/rigalist.h"

#include <QSharedPointer>

class ContBase;
class JournalTransactions;
class KDTabDati;
class SingleEntryJournal_Param;

// The journal book of a double-entry file: one numbered row per posting of
// a normal account in the period, with debit, credit and running balance,
// closed by the period's total and, when earlier movements exist, opened by
// the carried-forward row and closed by the grand total. The result is the
// document's table 160, rebuilt by each run. GUI thread.
class SingleEntryJournal
{
public:
    static constexpr int TABLE_ID = 160;

    SingleEntryJournal(ContBase* contBase, SingleEntryJournal_Param& param);

    // The result table, or null; a cancelled run leaves no rows behind.
    KDTabDati* Calcola();

    // Copies of the journal's lines the book counts or lists, sorted by the
    // period's sort column and numbered, then the last line in that order,
    // which dates the total row of a period without an end; lines outside
    // the period and of other accounts consume numbers too, without showing
    // them. The copies get their unique numbers where they are listed.
    RigaList RiprendiMovimenti(const RigaList& righeJournal);
    // Lists the lines of normal accounts within the period, moving them out
    // of `righe`, and adds the total rows; false when cancelled or when
    // something is missing.
    bool PassaMovimenti(KDTabDati* tabella, RigaList& righe);
    // VAT columns stay only on the line that carries the VAT.
    void AggiornaCampiIva(RigaList& righe);
    bool CreaVisteBase(KDTabDati* tabella);
    void AggiornaSaldoVerifica(RigaList& righe);

private:
    // Where a journal line counts: nowhere, in the sums before the period,
    // or listed within it.
    enum class LinePlace { Skipped, Before, Within };
    LinePlace placeOf(const TipoRiga& riga) const;

    ContBase* contBase;
    SingleEntryJournal_Param& param;
    QSharedPointer<JournalTransactions> journal;
};
