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

    // "period_begin", "period_end" and "period_all"; frequency, id and sort
    // column never change.
    void ConvertFrom_Map(const QMap<QString, QString>& valori) override;

    bool periodoSpecificato;
    // Internal date texts; empty means an open start or end.
    QString csPeriodo_DataInizio;
    QString csPeriodo_DataFine;
    // InitValues keeps it: it shows again once a period is chosen.
    QString csPeriodID;
    // Months when positive, days when negative (-7 a week), 0 none.
    int intFrequency;
    // The column by which rows are ordered and filtered: the transactions' Date.
    int ncdCampoPerSort;

protected:
    // XML writes the fields as they are, also the dates of a period not
    // chosen; frequency and period number are not numbered.
    void declareFields(ParametriDlgFields& c) override;
};
