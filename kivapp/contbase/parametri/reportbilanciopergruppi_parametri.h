#pragma once

#include "base/document/parametridlgxml.h"
#include "base/tables/marginistampa.h"
#include "base/tables/strurigheestrai.h"
#include "base/values/contcampo.h"
#include "kivapp/contbase/parametri/crealistaserie_parametri.h"
#include "kivapp/contbase/periodseries/listacolonnereport.h"
#include "kivapp/contbase/report/datistilereport.h"
#include "kivapp/contbase/report/parametrireportsezionidoppia.h"

#include <QDomDocument>
#include <QString>
#include <QStringList>

class ContBase;
class KDTabDati;
class KivCartella;
class LangModule;
class ReportBilancioOpzioni2_Versione6;

// The saved options of the statements with groups, of a double-entry file
// (favourite "ReportEnhancedGruppiJC") and of an income-expense file
// ("ReportEnhancedSempliceGruppiJC"): page and headers, breakdown, report
// columns, styles, default row parameters, an optional accounting-report
// layout, and the options of single rows.
//
// Row options are kept here as the XML list "customRigaList", never in the
// tables: they visit the working field ncdOpzioni of a table's rows only
// while a statement reads them or the section editor edits them. Entries
// find their row by content first (account, group, section code,
// description) and by unique row number after, so they survive rows being
// moved or renumbered. Owns its style builders, so it is not copied; refers
// to the document, which may be null. GUI thread.
class ReportBilancioPerGruppi_Parametri : public ParametriDlgXML
{
public:
    // Fields of ccTesti.
    enum Testo {
        TXT_UTILE = 1,
        TXT_PERDITA = 2,
        TXT_UTILEPERDITA = 3,
    };

    // Child names of a row entry holding the account and the group.
    static const QString csNuovoNomeParametro1;
    static const QString csNuovoNomeParametro2;

    ReportBilancioPerGruppi_Parametri(KivCartella* cartella, int ncdOpzioni);
    ReportBilancioPerGruppi_Parametri(ContBase* contabilita, int ncdOpzioni);
    ReportBilancioPerGruppi_Parametri(const ReportBilancioPerGruppi_Parametri&) = delete;
    ReportBilancioPerGruppi_Parametri& operator=(const ReportBilancioPerGruppi_Parametri&) = delete;

    void RiempiCampiDefault();
    // The field numbers are left as they are.
    void RiempiValoriDiDefault();
    void InitValues() override;
    void CreaStili();

    QString GetParametriReport() const;
    void SetParametriReport(const QString& opzioni);
    bool StampaConSuddivisioni() const;
    bool StampaDatiPeriodo() const;

    // Stored row options into the field ncdOpzioni of the table's rows,
    // written directly (no undo, no notification).
    void SalvaParametriRiga(KDTabDati* tabella);
    // The table's row options into the list; entries of other tables stay.
    void LeggiParametriRiga(KDTabDati* tabella);
    void CancellaParametriRiga(KDTabDati* tabella);
    // The options of a version-6 file; the language names the columns.
    void LeggiParametriReportBilancioOpzioni2(
        ReportBilancioOpzioni2_Versione6& legacy, const LangModule* lingua);

    KivCartella* GetCartella() const { return cartella; }
    // The "customRigaList" list of row options.
    const QDomDocument& GetParametriRiga() const { return customRigaList; }

    ContCampo ccTesti;
    ContCampo ccTestiOri;
    MarginiStampa ccMargini;
    QString csFontName;
    QString csIntestazione1;
    QString csIntestazione2;
    QString csIntestazione3;
    QString csIntestazione4;
    QString csIntestazione4Periodo;
    bool conData;
    bool conIntestazionePeriodo;
    bool conMovimentoConto;
    bool conNumeriPagina;
    bool conPaginaIniziale;
    bool conSaldiAZero;
    bool visualizzaTabellaJournalCalc;
    bool visualizzaTabellaPeriodo;
    CreaListaSerie_Parametri paramContiPeriodo;
    ListaColonneReport parametriColonne;
    // Handed with every series to the series engine; not stored.
    StruRigheEstrai filtroRighe;
    // RowIds of the Documents table printed as attachments.
    QStringList mapAllegati;
    DatiStileReport parametriStile;
    bool usaReportContabile;
    int tipoReportContabile;
    bool segnalaMancaRagrReportContabile;
    // -1: none.
    int ncdRaggruppamentoReportContabile;
    QString csNomeFileReportContabile;
    ParametriReportSezioniDoppia parametriReport;
    int ncdOpzioni;
    int ncdConto;
    int ncdGruppo;
    int ncdSezione;
    int ncdDescrizione;

protected:
    // Element "ReportBilancioPerGruppi_Parametri"; numbered: the base only.
    void declareFields(ParametriDlgFields& c) override;

private:
    void fillFromDocument();
    // The row of the table an entry names, or -1.
    int rowOfEntry(const RigaList& righe, const QDomElement& voce) const;

    KivCartella* cartella;
    QDomDocument customRigaList;
};
