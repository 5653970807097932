#pragma once

#include "base/document/parametridlgxml.h"
#include "base/tables/marginistampa.h"
#include "base/values/contcampo.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"
#include "kivapp/contbase/report/datistilereport.h"

#include <QString>

class KivCartella;

// The saved options of the income-and-expense report, kept among the
// document's favourites as the element "ReportSempliceOpzioni" and, in older
// places, as numbered fields. The report texts (ccTesti) start as the
// catalogue texts in the document's language; header texts and margins
// survive InitValues. Owns its style builders, never the document; not
// copied. GUI thread.
class ReportSempliceOpzioni : public ParametriDlgXML
{
public:
    // The fields of ccTesti.
    enum Testo : int {
        TESTO_CAT_TITOLO = 1,
        TESTO_CAT_ENTRATE = 2,
        TESTO_CAT_USCITE = 3,
        TESTO_CAT_TOTALE = 4,
        TESTO_CAT_UTILE = 5,
        TESTO_CAT_PERDITA = 6,
        TESTO_CONTI_TITOLO = 7,
        TESTO_CONTI_TOTALE = 8,
        TESTO_CONTI_AUMENTO = 9,
        TESTO_CONTI_DIMINUZIONE = 10,
        TESTO_PERCENTUALE = 11,
        TESTO_IMPORTOZERO = 12,
        TESTO_DIFFERENZA = 13,
        TESTO_BUDGET = 14,
    };

    explicit ReportSempliceOpzioni(KivCartella* cartella);
    ReportSempliceOpzioni(const ReportSempliceOpzioni&) = delete;
    ReportSempliceOpzioni& operator=(const ReportSempliceOpzioni&) = delete;

    void InitValues() override;
    // The six report styles, style 2 chosen.
    void CreaStili();

    bool StampaDatiPeriodo() const { return periodo.periodoSpecificato; }
    bool StampaColonnaPrecedente() const { return conSaldoPrecedente && !StampaDatiPeriodo(); }

    // The text of field `testo` of ccTesti.
    QString Testo(int testo) const;

    ContCampo ccTesti;
    ContCampo ccTestiOri;
    MarginiStampa ccMargini;
    // Stored with the record; printing does not read it.
    QString csFontName;
    QString csIntestazione1;
    QString csIntestazione2;
    QString csIntestazione3;
    QString csIntestazione4;
    QString csIntestazione4Periodo;
    QString csInt_Conti_Importo1;
    QString csInt_Conti_Importo2;
    QString csInt_Conti_Importo1Periodo;
    QString csInt_Conti_Importo2Periodo;
    QString csInt_Cat_Prec;
    bool stampaConti;
    bool stampaCategorie;
    bool finePaginaDopoConti;
    bool conNumeriConto;
    bool conSaldiAZero;
    bool conMovimentoConto;
    bool conSaldoPrecedente;
    bool conPercentuali;
    bool conPaginaIniziale;
    DatiSelezionaPeriodo periodo;
    bool conBudget;
    bool conData;
    bool conNumeriPagina;
    DatiStileReport parametriStile;

protected:
    void declareFields(ParametriDlgFields& c) override;

private:
    KivCartella* cartella;
};
