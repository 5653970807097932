#pragma once

#include <QString>

struct ResultPair;

// Walks the entries of a result store in store order; flush() follows the
// last entry.
class ITestLoggerVisitor
{
public:
    virtual void visit(
        const ResultPair& pair, const QString& k1, const QString& k2, const QString& k3)
        = 0;
    virtual void flush() = 0;

protected:
    ~ITestLoggerVisitor() = default;
};
