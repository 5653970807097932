#pragma once

#include "devtools/testrun/itestloggervisitor.h"

#include <QSet>
#include <QString>

class QTextStream;

// Writes each distinct first key once, after the prefix: the names of the
// tests of a store collected under test names.
class TestLoggerTestNamesWriterVisitor : public ITestLoggerVisitor
{
public:
    TestLoggerTestNamesWriterVisitor(QTextStream* stream, const QString& prefix);
    virtual ~TestLoggerTestNamesWriterVisitor() = default;

    void visit(
        const ResultPair& pair, const QString& k1, const QString& k2, const QString& k3) override;
    void flush() override;
    virtual void reset() { namesWritten.clear(); }

private:
    QTextStream* stream = nullptr;
    QString prefix;
    QSet<QString> namesWritten;
};
