#pragma once

#include "kivapp/contbase/statements/accountingreport.h"

// The accounting report of a double-entry file: the accounts table itself
// (type 0), the accounts under the balance classes of the Totals table
// (type 1) or the accounts laid into a report-layout document (type 2).
// GUI thread, one request long.
class AccountingReportDoppia : public AccountingReport
{
public:
    AccountingReportDoppia(ContBase* contBase, const ProspettoParam& param);

    bool Esegui() override;
    void Filtra(KDTabDati* tabella) override;
    void ImpostaTieni(KDTabDati* tabella, bool soloDescrizione, bool conti, bool gruppi, bool altre,
        bool sezioni) override;
    bool Report_Esterno() override;
    bool Report_Normale() override;
    bool Report_PerClassi() override;
    // Whether the layout document lists accounts itself; read without
    // messages.
    virtual bool ProspettoIsTipoConti();

    // The layout document's rows in a temporary table of this document,
    // which the caller deletes; null, with a message when asked, when the
    // file is missing or of another type.
    KDTabDati* ProspettoLeggi(bool segnala);
    void ProspettoApplica(KDTabDati* layout);
    void ProspettoApplicaConti(KDTabDati* layout);

private:
    bool isDoppia() const;
    bool preparaRisultato();
    // Steps both ways of laying out share before the rows are placed.
    bool preparaApplica(KDTabDati* layout);
    // The result takes the layout's rows and its totals are made again.
    void concludiApplica(KDTabDati* layout, int chiave1, int chiave2);
};
