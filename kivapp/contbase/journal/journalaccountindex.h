#pragma once

#include "system/cdecimal.h"

#include <QHash>
#include <QPair>
#include <QString>
#include <QVector>

#include <vector>

class RigaList;

// The lines of a journal by origin file, account type and account id
// (upper-cased), in journal order, with the facts every balance reads of a
// line already taken out of its fields. Lets a query visit only the lines of
// its accounts instead of every line. Built for one state of the lines;
// read-only afterwards, so any number of threads may read it.
class JournalAccountIndex
{
public:
    struct LineFacts
    {
        QString date;
        // The date as a number when it is a date text, -1 when empty: the
        // same order as the texts, compared faster.
        qint64 dateKey = -1;
        QString accountCurrency;
        CDecimal amount;
        CDecimal amountAccountCurrency;
        int originType = 0;
        int operationType = 0;
    };

    // How lines count for a period, as the period series classify them
    // (2 opening, 3 movement, 0 after the end), on the numeric dates.
    class Period
    {
    public:
        Period(const QString& start, const QString& end);
        int Classify(const LineFacts& line) const;

    private:
        QString start;
        QString end;
        qint64 startKey = -1;
        qint64 endKey = -1;
        // Both bounds are empty or date texts.
        bool numeric = false;
    };

    // -2 for a text that is neither empty nor eight digits.
    static qint64 DateKey(const QString& date);

    explicit JournalAccountIndex(const RigaList& lines);

    // Still describes these lines: same count and same last line.
    bool IsValidFor(const RigaList& lines) const;
    // The lines are this index's lines followed by new ones.
    bool IsPrefixOf(const RigaList& lines) const;
    // The new lines of such a list join the index (their facts follow the
    // others instead of lying beside their account's); only for an index
    // nobody else reads.
    void Extend(const RigaList& lines);
    // Null when the file has no line of that type (or of that account).
    const QVector<int>* Lines(const QString& fileCode, int accountType) const;
    const QVector<int>* Lines(
        const QString& fileCode, int accountType, const QString& upperAccount) const;
    // The upper-cased accounts of a file and type.
    QList<QString> Accounts(const QString& fileCode, int accountType) const;
    const LineFacts& Facts(int line) const { return facts[size_t(factPos[size_t(line)])]; }
    int count() const { return int(facts.size()); }

private:
    void addLines(const RigaList& lines, int first, std::vector<LineFacts>& inJournalOrder);

    struct Group
    {
        QVector<int> all;
        QHash<QString, QVector<int>> byAccount;
    };
    QHash<QPair<QString, int>, Group> groups;
    // Ordered by group and account; factPos gives a line's place.
    std::vector<LineFacts> facts;
    std::vector<int> factPos;
    qint64 lastNrUnico = -1;
};
