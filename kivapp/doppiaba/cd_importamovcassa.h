#pragma once

#include "kivapp/contbase/import/cd_importa.h"
#include "kivapp/doppiaba/cd_riprendicassa_parametri.h"

#include <QString>

class KDTabDati;

// The transactions of a cash-book file taken over into this book, double
// entry or income and expense: the cash book stands for one account of this
// book, so every row posts between that account and the cash book's
// category (or the account its Category2 names). Row by row, or totalled
// per period, category, VAT code and cost centre. One undoable step; the
// options are kept per cash-book file. GUI thread only.
class CD_ImportaMovCassa : public CD_Importa
{
public:
    enum Ncd : int {
        IdAccounts = 100,
        IdCategories = 101,
        IdTransactions = 103,
        NcdDate = 1010,
        NcdDoc = 1011,
        NcdDescription = 1012,
        NcdCc1 = 1020,
        NcdCc2 = 1021,
        NcdCc3 = 1022,
        NcdCurrency = 1050,
        NcdVatCode = 1111,
        NcdVatPercentCC = 1113,
        NcdVatPercentNonDeductible = 1116,
        NcdCategory = 1350,
        NcdIncome = 1351,
        NcdExpenses = 1352,
        NcdAccount = 1357,
        NcdSignedAmount = 1359,
        // Double entry.
        NcdAccountDebit = 1350,
        NcdAccountCredit = 1351,
        NcdAmount = 1352,
        NcdExchangeCurrency = 1370,
        NcdAmountCurrency = 1371,
        // Working fields, never columns.
        WorkSortKey = 901,
        WorkGroupKey = 903,
        WorkMemberKey = 904,
    };

    CD_ImportaMovCassa(ContBase* engine, const QString& fileName);

    // The whole import with its dialog; false when the file is no cash book
    // or the dialog is cancelled.
    bool Importa();
    // The take-over once the options are set; false without a source.
    bool Importa_Esegui();
    void PreparaRighe_Normali(RigaList& list);
    void PreparaRighe_Totali(RigaList& list);
    static void PreparaRighe_Totali_AggiungiGruppo(
        RigaList& list, TipoRiga row, const QString& key);
    void ConvertiRighe_InDoppia(RigaList& prepared);
    void ConvertiRighe_InSemplice(RigaList& prepared);

    // The engine of the open cash book during an import.
    ContBase* source = nullptr;
    CD_RiprendiCassa_Parametri params;

private:
    struct Category
    {
        // As typed without its comment, and its first segment.
        QString typed;
        QString first;
        // Its row in the cash book's categories, -1 when not found.
        int row = -1;
        int table = 0;
        QString description;
        QString category2;
    };
    Category categoryOf(const TipoRiga& row) const;
    // The VAT code of the row as the cash book reads it.
    QString vatCodeOf(TipoRiga row, int index) const;
    KDTabDati* sourceTable() const;
    KDTabDati* destinationTable() const;
};
