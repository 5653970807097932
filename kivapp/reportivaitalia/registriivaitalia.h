#pragma once

#include "base/tables/rigalist.h"
#include "kivapp/reportivaitalia/reportivaitalia.h"

#include <QString>
#include <QStringList>

// The Italian VAT registers of one accounting file: sales, purchases and
// receipts with their period totals. Every section refills the row lists it
// prints from the VAT journal, so they hold the register printed last. A
// member of its creator.
class RegistriIvaItalia : public ReportIvaItalia
{
public:
    RegistriIvaItalia(ContBase* contabilita, QSharedPointer<DatiContribuente> datiContribuente,
        ReportIvaItalia_Parametri& parametri);
    ~RegistriIvaItalia();

    // The registers asked for, by period: the whole period once, or the
    // months (quarters) of an accounting period printed whole followed by
    // the annual settlement. False, and nothing added, without taxpayer data
    // or VAT journal. The settings' period is as before afterwards.
    bool Stampa(Report::DocumentNode& document, Report::CssStyleSheet& sheet) override;
    bool Stampa(Report::DocumentNode& document, Report::CssStyleSheet& sheet,
        const QtMarginsF& pageMargins) override;
    // The registers and the periodic settlement of the settings' period;
    // true when one of them was printed.
    bool StampaContenuto(Report::DocumentNode& document);

    // The registers named in the VAT journal, in no order.
    QStringList GetListaRegistri() const;
    // Prefix, period text and the article of law; empty for another name.
    QString GetTitoloRegistro(QString registro, bool annuale) const;
    // " (" + the exact period of the settings' dates + ")".
    QString GetStringaPeriodo() const;

    // The sales or purchases of the period: detail rows with the register
    // total, by rate and code, and by code.
    void AggiornaDatiRegistro(QString registro);
    void AggiornaDescrizioniTotali();
    // The receipts of the period, the receipts to apportion and the
    // purchases for resale from the accounting start.
    void AggiornaDatiRegistroCorrispettivi();
    void AggiornaDescrizioniTotaliCorrispettivi();
    // Taxable total of every receipts code to apportion, sign inverted.
    QString GetTotaleCorrispettiviDaVentilare() const;
    QString GetTotaleAcquistiPerRivendita() const;

    // The register table of "Vendite" or "Acquisti"; false when nothing was
    // appended.
    bool StampaRegistro(Report::DocumentNode& document, QString registro);
    void StampaTestoUtente(Report::DocumentNode& document, QString registro);
    void StampaTabellaTotaliAliquoteIva(Report::DocumentNode& document, QString registro);
    void StampaTabellaTotaliCodiciIva(Report::DocumentNode& document, QString registro);
    bool StampaRegistroCorrispettivi(Report::DocumentNode& document);
    // The receipts to apportion spread over the codes of the purchases for
    // resale.
    void StampaTabellaVentilazioneCorrispettivi(Report::DocumentNode& document);
    // The sections of the registers and the settlement summary of the
    // period; false without taxpayer data or VAT journal.
    bool StampaRegistroLiquidazione(Report::DocumentNode& document, bool annuale);
    // One register's section; its total VAT (receipts: with the apportioned
    // VAT).
    QString StampaRegistroLiquidazioneParte(Report::TableNode* table, QString registro);

    RigaList listaAliquote;
    RigaList listaCodiciIva;
    RigaList listaVentilazione;
    RigaList listaAcquistiRivendita;
};
