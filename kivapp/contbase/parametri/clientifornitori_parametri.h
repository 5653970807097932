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

    virtual QString GetId() const;
    virtual QString GetName() const;

    // Group or account of the side; empty when the side is not used.
    QString csGruppo;
    bool filtraSingoloConto;
    QString csSingoloConto;
    bool filtraSingoloDocumento;
    QString csSingoloDocumento;
    // Days; 0 or less makes an invoice due on its date.
    int csScadenzaFattureInGiorni;
    int csPrimoTermineRichiamoInGiorni;
    int csSecondoTermineRichiamoInGiorni;
    int csTerzoTermineRichiamoInGiorni;
    bool soloFattureScadute;
    bool stampaEstratto;
    QString csCommandLineOpenDocInvoice;
    QString csTestoRegistrazioniPagamento;
    bool autoCompleteInvoiceDataIsDisabled;
    bool removeGroupbyCustomer;
    // Internal amount text.
    QString csArrotondamentoFatturaDivisaBase;
    JournalTransactionsParam journalParam;

protected:
    // Numbered from 20 up; absent fields read as empty, false or 0. The
    // list options soloFattureScadute and stampaEstratto are not numbered.
    void declareFields(ParametriDlgFields& c) override;
};
