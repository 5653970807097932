#pragma once

#include "kivapp/reportivaitalia/reportivaitalia.h"

#include <QString>

#include <map>

namespace Report {
class TableNode;
}

// The customers and then the suppliers of the period account by account:
// the header text, one line per VAT code with taxable amount and VAT, and
// the account's total. A member of its creator.
class ClientiFornitoriItalia_Dettaglio : public ReportIvaItalia
{
public:
    ClientiFornitoriItalia_Dettaglio(ContBase* contabilita,
        QSharedPointer<DatiContribuente> datiContribuente, ReportIvaItalia_Parametri& parametri);

    bool Stampa(Report::DocumentNode& document, Report::CssStyleSheet& sheet) override;
    bool Stampa(Report::DocumentNode& document, Report::CssStyleSheet& sheet,
        const QtMarginsF& pageMargins) override;
    void StampaTabellaClienti(Report::DocumentNode& document);
    void StampaTabellaFornitori(Report::DocumentNode& document);
    // The rows of the kind grouped by header, account and VAT code.
    void AggiornaDati() override;
    void StampaTabella(Report::DocumentNode& document);
    // The account's header line; nothing for an account without one.
    void StampaRigaApertura(Report::TableNode* table, QString account);

    // Account to the header text of its last row.
    std::map<QString, QString> intestazioniConti;
    QString tipologia;
};
