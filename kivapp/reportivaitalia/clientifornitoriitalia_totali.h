#pragma once

#include "kivapp/reportivaitalia/reportivaitalia.h"

#include <QString>

namespace Report {
class TableNode;
}

// The customers and then the suppliers of the period with their VAT
// numbers, fiscal codes and ten VAT totals each, and a total line per kind.
// A member of its creator.
class ClientiFornitoriItalia_Totali : public ReportIvaItalia
{
public:
    ClientiFornitoriItalia_Totali(ContBase* contabilita,
        QSharedPointer<DatiContribuente> datiContribuente, ReportIvaItalia_Parametri& parametri);

    // False, and nothing added, when the VAT journal cannot be made. A
    // missing period becomes the accounting period and stays so.
    bool Stampa(Report::DocumentNode& document, Report::CssStyleSheet& sheet) override;
    bool Stampa(Report::DocumentNode& document, Report::CssStyleSheet& sheet,
        const QtMarginsF& pageMargins) override;
    void StampaTabellaClienti(Report::DocumentNode& document);
    void StampaTabellaFornitori(Report::DocumentNode& document);
    // Nothing for a kind other than "C" or "F".
    void StampaTabella(Report::DocumentNode& document, QString tipologia);
    // The rows of the kind in the period grouped by account with totals.
    void AggiornaDati(QString tipologia);
};
