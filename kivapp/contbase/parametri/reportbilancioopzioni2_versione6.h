#pragma once

#include "base/document/parametridlgxml.h"
#include "base/tables/marginistampa.h"
#include "base/values/contcampo.h"
#include "kivapp/contbase/parametri/crealistaserie_parametri.h"
#include "kivapp/contbase/report/datistilereport.h"
#include "kivapp/contbase/report/parametrireportsezionidoppia.h"

#include <QDomDocument>
#include <QString>

class KivCartella;

// The options of the statement with groups as files of version 6 saved
// them (element "ReportBilancioOpzioni2"). Nothing prints from it: it is
// read only to convert older settings into ReportBilancioPerGruppi_Parametri,
// so it reads every element version 6 wrote and keeps defaults for the rest.
// Owns its style builders, so it is not copied. GUI thread.
class ReportBilancioOpzioni2_Versione6 : public ParametriDlgXML
{
public:
    // Fields of ccTesti.
    enum Testo {
        TXT_UTILE = 1,
        TXT_PERDITA = 2,
        TXT_UTILEPERDITA = 3,
        TXT_IMPORTOZERO = 4,
        TXT_BUDGET = 5,
    };

    explicit ReportBilancioOpzioni2_Versione6(KivCartella* cartella);
    ReportBilancioOpzioni2_Versione6(const ReportBilancioOpzioni2_Versione6&) = delete;
    ReportBilancioOpzioni2_Versione6& operator=(const ReportBilancioOpzioni2_Versione6&) = delete;

    // Texts and headers come from the document when one is given.
    void RiempiValoriDiDefault(KivCartella* cartella);
    // Leaves the constructor's defaults, so that the favourites code reading
    // a stored record starts from them.
    void InitValues() override;

    bool StampaColonnaPrecedente() const;
    bool StampaDatiPeriodo() const;
    bool StampaConSuddivisioni() const;
    bool StampaImportiInDivisa() const;
    bool StampaColonnaBudget() const;

    ContCampo ccTesti;
    ContCampo ccTestiOri;
    MarginiStampa ccMargini;
    QString csFontName;
    QString csIntestazione1;
    QString csIntestazione2;
    QString csIntestazione3;
    QString csIntestazione4;
    QString csIntestazione4Periodo;
    // Column headings of version 6, only carried along.
    QString csInt_CurrentBil;
    QString csInt_PrecBil;
    QString csInt_CurrentCE;
    QString csInt_PrecCE;
    QString csInt_CurrentBilPeriodo;
    QString csInt_CurrentCEPeriodo;
    bool conNumeriConto;
    bool conSaldiAZero;
    bool conMovimentoConto;
    bool conSaldoPrecedente;
    bool conPercentuali;
    bool conImportiInDivisa;
    bool conPaginaIniziale;
    bool conBudget;
    bool conData;
    bool conNumeriPagina;
    CreaListaSerie_Parametri paramContiPeriodo;
    ParametriReportSezioniDoppia parametriReport;
    DatiStileReport parametriStile;
    // At most one element "customRigaList": the per-row options, handed on
    // whole to the conversion.
    QDomDocument customRigaList;

protected:
    void declareFields(ParametriDlgFields& c) override;

private:
    // The texts as the defaults left them: a stored record is read over them.
    ContCampo testiIniziali;
};
