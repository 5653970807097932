#pragma once

#include "base/document/parametridlgxml.h"

#include <QString>

// The checks that "check accounting" runs. The accounting window keeps the
// record in the system keys, section "CONTROLLACONTA", key "xmldata", as
// its XML text. Three element names begin "checkTansactions": stored files
// have them so.
class Parametri_ControllaConta : public ParametriDlgXML
{
public:
    Parametri_ControllaConta();

    bool checkTansactions;
    bool checkTansactions_DifferenzaRegistrazioni;
    bool checkTansactions_DifferenzaRegistrazioniDaInizio;
    bool checkTansactions_DocConDataDiversa;
    bool checkTransactions_CheckBalance;
    // Also when the user recalculates with the recalculation shortcut.
    bool controlloEstesoConShiftF9;
    bool checkAccounts;
    bool checkAccounts_PianoContabile;
    bool checkAccounts_DiffSaldiAperturaChiusura;
    bool checkAccounts_DifferenzaCambi;
    bool checkProprietaFile;
    // The add-on whose own checks run when checkAddOns is set.
    QString nomeFileCodiceJavascript;
    bool checkAddOns;

protected:
    void declareFields(ParametriDlgFields& c) override;
};
