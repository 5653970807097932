#pragma once

#include "kivapp/contbase/statements/accountingreport.h"

// The accounting report of an income-expense file: the accounts and the
// categories tables with their value columns, filtered by the report's
// options. GUI thread, one request long.
class AccountingReportCassa : public AccountingReport
{
public:
    AccountingReportCassa(ContBase* contBase, const ProspettoParam& param);

    bool Esegui() override;
    void Filtra(KDTabDati* tabella) override;
    void ImpostaTieni(KDTabDati* tabella, bool soloDescrizione, bool conti, bool gruppi, bool altre,
        bool sezioni) override;
    bool Report_Normale() override;
};
