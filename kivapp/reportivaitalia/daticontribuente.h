#pragma once

#include "base/document/parametridlgxml.h"
#include "system/cdecimal.h"

#include <QString>
#include <QStringList>

// The taxpayer for whom the Italian VAT printouts are made: registry data,
// the settings of the periodic settlement, the accounts that classify
// receipts, the subject obliged to the communication and the data of a
// telematic submission. Kept as the default favourite of its own list in the
// document; the printouts only read it. Dates are internal date texts.
class DatiContribuente : public ParametriDlgXML
{
public:
    static constexpr const char ID_PREFERITI[] = "REPORTIVAITALIA_DATICONTRIBUENTE";
    static constexpr const char DESCRIZIONE_PREFERITI[]
        = "Dati contribuente per stampe fiscali italiane";
    static constexpr const char TIPOFORNITORE_PROPRIACOMUNICAZIONE[] = "01";
    static constexpr const char TIPOFORNITORE_INTERMEDIARIO[] = "10";
    static constexpr const char IMPEGNOTRASMISSIONE_SOGGETTOOBBLIGATO[] = "1";
    static constexpr const char IMPEGNOTRASMISSIONE_INTERMEDIARIO[] = "2";

    DatiContribuente();

    // The defaults of kinds, sexes, payment frequency and submission; every
    // other field, and the base's, stay as they are.
    void InitValues() override;
    // From the element "ReportIvaItaliaDatiContribuente" under the node or
    // the node itself; a missing element leaves its field unchanged.
    void FromXml(QDomNode node) override;
    QDomNode ToXml() const override;

    // The lines that head every printed page.
    QStringList GetIntestazione() const;
    // The receipts column (25024 to 25030) of the account, the first of the
    // seven accounts that equals it; -1 for none.
    int GetCampoCorrispettivo(const QString& conto) const;

    // Ids of ReportIvaItaliaMsg stating the outcome.
    static int ControlloCodiceAttivita(const QString& codice);
    static int ControlloCodiceFiscale(const QString& codice);
    static int ControlloPartitaIva(const QString& codice);

    int tipoContribuente = 1;
    QString codiceFiscale;
    QString partitaIva;
    QString codiceAttivita;
    QString cognome;
    QString nome;
    QString sesso;
    QString dataNascita;
    QString comuneNascita;
    QString provinciaNascita;
    QString societa;
    QString comuneSedeLegale;
    QString provinciaSedeLegale;
    QString telefono;
    QString fax;
    QString email;
    CDecimal liqPercInteressi;
    QString liqTipoVersamento;
    CDecimal liqPercProrata;
    int tipoContribuenteSoggettoTenuto = 1;
    QString cfSoggettoTenuto;
    QString codiceCaricaSoggettoTenuto;
    QString dataInizioProceduraSoggettoTenuto;
    QString dataFineProceduraSoggettoTenuto;
    QString cognomeSoggettoTenuto;
    QString nomeSoggettoTenuto;
    QString sessoSoggettoTenuto;
    QString dataNascitaSoggettoTenuto;
    QString comuneNascitaSoggettoTenuto;
    QString provinciaNascitaSoggettoTenuto;
    QString societaSoggettoTenuto;
    QString contoFattureNormali;
    QString contoFattureFiscali;
    QString contoFattureScontrini;
    QString contoFattureDifferite;
    QString contoCorrispettiviNormali;
    QString contoCorrispettiviScontrini;
    QString contoRicevuteFiscali;
    int tipologiaInvio = 0;
    QString protocolloDaSostituire;
    QString protocolloDocumento;
    QString annoRiferimento;
    QString tipoFornitore;
    QString cfIntermediario;
    QString noIscrizioneAlbo;
    QString dataImpegno;
    QString impegnoTrasmissione;
};
