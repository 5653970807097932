#include "devtools/testrun/testloggertestnameswritervisitor.h"

#include <QTextStream>

TestLoggerTestNamesWriterVisitor::TestLoggerTestNamesWriterVisitor(
    QTextStream* out, const QString& namePrefix)
    : stream(out)
    , prefix(namePrefix)
{
}

void TestLoggerTestNamesWriterVisitor::visit(
    const ResultPair&, const QString& k1, const QString&, const QString&)
{
    if (namesWritten.contains(k1))
        return;
    namesWritten.insert(k1);
    if (stream)
        *stream << prefix << k1 << '\n';
}

void TestLoggerTestNamesWriterVisitor::flush()
{
    if (stream)
        stream->flush();
}
