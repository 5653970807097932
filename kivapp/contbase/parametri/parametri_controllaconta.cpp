/*
 * Declares the switches of the accounting check with their defaults and XML names; the constructor
 * puts the defaults in place through the base class.
 */
#include "kivapp/contbase/parametri/parametri_controllaconta.h"

#include "base/document/parametridlgfields.h"

Parametri_ControllaConta::Parametri_ControllaConta()
{
    // None of the bool members has an initialiser, so without this call they would hold
    // indeterminate values.
    InitValues();
}

void Parametri_ControllaConta::declareFields(ParametriDlgFields& c)
{
    // The quoted strings, not the member names, are the stored format. Renaming a member is
    // harmless, while changing its string loses the value in files already saved.
    const auto elemento = c.element("Parametri_ControllaConta");
    c.field(checkProprietaFile, true, "checkProprietaFile");
    c.field(checkAccounts, false, "checkAccounts");
    c.field(
        checkAccounts_DiffSaldiAperturaChiusura, true, "checkAccounts_DiffSaldiAperturaChiusura");
    c.field(checkAccounts_DifferenzaCambi, false, "checkAccounts_DifferenzaCambi");
    c.field(checkAccounts_PianoContabile, true, "checkAccounts_PianoContabile");
    // Off by default, although some of its detail flags below start on.
    c.field(checkTansactions, false, "checkTansactions");
    c.field(
        checkTansactions_DifferenzaRegistrazioni, true, "checkTansactions_DifferenzaRegistrazioni");
    c.field(checkTansactions_DifferenzaRegistrazioniDaInizio, false,
        "checkTansactions_DifferenzaRegistrazioniDaInizio");
    c.field(checkTansactions_DocConDataDiversa, false, "checkTansactions_DocConDataDiversa");
    c.field(checkTransactions_CheckBalance, true, "checkTransactions_CheckBalance");
    c.field(checkAddOns, false, "checkAddOns");
    c.field(nomeFileCodiceJavascript, QString(), "nomeFileCodiceJavascript");
    c.field(controlloEstesoConShiftF9, false, "controlloEstesoConShiftF9");
    ParametriDlgXML::declareFields(c);
}
