#pragma once

#include "base/tables/rigalist.h"
#include "kivapp/contbase/journal/journaltransactions.h"

#include <QString>

#include <memory>
#include <set>

class ContBase;
class JTransactionsCreaSingleFile;

// Fills an empty journal from its parameters: the current file "C", then the
// previous years "P1" ... from their files or, where a file is missing, from
// the previous-year columns, then the account information. With the balance
// check each year's totals are compared with the accounts table and with the
// next year's opening, and closing entries carry the differences. A cancelled
// build marks the journal interrupted. Lives on the stack for one build, on
// the GUI thread.
class JTransactionsCrea
{
public:
    explicit JTransactionsCrea(JournalTransactions& journal);

    void Start();
    bool Start_SingleFile(ContBase* engine, const QString& fileCode, int depth);
    bool Start_SingleFile_AnnoPrec(ContBase* engine, int depth);
    bool Start_SingleFile_ColonnePrec(ContBase* engine, const QString& fileCode, int depth);

    void AggiungiConti_ContBase();
    void AggiungiConti_AnniPrecedenti(JTransactionsCreaSingleFile& builder);
    void AggiungiConti_AggiungiATabella(RigaList& target, RigaList& source, std::set<QString>& ids);

    void ControllaSaldi_TotalizzaTransactions(RigaList& lines, JTransactionsSingleYearInfo& year);
    void ControllaSaldi_CalcolaDifferenze(RigaList* rows, JTransactionsSingleYearInfo& year);
    void ControllaSaldi_CreaRegistrazioniAttribuzioneUtile(
        RigaList& lines, RigaList* rows, JTransactionsSingleYearInfo& year);

    JournalTransactions& journal;

private:
    JTransactionsSingleYearInfo yearEntry(ContBase* engine, const QString& fileCode, int depth,
        const JTransactionsCreaSingleFile& builder);
    // Moves the builder's lines to the end of the journal, numbered anew;
    // into a journal of series lines as such.
    void appendLines(JTransactionsCreaSingleFile& builder);
    // The balance check of one year over both account tables; false when
    // the user cancelled (only with progress steps).
    bool checkYear(
        ContBase* engine, RigaList& lines, JTransactionsSingleYearInfo& year, bool withProgress);
    // The file of the year before, at this depth, is to be read.
    bool readsPreviousFile(ContBase* engine, int depth) const;

    // The account columns the current file's lines are made with, when the
    // account rows are known before them: no earlier year can add any.
    // The first `finalLines` lines of the journal have them.
    std::unique_ptr<JournalTransactions::AccountColumns> accountColumns;
    int finalLines = 0;
    // The accounting period of each file read, found once per build: each
    // look is a pass over all its transactions, and a file gives entries
    // for itself and for its previous-year columns.
    QHash<const ContBase*, DatiSelezionaPeriodo> periodiConta;
};
