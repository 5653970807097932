#pragma once

#include "base/document/parametridlgxml.h"

// What a computed journal is to contain; here the previous years it reads.
// Neither field is stored by this record.
class JournalTransactionsParam : public ParametriDlgXML
{
public:
    JournalTransactionsParam();

    bool includiAnnoPrecedente;
    // Highest number of previous years read.
    int maxNrAnniPrecedenti;

protected:
    void declareFields(ParametriDlgFields& c) override;
};
