#pragma once

#include "base/document/parametridlgxml.h"
#include "kivapp/contbase/parametri/journaltransactionsparam.h"

#include <QString>

// Settings of the customer or supplier functions of an accounting file: which
// accounts are the customers (suppliers), payment and reminder terms, how
// open-item lists are made. The side is told by GetId alone.
class ClientiFornitori_Parametri : public ParametriDlgXML
{
public:
    ClientiFornitori_Parametri();

    void InitValues() override;
    // Absent fields read as empty, false or 0. The list options
    // soloFattureScadute and stampaEstratto are not numbered and stay.
    void ConvertFrom_ContCampo(const ContCampo& campi, int base) override;
    void ConvertTo_ContCampo(ContCampo& campi, int base) const override;

    virtual QString GetId() const;
    virtual QString GetName() const;

    // Group or account of the side; empty when the side is not used.
    QString csGruppo;
    bool filtraSingoloConto = false;
    QString csSingoloConto;
    bool filtraSingoloDocumento = false;
    QString csSingoloDocumento;
    // Days; 0 or less makes an invoice due on its date.
    int csScadenzaFattureInGiorni = 30;
    int csPrimoTermineRichiamoInGiorni = 30;
    int csSecondoTermineRichiamoInGiorni = 30;
    int csTerzoTermineRichiamoInGiorni = 30;
    bool soloFattureScadute = false;
    bool stampaEstratto = false;
    QString csCommandLineOpenDocInvoice;
    QString csTestoRegistrazioniPagamento;
    bool autoCompleteInvoiceDataIsDisabled = false;
    bool removeGroupbyCustomer = false;
    // Internal amount text.
    QString csArrotondamentoFatturaDivisaBase;
    JournalTransactionsParam journalParam;
};
