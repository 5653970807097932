#pragma once

#include "base/tables/rigalist.h"
#include "system/cdecimal.h"

#include <QSharedPointer>
#include <QString>

#include <utility>
#include <vector>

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

    // The result table, or null when something is missing or the run is
    // cancelled before its pass; a run cancelled in or after the pass gives
    // the table as far as it got.
    KDTabDati* Calcola();

    // Copies of the journal's lines listed within the period, sorted by the
    // period's sort column and numbered; the pass empties the VAT columns of
    // lines that carry no VAT. Lines outside the period and of other
    // accounts consume numbers too, without showing them; the debit and
    // credit of the earlier lines are summed in sorted order into the
    // carried-forward sums instead of being copied.
    RigaList RiprendiMovimenti(const RigaList& righeJournal);
    // Lists the lines of normal accounts within the period, moving them out
    // of `righe` with their VAT columns updated, adds those before it to the
    // carried-forward sums, and adds the total rows; false when cancelled or
    // when something is missing.
    bool PassaMovimenti(KDTabDati* tabella, RigaList& righe);
    // VAT columns stay only on the line that carries the VAT.
    void AggiornaCampiIva(RigaList& righe);
    bool CreaVisteBase(KDTabDati* tabella);
    void AggiornaSaldoVerifica(RigaList& righe);

private:
    // Where a journal line counts: nowhere, in the sums before the period,
    // or listed within it.
    enum class LinePlace { Skipped, Before, Within };
    LinePlace placeOf(int tipoConto, const QString& data, int operazione) const;
    // What the steps need of a journal line; the amounts only of a line
    // that counts.
    struct LineRead
    {
        LinePlace posto = LinePlace::Skipped;
        int operazione = 0;
        CDecimal dare;
        CDecimal avere;
    };
    LineRead readLine(const TipoRiga& riga) const;
    // RiprendiMovimenti, giving also what it read of each copy, in order,
    // and making the copies in the row objects of `precedenti` while they
    // last; PassaMovimenti, taking that (or reading each line, without it).
    RigaList riprendi(const RigaList& righeJournal, std::vector<LineRead>& letti,
        std::vector<std::unique_ptr<TipoRiga>>& precedenti);
    bool passa(KDTabDati* tabella, RigaList& righe, const std::vector<LineRead>* letti);
    bool withVat() const;
    // The running balance; `listati`, when given, holds the amounts of the
    // listed lines from row primoListato on, as PassaMovimenti read them.
    void aggiornaSaldo(RigaList& righe, const std::vector<std::pair<CDecimal, CDecimal>>* listati);

    ContBase* contBase;
    SingleEntryJournal_Param& param;
    QSharedPointer<JournalTransactions> journal;
    // From RiprendiMovimenti: the carried-forward sums of the lines it left
    // out, and the date of the journal's last line in sorted order, which
    // dates the total row of a period without an end.
    CDecimal riportoDare;
    CDecimal riportoAvere;
    QString dataUltimaRiga;
    // From PassaMovimenti: the debit and credit of each line it listed, in
    // table order from row primoListato (after the carried-forward row).
    std::vector<std::pair<CDecimal, CDecimal>> importiListati;
    int primoListato = 0;
};
