#pragma once

#include "base/document/parametridlgxml.h"

// What a computed journal is to contain; here the previous years it reads.
class JournalTransactionsParam : public ParametriDlgXML
{
public:
    JournalTransactionsParam();

    void InitValues() override;

    bool includiAnnoPrecedente = false;
    // Highest number of previous years read.
    int maxNrAnniPrecedenti = 1;
};
