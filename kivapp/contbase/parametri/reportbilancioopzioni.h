#pragma once

#include "base/document/parametridlgxml.h"
#include "base/tables/marginistampa.h"
#include "base/values/contcampo.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"
#include "kivapp/contbase/report/datistilereport.h"
#include "kivapp/contbase/report/parametrireportsezionidoppia.h"

#include <QString>
#include <QStringList>

class KivCartella;

// The saved options of the balance sheet by classes of a double-entry file:
// which class tables print and with which columns, the class texts, headers,
// font, margins, period, default row parameters, styles and attachments.
// Kept as the favourite "ReportBilancioOpzioni"; the numbered form serves the
// legacy records of older files. Defaults come from the document, which may
// be null. Owns its style builders, so it is not copied. GUI thread.
class ReportBilancioOpzioni : public ParametriDlgXML
{
public:
    // Fields of ccTesti, the class titles and totals.
    enum Testo {
        TXT_ATTIVI = 1,
        TXT_TOTATTIVI = 2,
        TXT_PASSIVI = 3,
        TXT_TOTPASSIVI = 4,
        TXT_COSTI = 5,
        TXT_TOTCOSTI = 6,
        TXT_RICAVI = 7,
        TXT_TOTRICAVI = 8,
        TXT_UTILE = 9,
        TXT_PERDITA = 10,
        TXT_UTILEPERDITA = 11,
        TXT_IMPORTOZERO = 12,
        TXT_FUORIBILANCIO = 13,
        TXT_FUORIBILANCIO_ATTIVI = 14,
        TXT_FUORIBILANCIO_ATTIVI_TOT = 15,
        TXT_FUORIBILANCIO_PASSIVI = 16,
        TXT_FUORIBILANCIO_PASSIVI_TOT = 17,
        TXT_BUDGET = 18,
        TXT_BILANCIO = 19,
        TXT_CONTO_ECONOMICO = 20,
    };

    explicit ReportBilancioOpzioni(KivCartella* cartella);
    ReportBilancioOpzioni(const ReportBilancioOpzioni&) = delete;
    ReportBilancioOpzioni& operator=(const ReportBilancioOpzioni&) = delete;

    // The defaults; a document last saved by a program older than 6.0.0
    // takes texts and options from the engine's legacy records.
    void InitValues() override;
    void CreaStili();

    bool StampaColonnaPrecedente() const;
    bool StampaDatiPeriodo() const;
    bool StampaImportiInDivisa() const;

    KivCartella* GetCartella() const { return cartella; }

    ContCampo ccTesti;
    ContCampo ccTestiOri;
    MarginiStampa ccMargini;
    QString csFontName;
    QString csIntestazione1;
    QString csIntestazione2;
    QString csIntestazione3;
    QString csIntestazione4;
    QString csIntestazione4Periodo;
    QString csInt_CurrentBil;
    QString csInt_PrecBil;
    QString csInt_CurrentCE;
    QString csInt_PrecCE;
    QString csInt_CurrentBilPeriodo;
    QString csInt_CurrentCEPeriodo;
    bool stampaAttivi;
    bool stampaPassivi;
    bool stampaCosti;
    bool stampaRicavi;
    bool stampaFuoriBilancioAttivi;
    bool stampaFuoriBilancioPassivi;
    bool perditaNeiPassivi;
    bool conNumeriConto;
    bool conSaldiAZero;
    bool conMovimentoConto;
    bool conSaldoPrecedente;
    bool conPercentuali;
    // Switched off by the report for a file that is not multi-currency.
    bool conImportiInDivisa;
    bool conPaginaIniziale;
    bool dueClassiPerPagina;
    bool conData;
    bool conNumeriPagina;
    DatiSelezionaPeriodo periodo;
    ParametriReportSezioniDoppia parametriReport;
    DatiStileReport parametriStile;
    // RowIds of the Documents table printed as attachments.
    QStringList mapAllegati;

protected:
    // Stored as "ReportBilancioOpzioni"; numbered from the base: headers
    // 10 to 19 and 50, classes 20 to 26, columns and pages 30 to 37, the
    // period from 1100.
    void declareFields(ParametriDlgFields& c) override;

private:
    void initFromDocument();

    KivCartella* cartella;
};
