#pragma once

#include <QString>

class ContBase;

// What a query over the computed journal asks: the period (internal date
// texts, empty for an open bound), the account or VAT query text, which
// origin (1 transactions, 2 budget, 3 transactions up to projectionStart and
// budget from it on) of which file ("C" the current year, "P1" ...), the
// framing rows and order of a card, and the balance class of the amount
// (0 derive it from the query, -1 none). The filters may write
// projectionStart and bClass back, so each caller keeps its own record.
struct Param_JournalCompute_Balance
{
    static constexpr int ORIGINTYPE_CURRENT = 1;
    static constexpr int ORIGINTYPE_BUDGET = 2;
    static constexpr int ORIGINTYPE_PROJECTION = 3;

    void SetDate(ContBase*, const QString& start, const QString& end)
    {
        startDate = start;
        endDate = end;
    }

    QString startDate;
    QString endDate;
    QString query;
    int originType = ORIGINTYPE_CURRENT;
    QString originFile = QStringLiteral("C");
    QString projectionStart;
    bool addCarryForwardRow = false;
    bool addTotalsRow = false;
    // 2000 JDate; 1010 orders by JDate too; 0 keeps the journal order.
    int sortColumn = 2000;
    int bClass = -1;
    // Used as a flag: 0 compares ids and codes upper-cased.
    int caseSensitive = 0;
};
