/*
 * Declares the stored settings of customers and suppliers with their defaults and numbers, and
 * gives the record its id and name. Fields go to the collector that declareFields receives, after
 * those of the base class, and the embedded journal settings are passed on as a record of their
 * own.
 */
#include "kivapp/invoices/clientifornitori_parametri.h"

#include "base/document/parametridlgfields.h"

ClientiFornitori_Parametri::ClientiFornitori_Parametri()
{
    // A virtual call made during construction ends at this class, so an InitValues overridden
    // further down does not run here.
    InitValues();
}

void ClientiFornitori_Parametri::declareFields(ParametriDlgFields& c)
{
    const int giorni = 30;
    ParametriDlgXML::declareFields(c);
    // The numbers run from 20 to 35 without a repeat, the two journal fields taking 30 and 31
    // among them; a new numbered field needs a free one.
    c.field(csGruppo, QString(), nullptr, 20);
    c.field(filtraSingoloConto, false, nullptr, 21);
    c.field(csSingoloConto, QString(), nullptr, 22);
    c.field(filtraSingoloDocumento, false, nullptr, 23);
    c.field(csSingoloDocumento, QString(), nullptr, 24);
    c.field(csScadenzaFattureInGiorni, giorni, nullptr, 25);
    c.field(csPrimoTermineRichiamoInGiorni, giorni, nullptr, 26);
    c.field(csSecondoTermineRichiamoInGiorni, giorni, nullptr, 27);
    c.field(csTerzoTermineRichiamoInGiorni, giorni, nullptr, 28);
    c.field(csCommandLineOpenDocInvoice, QStringLiteral("<DocInvoice>.pdf"), nullptr, 29);
    // The journal's own defaults give way to the two numbered here.
    c.record(journalParam);
    c.field(journalParam.includiAnnoPrecedente, true, nullptr, 30);
    c.field(journalParam.maxNrAnniPrecedenti, 2, nullptr, 31);
    c.field(autoCompleteInvoiceDataIsDisabled, false, nullptr, 32);
    c.field(csTestoRegistrazioniPagamento, QString(), nullptr, 33);
    c.field(removeGroupbyCustomer, false, nullptr, 34);
    c.field(csArrotondamentoFatturaDivisaBase, QString(), nullptr, 35);
    c.field(soloFattureScadute, false);
    c.field(stampaEstratto, false);
}

QString ClientiFornitori_Parametri::GetId() const
{
    return QStringLiteral("PARAMCUSTOMERSSUPPLIERS");
}

QString ClientiFornitori_Parametri::GetName() const
{
    return QStringLiteral("Parametri clienti e fornitori");
}
