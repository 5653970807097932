/*
 * Ties the customer and supplier settings to their defaults, XML names and field numbers in a
 * single declaration, so a new setting needs one line there and a member in the class. The
 * constructor fills the members through InitValues, and derived classes differ by the id and name
 * they return.
 */
#include "kivapp/contbase/parametri/clientifornitori_parametri.h"

#include "base/document/parametridlgfields.h"

ClientiFornitori_Parametri::ClientiFornitori_Parametri()
{
    // During construction virtual calls stop at this class, so an override of declareFields
    // further down is not reached from here.
    InitValues();
}

void ClientiFornitori_Parametri::declareFields(ParametriDlgFields& c)
{
    const int giorni = 30;
    // The named object lives until the function returns, so the base class's fields at the end are
    // still declared under it.
    const auto elemento = c.element("ClientiFornitoriParam");
    c.field(csGruppo, QString(), "csGruppo", 20);
    c.field(filtraSingoloConto, false, "filtraSingoloConto", 21);
    c.field(csSingoloConto, QString(), "csSingoloConto", 22);
    c.field(filtraSingoloDocumento, false, "filtraSingoloDocumento", 23);
    c.field(csSingoloDocumento, QString(), "csSingoloDocumento", 24);
    c.field(csScadenzaFattureInGiorni, giorni, "csScadenzaFattureInGiorni", 25);
    c.field(csPrimoTermineRichiamoInGiorni, giorni, "csPrimoTermineRichiamoInGiorni", 26);
    c.field(csSecondoTermineRichiamoInGiorni, giorni, "csSecondoTermineRichiamoInGiorni", 27);
    c.field(csTerzoTermineRichiamoInGiorni, giorni, "csTerzoTermineRichiamoInGiorni", 28);
    c.field(soloFattureScadute, false, "soloFattureScadute");
    c.field(stampaEstratto, false, "stampaEstratto");
    c.field(csCommandLineOpenDocInvoice, QStringLiteral("<DocInvoice>.pdf"),
        "csCommandLineOpenDocInvoice", 29);
    c.field(autoCompleteInvoiceDataIsDisabled, false, "autoCompleteInvoiceDataIsDisabled", 32);
    c.field(csTestoRegistrazioniPagamento, QString(), "csTestoRegistrazioniPagamento", 33);
    // Numbers are given explicitly and do not follow the order of the lines: 35 stands before 34
    // here.
    c.field(csArrotondamentoFatturaDivisaBase, QString(), "csArrotondamentoFatturaDivisaBase", 35);
    c.field(removeGroupbyCustomer, false, "removeGroupbyCustomer", 34);
    // The journal's own defaults give way to the two numbered here; in XML
    // they stay inside the journal's element.
    c.record(journalParam, "journalParam");
    // No XML name is passed, because the record above already writes these two members; the line
    // adds a default and a number.
    c.field(journalParam.includiAnnoPrecedente, true, nullptr, 30);
    c.field(journalParam.maxNrAnniPrecedenti, 2, nullptr, 31);
    ParametriDlgXML::declareFields(c);
}

QString ClientiFornitori_Parametri::GetId() const
{
    return QStringLiteral("PARAMCUSTOMERSSUPPLIERS");
}

QString ClientiFornitori_Parametri::GetName() const
{
    return QStringLiteral("Parametri clienti e fornitori");
}
