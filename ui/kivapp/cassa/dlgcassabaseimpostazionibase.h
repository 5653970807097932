#pragma once

#include "ui/kivapp/contbase/dlgcontbaseimpostazionibase.h"

// The file properties of an income-and-expense file or cash book: the
// accounting pages and, for a file with a second currency, the "Foreign
// currency" page at index 3 with that currency and its rate. GUI thread only.
class DlgCassaBaseImpostazioniBase : public DlgContBaseImpostazioniBase
{
    Q_OBJECT

public:
    using DlgContBaseImpostazioniBase::DlgContBaseImpostazioniBase;

    void createTabs() override;
};
