#pragma once

#include "base/document/kivaction.h"
#include "base/tables/colonnalist.h"
#include "base/tables/tipocolonna.h"

#include <QList>
#include <QString>

class KDTabDati;
class KivDataUnit;
class KivScript;
class PayrollCallingScript;
class TipoRiga;

// The logic of a payroll document. The formula table (100) holds one row per
// pay element with the scripts and operators of its amounts; the
// transactions table (111) asks for runs ("Create" rows for a group id and a
// progressive id) and changes the formula rows inside them. The
// current-calculation table (101) holds the last run, the
// complete-calculation table (112) every run of the last transactions
// recalculation. The user asks for a recalculation; edits recalculate
// nothing. GUI thread only.
class Payroll : public KivAction
{
    Q_OBJECT

public:
    static constexpr int idFormula = 100;
    static constexpr int idCalcCorrente = 101;
    static constexpr int idMov = 111;
    static constexpr int idCalcCompleto = 112;

    // Field numbers of the payroll columns.
    enum Campo {
        ncdSection = 4,
        ncdDescription = 102,
        ncdDate = 1000,
        ncdDateBegin = 1001,
        ncdDateEnd = 1002,
        ncdProgressiveId = 1010,
        ncdGroupId = 1011,
        ncdIdBase = 1012,
        ncdXmlName = 1013,
        ncdColumnName = 1015,
        ncdVariableTypeVariables = 1030,
        ncdVariableType = 1031,
        ncdVariableValue = 1032,
        ncdVariableValidValues = 1033,
        ncdVariableCleanScript = 1034,
        ncdVariableVerifyScript = 1035,
        ncdCommand = 1036,
        ncdPermanent = 1037,
        ncdLineType = 1100,
        ncdBaseAmount = 1115,
        ncdBaseScript = 1116,
        ncdQuantityOperator = 1120,
        ncdQuantityNumber = 1121,
        ncdQuantityScript = 1122,
        ncdFactorOperator = 1130,
        ncdFactorNumber = 1131,
        ncdFactorScript = 1132,
        ncdTotalAmount = 1140,
        ncdPreviousAmount = 1150,
        ncdPreviousDifference = 1152,
        ncdTagFix = 1160,
        ncdTagVariable = 1161,
        ncdCalcPassages = 1170,
        ncdCalcInclude = 1171,
    };
    static constexpr int maxPassaggi = 10;

    Payroll(KivCartella* cartella, const OpzioniCreaCartella& opzioni);
    ~Payroll() override;

    bool CreateAllDataUnits(const OpzioniCreaCartella& opzioni) override;
    // A payroll never refuses a change and recalculates only on request.
    bool ChangeNotifyCampoAfter(const TabDatiPosition& posizione) override;
    bool ChangeNotifyCampoBefore(const TabDatiPosition& posizione) override;
    void RecuperaInfo(InfoMessages& info, const TabDatiPosition& posizione) override;
    // False unless the file holds all four tables.
    bool VerifyLettoTuttoDaFile() override;

    // New tables of the document, not yet added to it.
    KivDataUnit* CreateUnitFormula();
    KivDataUnit* CreateUnitMov();
    KDTabDati* CreateUnitCalcCorrente();
    KDTabDati* CreateUnitCalcCompleto();

    // The column sets; the calculation tables take the formula set.
    TipoColonna CreateCampoComune(int ncd) const;
    ColonnaList CreateCampiFormula() const;
    ColonnaList CreateCampiMov() const;
    ColonnaList CreateCampiVariable() const;
    ColonnaList CreateCampiCalc() const { return CreateCampiFormula(); }

    KDTabDati* GetTabFormula() const { return tabFormula; }
    KDTabDati* GetTabMov() const { return tabMov; }
    KDTabDati* GetTabCalcCorrente() const { return tabCalcCorrente; }
    KDTabDati* GetTabCalcCompleto() const { return tabCalcCompleto; }
    // The table the expressions' own run is in: the one being recalculated,
    // else the current-calculation table.
    KDTabDati* GetTabellaInCalcolo() const
    {
        return tabellaInCalcolo ? tabellaInCalcolo : tabCalcCorrente;
    }
    // The formula table in place.
    void RicalcolaFormule();
    // Every run the transactions ask for, into the two calculation tables.
    void RicalcolaMovimenti();

    // One table in passes; a row whose script fails is left without its
    // value, silently.
    void RicalcolaTabella(KDTabDati* tabella);
    void Ricalcola_EseguiCommands(
        KDTabDati* movimenti, KDTabDati* calcolo, QString groupId, double progressiveId);
    // True when the calculation row must be stored back.
    bool Ricalcola_EseguiCommandsRiga(TipoRiga& rigaMov, KDTabDati* calcolo, TipoRiga& rigaCalcolo);
    // False ends the table recalculation (a self-reference).
    bool RicalcolaTabella_EvaluateScriptToNumber(
        KivScript& engine, TipoRiga& riga, int ncdScript, int ncdValore);
    void RicalcolaSemplice_FaiTotaliRiga(TipoRiga& riga);
    // False for an operator outside the five.
    bool RicalcolaSemplice_CalcolaFattore(
        QString valore1, QString operatore, QString valore2, QString& risultato);

    // The run key of a progressive id text: the id times 10000, truncated;
    // 0 for an empty, non-numeric, non-positive or too large id.
    static qint64 RunKey(const QString& progressiveId);
    // The progressive id of a run key as plain decimal text ("1.5", "3").
    static QString RunKeyText(qint64 key);

private:
    ColonnaList creaVista(const ColonnaList& base, int nr, int testo, const QList<int>& mostra,
        const QList<int>& nascondi) const;
    KDTabDati* creaTabella(int id, int testo, const ColonnaList& colonne, bool conViste);

    KDTabDati* tabFormula = nullptr;
    KDTabDati* tabMov = nullptr;
    KDTabDati* tabCalcCorrente = nullptr;
    KDTabDati* tabCalcCompleto = nullptr;

    // The state of the table recalculation in progress.
    PayrollCallingScript* callingScript = nullptr;
    KDTabDati* tabellaInCalcolo = nullptr;
};
