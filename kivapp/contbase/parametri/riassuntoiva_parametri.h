#pragma once

#include "base/document/parametridlgxml.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"

#include <QString>

// The options of the VAT report: which sections it shows, the grouping of
// the VAT codes, a partial report for one code or group, and its period.
class RiassuntoIva_Parametri : public ParametriDlgXML
{
public:
    RiassuntoIva_Parametri();

    // "vat_op" letters A to H, "vat_text", "group_text", "vat_sort" and the
    // period keys.
    void ConvertFrom_Map(const QMap<QString, QString>& valori) override;
    // The record has no numbered form: it neither writes nor reads a field.
    void ConvertFrom_ContCampo(const ContCampo& campi, int base) override;
    void ConvertTo_ContCampo(ContCampo& campi, int base) const override;

    bool includiMov;
    bool includiCodici;
    bool includiConti;
    bool includiPerc;
    bool gruppiUtente;
    bool singoloCodice;
    bool singoloGruppo;
    bool tieniGruppiVuoti;
    DatiSelezionaPeriodo periodo;
    // InitValues keeps the three texts.
    QString csSingoloCodice;
    QString csSingoloGruppo;
    // XML name of a transactions column to sort by; set from options only,
    // never stored.
    QString csColonnaSort;

protected:
    void declareFields(ParametriDlgFields& c) override;
};
