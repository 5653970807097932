#pragma once

#include "base/document/parametridlgxml.h"

#include <QString>
#include <QStringList>

class LangModule;

// One column of an accounting statement computed from value series: what it
// shows (an id of the catalogue, or "TEXT_COLUMN::" and a table column), the
// section group it belongs to, its header lines, colours and CSS classes, and
// the series and result column the series engine resolves for it. A plain
// value; ids and groups compare case-sensitively.
class ColonnaReport : public ParametriDlgXML
{
public:
    static constexpr const char* COL_VIRTUAL_ACCOUNT = "VIRTUAL_ACCOUNT";
    static constexpr const char* COL_VIRTUAL_ACCOUNTGROUP = "VIRTUAL_ACCOUNTGROUP";
    static constexpr const char* COL_VIRTUAL_DESCRIPTION = "VIRTUAL_DESCRIPTION";
    static constexpr const char* COL_VIRTUAL_CURRENCY = "VIRTUAL_CURRENCY";
    static constexpr const char* COL_ACTUAL = "ACTUAL";
    static constexpr const char* COL_ACTUAL_ROWPERCENTAGE = "ACTUAL_ROWPERCENTAGE";
    static constexpr const char* COL_ACTUAL_FOREIGNCURRENCY = "ACTUAL_FOREIGNCURRENCY";
    static constexpr const char* COL_ACTUAL_OPENING = "ACTUAL_OPENING";
    static constexpr const char* COL_ACTUAL_OPENING_ROWPERCENTAGE = "ACTUAL_OPENING_ROWPERCENTAGE";
    static constexpr const char* COL_ACTUAL_PREVPERIOD = "ACTUAL_PREVPERIOD";
    static constexpr const char* COL_ACTUAL_PREVPERIOD_ROWPERCENTAGE
        = "ACTUAL_PREVPERIOD_ROWPERCENTAGE";
    static constexpr const char* COL_ACTUAL_DIFF_PREVPERIOD = "ACTUAL_DIFF_PREVPERIOD";
    static constexpr const char* COL_ACTUAL_DIFFPERC_PREVPERIOD = "ACTUAL_DIFFPERC_PREVPERIOD";
    static constexpr const char* COL_ACTUAL_PREVYEAR = "ACTUAL_PREVYEAR";
    static constexpr const char* COL_ACTUAL_PREVYEAR_ROWPERCENTAGE
        = "ACTUAL_PREVYEAR_ROWPERCENTAGE";
    static constexpr const char* COL_ACTUAL_DIFF_PREVYEAR = "ACTUAL_DIFF_PREVYEAR";
    static constexpr const char* COL_ACTUAL_DIFFPERC_PREVYEAR = "ACTUAL_DIFFPERC_PREVYEAR";
    static constexpr const char* COL_ACTUAL_PREV2YEARS = "ACTUAL_PREV2YEARS";
    static constexpr const char* COL_ACTUAL_PREV2YEARS_ROWPERCENTAGE
        = "ACTUAL_PREV2YEARS_ROWPERCENTAGE";
    static constexpr const char* COL_ACTUAL_PREVYEAR_DIFF_PREV2YEARS
        = "ACTUAL_PREVYEAR_DIFF_PREV2YEARS";
    static constexpr const char* COL_ACTUAL_PREVYEAR_DIFFPERC_PREV2YEARS
        = "ACTUAL_PREVYEAR_DIFFPERC_PREV2YEARS";
    static constexpr const char* COL_ACTUAL_YTD = "ACTUAL_YTD";
    static constexpr const char* COL_BUDGET = "BUDGET";
    static constexpr const char* COL_BUDGET_DIFF_ACTUAL = "BUDGET_DIFF_ACTUAL";
    static constexpr const char* COL_BUDGET_DIFFPERC_ACTUAL = "BUDGET_DIFFPERC_ACTUAL";
    static constexpr const char* COL_BUDGET_PREVPERIOD = "BUDGET_PREVPERIOD";
    static constexpr const char* COL_BUDGET_DIFF_PREVPERIOD = "BUDGET_DIFF_PREVPERIOD";
    static constexpr const char* COL_BUDGET_DIFFPERC_PREVPERIOD = "BUDGET_DIFFPERC_PREVPERIOD";
    static constexpr const char* COL_BUDGET_PREVYEAR = "BUDGET_PREVYEAR";
    static constexpr const char* COL_BUDGET_DIFF_PREVYEAR = "BUDGET_DIFF_PREVYEAR";
    static constexpr const char* COL_BUDGET_DIFFPERC_PREVYEAR = "BUDGET_DIFFPERC_PREVYEAR";
    static constexpr const char* COL_TEXT = "TEXT_COLUMN::";

    static constexpr const char* GR_BALANCE = "BALANCE";
    static constexpr const char* GR_PL = "PL";
    static constexpr const char* GR_NOTES = "NOTES";

    static constexpr const char* GR2_ACTUAL = "ACTUAL";
    static constexpr const char* GR2_BUDGET = "BUDGET";
    static constexpr const char* GR2_COLTEXT = "COLTEXT";
    static constexpr const char* GR2_COLVIRTUAL = "COLVIRTUAL";

    ColonnaReport();
    ColonnaReport(int serie, int incremento, bool visibile);
    ColonnaReport(int ncd, bool visibile);

    // The catalogue: a fully set-up column of that id and group; an id it
    // does not list gives a plain column. Never fails.
    static ColonnaReport CreaColonna(
        const QString& id, const QString& gruppo, const LangModule* lingua, bool visibile);
    // Through the module, else the application's translator; context
    // "ColonnaReport".
    static QString GetTranslation(const char* testo, const LangModule* lingua);

    // Element "colonna"; the segment texts and common fields are not stored.
    QDomNode ToXml() const override;
    // Nothing for a null node; reads the child "colonna" or the node itself.
    // A missing child keeps its field.
    void FromXml(QDomNode node) override;

    QString idColonna;
    QString grColonna;
    QString gr2Colonna;
    int idSerie = -1;
    int ncd = -1;
    int ncdIncrPeriodo = -1;
    bool visibile = true;
    bool visualizzaTestoPeriodo = true;
    bool stampaSoloTotale = false;
    QString nomeColonna;
    QString intestazione1;
    QString intestazione2;
    QString intestazione3;
    QString intestazionePeriodo;
    // Run time only.
    QString idSegmento;
    QString descrizioneSegmento;
    QString intestazioneSegmento;
    QString coloreTesto;
    QString coloreSfondo;
    QStringList listaClassi;
};
