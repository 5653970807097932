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

    // The three texts keep their values.
    void InitValues() override;
    // "vat_op" letters A to H, "vat_text", "group_text", "vat_sort" and the
    // period keys.
    void ConvertFrom_Map(const QMap<QString, QString>& valori) override;
    // The record has no numbered form: it neither writes nor reads a field.
    void ConvertFrom_ContCampo(const ContCampo& campi, int base) override;
    void ConvertTo_ContCampo(ContCampo& campi, int base) const override;
    void FromXml(QDomNode node) override;
    QDomNode ToXml() const override;

    bool includiMov = true;
    bool includiCodici = true;
    bool includiConti = false;
    bool includiPerc = true;
    bool gruppiUtente = false;
    bool singoloCodice = false;
    bool singoloGruppo = false;
    bool tieniGruppiVuoti = false;
    DatiSelezionaPeriodo periodo;
    QString csSingoloCodice;
    QString csSingoloGruppo;
    // XML name of a transactions column to sort by; set from options only,
    // never stored.
    QString csColonnaSort;
};
