#pragma once

#include "base/tables/marginistampa.h"
#include "base/tables/rigalist.h"
#include "kivapp/reportivaitalia/elencoregistrazioniivaitalia.h"

#include <QSharedPointer>
#include <QString>

class CArrotonda;
class ContBase;
class DatiContribuente;
class JournalCalcGrouping;
class JournalCalcSelection;
class ReportIvaItalia_Parametri;
struct QtMarginsF;

namespace Report {
class CssStyleSheet;
class DocumentNode;
class TableCellNode;
class TableNode;
class TableRowNode;
} // namespace Report

// What the Italian VAT printouts share: the accounting, the taxpayer data,
// the VAT journal, the settings and the rows being printed; and what every
// page has: the style sheet, the page header with numbering and taxpayer,
// the footer with print date and time, and the amount cells. A member of its
// creator, never destroyed through a base pointer.
class ReportIvaItalia
{
public:
    static constexpr const char REGISTRO_UNICO[] = "Registro IVA unico";
    static constexpr const char REGISTRO_ACQUISTI[] = "Acquisti";
    static constexpr const char REGISTRO_VENDITE[] = "Vendite";
    static constexpr const char REGISTRO_CORRISPETTIVI[] = "Corrispettivi";
    static constexpr const char REGISTRO_LIQUIDAZIONI[] = "Liquidazioni";
    static constexpr const char TIPOLOGIA_CLIENTE[] = "C";
    static constexpr const char TIPOLOGIA_FORNITORE[] = "F";

    ReportIvaItalia(ContBase* contabilita, QSharedPointer<DatiContribuente> datiContribuente,
        ReportIvaItalia_Parametri& parametri);
    ReportIvaItalia(const ReportIvaItalia&) = delete;
    ReportIvaItalia& operator=(const ReportIvaItalia&) = delete;

    virtual void AggiornaDati();
    // The margin rules, then the printouts' own (the final print's style when
    // the settings ask for it).
    virtual void ApplicaStile(Report::CssStyleSheet& sheet, const MarginiStampa& margini);
    // Nothing without taxpayer data, not even the page number.
    virtual void StampaIntestazionePagina(Report::DocumentNode& document);
    virtual void StampaPiePagina(Report::DocumentNode& document);
    virtual void StampaWatermark(Report::DocumentNode& document);
    virtual bool Stampa(Report::DocumentNode& document, Report::CssStyleSheet& sheet);
    virtual bool Stampa(Report::DocumentNode& document, Report::CssStyleSheet& sheet,
        const QtMarginsF& pageMargins);

    // An amount cell appended to the row: "amount", plus "negative" below
    // zero, or the document's zero with "zero" for an empty amount.
    Report::TableCellNode* StampaImporto(Report::TableRowNode& row, const QString& importo);
    // The display form of zero in the rounding, as 0.00.
    static void FormattaImportoZero(QString& testo, const CArrotonda& arrotonda);

    ContBase* contabilita;
    QSharedPointer<DatiContribuente> datiContribuente;
    ElencoRegistrazioniIvaItalia elencoRegistrazioni;
    ReportIvaItalia_Parametri& parametri;
    RigaList righe;

protected:
    ~ReportIvaItalia();
    CArrotonda arrotondaImporto() const;
    // The settings' margins, raised to the printer's (in points) when they
    // are to be adapted; the settings keep their own.
    MarginiStampa MarginiPagina(const QtMarginsF& pageMargins) const;
    // The VAT journal's rows that the selection picks, grouped; empty when
    // none is picked or there is no journal table.
    RigaList SelezionaRighe(
        const JournalCalcSelection& scelta, const JournalCalcGrouping& raggruppamento) const;
    // The rows of one customer or supplier kind in the settings' period.
    JournalCalcSelection SceltaTipologia(const QString& tipologia) const;
    // The journal, the style, header and footer of the customer and
    // supplier lists; a missing period becomes the accounting period. False
    // when the VAT journal cannot be made.
    bool PreparaStampaClientiFornitori(Report::DocumentNode& document, Report::CssStyleSheet& sheet,
        const QtMarginsF& pageMargins);
    QString TestoPeriodoClientiFornitori() const;
};
