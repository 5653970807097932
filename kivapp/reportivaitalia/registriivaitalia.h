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

    RigaList listaAliquote;
    RigaList listaCodiciIva;
    RigaList listaVentilazione;
    RigaList listaAcquistiRivendita;
};
