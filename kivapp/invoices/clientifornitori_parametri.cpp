#include "kivapp/invoices/clientifornitori_parametri.h"

#include "base/tables/contcampo.h"

namespace {
constexpr int ncdGruppo = 20;
constexpr int ncdFiltraSingoloConto = 21;
constexpr int ncdSingoloConto = 22;
constexpr int ncdFiltraSingoloDocumento = 23;
constexpr int ncdSingoloDocumento = 24;
constexpr int ncdScadenzaFatture = 25;
constexpr int ncdPrimoTermine = 26;
constexpr int ncdSecondoTermine = 27;
constexpr int ncdTerzoTermine = 28;
constexpr int ncdCommandLineOpenDoc = 29;
constexpr int ncdIncludiAnnoPrecedente = 30;
constexpr int ncdMaxNrAnniPrecedenti = 31;
constexpr int ncdAutoCompleteDisabled = 32;
constexpr int ncdTestoPagamento = 33;
constexpr int ncdRemoveGroupby = 34;
constexpr int ncdArrotondamentoFattura = 35;
constexpr int giorniDefault = 30;
} // namespace

ClientiFornitori_Parametri::ClientiFornitori_Parametri()
{
    InitValues();
}

void ClientiFornitori_Parametri::InitValues()
{
    ParametriDlgXML::InitValues();
    csGruppo.clear();
    filtraSingoloConto = false;
    csSingoloConto.clear();
    filtraSingoloDocumento = false;
    csSingoloDocumento.clear();
    csScadenzaFattureInGiorni = giorniDefault;
    csPrimoTermineRichiamoInGiorni = giorniDefault;
    csSecondoTermineRichiamoInGiorni = giorniDefault;
    csTerzoTermineRichiamoInGiorni = giorniDefault;
    soloFattureScadute = false;
    stampaEstratto = false;
    csCommandLineOpenDocInvoice = QStringLiteral("<DocInvoice>.pdf");
    csTestoRegistrazioniPagamento.clear();
    autoCompleteInvoiceDataIsDisabled = false;
    removeGroupbyCustomer = false;
    csArrotondamentoFatturaDivisaBase.clear();
    journalParam.InitValues();
    journalParam.includiAnnoPrecedente = true;
    journalParam.maxNrAnniPrecedenti = 2;
}

void ClientiFornitori_Parametri::ConvertFrom_ContCampo(const ContCampo& campi, int base)
{
    ParametriDlgXML::ConvertFrom_ContCampo(campi, base);
    csGruppo = campi.CampoDatiGetString(base + ncdGruppo);
    filtraSingoloConto = campi.CampoDatiGetInt(base + ncdFiltraSingoloConto) != 0;
    csSingoloConto = campi.CampoDatiGetString(base + ncdSingoloConto);
    filtraSingoloDocumento = campi.CampoDatiGetInt(base + ncdFiltraSingoloDocumento) != 0;
    csSingoloDocumento = campi.CampoDatiGetString(base + ncdSingoloDocumento);
    csScadenzaFattureInGiorni = campi.CampoDatiGetInt(base + ncdScadenzaFatture);
    csPrimoTermineRichiamoInGiorni = campi.CampoDatiGetInt(base + ncdPrimoTermine);
    csSecondoTermineRichiamoInGiorni = campi.CampoDatiGetInt(base + ncdSecondoTermine);
    csTerzoTermineRichiamoInGiorni = campi.CampoDatiGetInt(base + ncdTerzoTermine);
    csCommandLineOpenDocInvoice = campi.CampoDatiGetString(base + ncdCommandLineOpenDoc);
    journalParam.includiAnnoPrecedente
        = campi.CampoDatiGetInt(base + ncdIncludiAnnoPrecedente) != 0;
    journalParam.maxNrAnniPrecedenti = campi.CampoDatiGetInt(base + ncdMaxNrAnniPrecedenti);
    autoCompleteInvoiceDataIsDisabled = campi.CampoDatiGetInt(base + ncdAutoCompleteDisabled) != 0;
    csTestoRegistrazioniPagamento = campi.CampoDatiGetString(base + ncdTestoPagamento);
    removeGroupbyCustomer = campi.CampoDatiGetInt(base + ncdRemoveGroupby) != 0;
    csArrotondamentoFatturaDivisaBase = campi.CampoDatiGetString(base + ncdArrotondamentoFattura);
}

void ClientiFornitori_Parametri::ConvertTo_ContCampo(ContCampo& campi, int base) const
{
    ParametriDlgXML::ConvertTo_ContCampo(campi, base);
    campi.CampoDatiSet(base + ncdGruppo, csGruppo);
    campi.CampoDatiSetBool(base + ncdFiltraSingoloConto, filtraSingoloConto);
    campi.CampoDatiSet(base + ncdSingoloConto, csSingoloConto);
    campi.CampoDatiSetBool(base + ncdFiltraSingoloDocumento, filtraSingoloDocumento);
    campi.CampoDatiSet(base + ncdSingoloDocumento, csSingoloDocumento);
    campi.CampoDatiSetInt(base + ncdScadenzaFatture, csScadenzaFattureInGiorni);
    campi.CampoDatiSetInt(base + ncdPrimoTermine, csPrimoTermineRichiamoInGiorni);
    campi.CampoDatiSetInt(base + ncdSecondoTermine, csSecondoTermineRichiamoInGiorni);
    campi.CampoDatiSetInt(base + ncdTerzoTermine, csTerzoTermineRichiamoInGiorni);
    campi.CampoDatiSet(base + ncdCommandLineOpenDoc, csCommandLineOpenDocInvoice);
    campi.CampoDatiSetBool(base + ncdIncludiAnnoPrecedente, journalParam.includiAnnoPrecedente);
    campi.CampoDatiSetInt(base + ncdMaxNrAnniPrecedenti, journalParam.maxNrAnniPrecedenti);
    campi.CampoDatiSetBool(base + ncdAutoCompleteDisabled, autoCompleteInvoiceDataIsDisabled);
    campi.CampoDatiSet(base + ncdTestoPagamento, csTestoRegistrazioniPagamento);
    campi.CampoDatiSetBool(base + ncdRemoveGroupby, removeGroupbyCustomer);
    campi.CampoDatiSet(base + ncdArrotondamentoFattura, csArrotondamentoFatturaDivisaBase);
}

QString ClientiFornitori_Parametri::GetId() const
{
    return QStringLiteral("PARAMCUSTOMERSSUPPLIERS");
}

QString ClientiFornitori_Parametri::GetName() const
{
    return QStringLiteral("Parametri clienti e fornitori");
}
