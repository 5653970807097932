#pragma once

#include "base/document/parametridlgxml.h"

#include <QString>

// The stretch of time that a report, query or dialog works on: an optional
// start and end date, whether a period is chosen at all, and for one piece of
// a longer period cut into equal pieces its length and number.
class DatiSelezionaPeriodo : public ParametriDlgXML
{
public:
    DatiSelezionaPeriodo();

    // The period number stays: it shows again once a period is chosen.
    void InitValues() override;
    // "period_begin", "period_end" and "period_all"; frequency, id and sort
    // column never change.
    void ConvertFrom_Map(const QMap<QString, QString>& valori) override;
    // Frequency and period number are not part of the numbered form.
    void ConvertFrom_ContCampo(const ContCampo& campi, int base) override;
    void ConvertTo_ContCampo(ContCampo& campi, int base) const override;
    // The fields as they are, also the dates of a period not chosen.
    void FromXml(QDomNode node) override;
    QDomNode ToXml() const override;

    bool periodoSpecificato = false;
    // Internal date texts; empty means an open start or end.
    QString csPeriodo_DataInizio;
    QString csPeriodo_DataFine;
    QString csPeriodID;
    // Months when positive, days when negative (-7 a week), 0 none.
    int intFrequency = 0;
    // The column by which rows are ordered and filtered: the transactions' Date.
    int ncdCampoPerSort = 1010;
};
