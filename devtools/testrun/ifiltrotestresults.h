#pragma once

#include <QString>

struct ResultPair;

// Chooses entries of a result store.
class IFiltroTestResults
{
public:
    virtual bool Accetta(
        const ResultPair& pair, const QString& k1, const QString& k2, const QString& k3) const = 0;

protected:
    ~IFiltroTestResults() = default;
};
