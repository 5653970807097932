#pragma once

#include "ui/kivapp/contbase/dlgcontbaseimpostazionibase.h"

// The file properties of a double-entry file: the accounting pages and, for
// a file with foreign currencies, the "Foreign currency" page at index 3.
// GUI thread only.
class DlgDoppiaBaseImpostazioniBase : public DlgContBaseImpostazioniBase
{
    Q_OBJECT

public:
    using DlgContBaseImpostazioniBase::DlgContBaseImpostazioniBase;

    void createTabs() override;
};
