#pragma once

#include "devtools/testrun/itestloggervisitor.h"
#include "devtools/testrun/resultpair.h"

#include <QList>
#include <QString>

class QTextStream;

// Writes the differences file: entries grouped by their first key, each with
// its keys, the value of the run and the reference value; JSON and LaTeX
// values compared line by line. An entry is written once the one after it
// has arrived, so that it knows whether it opens or continues a group;
// flush() writes the last. Without a stream nothing is written.
class TestLoggerDifferencesWriterVisitor : public ITestLoggerVisitor
{
public:
    TestLoggerDifferencesWriterVisitor(QTextStream* stream, const QString& prefix);

    void visit(
        const ResultPair& pair, const QString& k1, const QString& k2, const QString& k3) override;
    void flush() override;

    void writeResultLine();
    void writeMultiLineResult(const QString& text, const QString& indent);

private:
    struct Record
    {
        ResultPair pair;
        QString k1, k2, k3;
        bool placeholder = true;
    };

    void writeDifferenceRows(const QString& reference, const QString& test, bool latex);

    QTextStream* stream = nullptr;
    QString prefix;
    QList<Record> pending;
};
