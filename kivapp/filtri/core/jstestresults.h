#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class QTextStream;

namespace JsScripts {

// The line comparison of a reference text with a text under test (longest
// common subsequence): lines beginning with "%" are comments and never
// compared, and "\excltest{...}" parts are left out. Keeps one row per
// deleted line ("<i>  - <line>") and per added line (" <j> + <line>") in
// text order, the deleted lines of a block first, with counters. Equal logs
// compare at once; others by the full table of common lengths while it fits
// in MaxTableCells, longer ones in memory that grows with their lines only.
// One object may compare many pairs in turn.
class JsTestResults
{
public:
    // Cells of the table (lines of the first log plus one, times lines of the
    // second plus one) up to which the table is walked: about 100 MB.
    static constexpr qint64 MaxTableCells = 25000000;
    // Longer logs whose comparison would take more steps (about the lines
    // left once the common first and last ones are taken off, times half the
    // changed lines) are not compared: the result is one failed row. Equal logs and
    // logs of millions of lines with few changes compare; only logs that
    // differ almost everywhere over a hundred thousand lines reach it.
    static constexpr qint64 MaxCompareSteps = 2000000000;

    void reset();
    void compareResults(const QString& first, const QString& second);
    // True when lines were added or deleted.
    bool hasDifferences() const;
    // Each row after three tabs, passed through the formatter when given.
    void writeTestDifferences(QTextStream& out, QString (*formatter)(const QString&)) const;
    // The counters, and the differences when there are any.
    void writeTestSummary(QTextStream& out) const;
    // The summary as the add-on manager's test writes it: one row a line.
    void writeResultDifferences(QTextStream& out) const;

    int differences = 0;
    int added = 0;
    int deleted = 0;
    int identical = 0;
    int total = 0;

private:
    void walkTable(const QStringList& a, const QStringList& b, const QVector<int>& aNumbers,
        const QVector<int>& bNumbers);
    void walkLinearDiff(const QStringList& a, const QStringList& b, const QVector<int>& aNumbers,
        const QVector<int>& bNumbers);
    void sameLine();
    void addedLine(int number, const QString& line);
    void deletedLine(int number, const QString& line);
    void commitBlock();
    void writeSummaryHead(QTextStream& out) const;

    int blockAdded = 0;
    int blockDeleted = 0;
    QStringList rows;
};

} // namespace JsScripts
