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
        QString accountCurrency;
        CDecimal amount;
        CDecimal amountAccountCurrency;
        int originType = 0;
        int operationType = 0;
    };

    explicit JournalAccountIndex(const RigaList& lines);

    // Still describes these lines: same count and same last line.
    bool IsValidFor(const RigaList& lines) const;
    // Null when the file has no line of that type (or of that account).
    const QVector<int>* Lines(const QString& fileCode, int accountType) const;
    const QVector<int>* Lines(
        const QString& fileCode, int accountType, const QString& upperAccount) const;
    // The upper-cased accounts of a file and type.
    QList<QString> Accounts(const QString& fileCode, int accountType) const;
    const LineFacts& Facts(int line) const { return facts[size_t(line)]; }
    int count() const { return int(facts.size()); }

private:
    struct Group
    {
        QVector<int> all;
        QHash<QString, QVector<int>> byAccount;
    };
    QHash<QPair<QString, int>, Group> groups;
    std::vector<LineFacts> facts;
    qint64 lastNrUnico = -1;
};
