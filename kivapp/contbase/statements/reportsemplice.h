#pragma once

#include "base/tables/rigalist.h"
#include "kivapp/contbase/periodseries/calcolaserieperiodi.h"
#include "kivapp/contbase/statements/statementprintframe.h"

#include <QString>

class ContBase;
struct QtMarginsF;
class ReportSempliceOpzioni;

namespace Report {
class CssStyleSheet;
class DocumentNode;
class TableNode;
} // namespace Report

// The income-and-expense report of an income-expense or cash-book file: the
// accounts with opening and closing balance and the change of the estate,
// the categories with income, expenses, budget and previous year and the
// operating result, and their difference when the two results disagree and
// the user goes on. Computed again on every printing from one series of the
// series engine; printed as two tables through the statements' page frame.
// Refers to the engine and the options, owns neither. GUI thread.
class ReportSemplice
{
public:
    // The fields of a report row.
    enum Campo : int {
        NCD_TABELLA = 1,
        NCD_TIPO = 2,
        NCD_CHIAVE = 3,
        NCD_TOTALE = 4,
        NCD_ID = 5,
        NCD_DESCRIZIONE = 6,
        NCD_IMPORTO1 = 7,
        NCD_PERC1 = 8,
        NCD_IMPORTO2 = 9,
        NCD_PERC2 = 10,
        NCD_BUDGET = 11,
        NCD_PRECEDENTE = 12,
    };
    enum Tabella : int { TABELLA_CONTI = 1, TABELLA_CATEGORIE = 2 };
    enum Tipo : int {
        TIPO_INTESTAZIONE = 1,
        TIPO_CONTO = 2,
        TIPO_TOTALE = 3,
        TIPO_RISULTATO = 4,
        TIPO_DIFFERENZA = 5,
    };

    // The engine of an income-and-expense or cash-book file (a ContCassa).
    ReportSemplice(ContBase* contCassa, ReportSempliceOpzioni& opzioni);

    // False when the totals cannot be formed or the user stops at the
    // mismatch question.
    bool Calcola();
    void RiprendiDati();
    void RiprendiDati_CreaParametri();
    void AvvisaRegistrazioniSenzaData();
    void Preprocess_Riprendi_Conti();
    void Preprocess_Riprendi_Categorie();
    bool Preprocess_FaiTotali();
    void Preprocess_CalcolaPercentuali();

    // Columns of the report's series; -1 plus the offset without a series.
    int GetNcdPrimoCampo(int numeroSerie) const;
    int GetNcdColonnaInizio() const { return GetNcdPrimoCampo(numeroSerie) + 0; }
    int GetNcdColonnaMovPositivo() const { return GetNcdPrimoCampo(numeroSerie) + 1; }
    int GetNcdColonnaMovNegativo() const { return GetNcdPrimoCampo(numeroSerie) + 2; }
    int GetNcdColonnaCurrentBil() const { return GetNcdPrimoCampo(numeroSerie) + 3; }
    int GetNcdColonnaCurrentCE() const { return GetNcdPrimoCampo(numeroSerie) + 4; }

    // A run without a user (batch, script, HTTP) is not asked about a
    // mismatch: the report goes on with the difference row and the
    // difference goes to the message manager.
    void SetSenzaUtente(bool senza) { senzaUtente = senza; }

    // The page frame: data, margins, style, header, footer, first page and
    // the tables. False, with nothing added, when the totals fail.
    bool Stampa(Report::DocumentNode& documento, Report::CssStyleSheet& stile,
        const QtMarginsF& marginiPagina);
    bool Stampa(Report::DocumentNode& documento, Report::CssStyleSheet& stile);
    void ApplicaStile(Report::CssStyleSheet& stile, const MarginiStampa& margini);
    void Stampa_IntestazionePagina(Report::DocumentNode& documento);
    void Stampa_PiePagina(Report::DocumentNode& documento);
    void Stampa_PaginaIniziale(Report::DocumentNode& documento);

    void Stampa_Tabelle(Report::DocumentNode& documento);
    void Stampa_Tabella_Conti(Report::DocumentNode& documento);
    void Stampa_Tabella_Categorie(Report::DocumentNode& documento);
    void Stampa_Righe_IntestazColonne(int tabella, Report::TableNode* nodo);
    void Stampa_Righe(int tabella, Report::TableNode* nodo);
    void Stampa_Righe_Totali(int tabella, Report::TableNode* nodo);

    const RigaList& GetRighe() const { return righe; }
    const QString& GetDifferenza() const { return differenza; }
    const QString& GetVariazioneConti() const { return variazioneConti; }
    const QString& GetRisultatoCategorie() const { return risultatoCategorie; }
    CalcolaSeriePeriodi& GetCalcolaSerie() { return calcolaSerie; }

private:
    // The four header lines, the fourth by whether a period is chosen.
    StatementPrintFrame::HeaderLines intestazioni() const;
    QString arrotonda(const QString& a, const QString& b) const;
    int trovaChiave(const QString& chiave) const;

    ContBase* contCassa;
    RigaList righe;
    int numeroSerie = -1;
    QString differenza;
    QString totaleInizio;
    QString totaleFine;
    QString totaleEntrate;
    QString totaleUscite;
    QString variazioneConti;
    QString risultatoCategorie;
    QString totalePrecedente;
    QString totaleBudget;
    ReportSempliceOpzioni& opzioni;
    CalcolaSeriePeriodi calcolaSerie;
    bool senzaUtente = false;
};
