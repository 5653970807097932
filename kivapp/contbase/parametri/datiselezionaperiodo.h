#pragma once

#include "base/document/parametridlgxml.h"

#include <QString>

class ContBase;
class KDTabDati;
class LangModule;

// The stretch of time that a report, query or dialog works on: an optional
// start and end date, whether a period is chosen at all, and for one piece of
// a longer period cut into equal pieces its length and number. Dates are
// internal eight-digit texts compared as texts; the empty text is an open
// start or end. A plain copyable value.
class DatiSelezionaPeriodo : public ParametriDlgXML
{
public:
    DatiSelezionaPeriodo();

    // "period_begin", "period_end" and "period_all"; frequency, id and sort
    // column never change.
    void ConvertFrom_Map(const QMap<QString, QString>& valori) override;

    // Chosen, sort column and both dates; frequency, id and base fields take
    // no part.
    bool operator==(const DatiSelezionaPeriodo& altro) const;
    bool operator!=(const DatiSelezionaPeriodo& altro) const { return !(*this == altro); }

    // The field, or empty while no period is chosen.
    QString GetDataInizio() const;
    QString GetDataFine() const;
    QString GetPeriodID() const;
    // Both dates set; the chosen flag is not consulted.
    bool IsDatePeriodValid() const;
    // "1M", "3M", "2Y", "7D", "0M".
    QString GetFrequency() const;
    // The name of the frequency; without a module in the program's language.
    QString GetFrequencyEsatta(const LangModule* lingua) const;

    void SetPeriodo(const QString& inizio, const QString& fine);
    // Copies chosen flag and dates; frequency, id and sort column stay.
    void SetValori_Periodo(const DatiSelezionaPeriodo& altro);
    // The whole choice made on a period page: the period, its frequency,
    // id and sort column; the other options stay.
    void CopyChoice(const DatiSelezionaPeriodo& altro);
    void SetPeriodo_IfDatePeriodo();
    // Takes the other's period when this one has none, widened to whole
    // years when asked; false when neither has one or a date is missing.
    bool SetPeriodoComplessivo(const DatiSelezionaPeriodo& altro, bool anniInteri);
    // The n-th piece of the given length from the start: months when the
    // length is positive, else -length days (0 one day). Pieces of months
    // follow the calendar; only the first may begin inside its block.
    void SetDateDaPeriodoNumero(const QString& inizio, int lunghezza, int n);
    // As above inside a period: its end cuts the piece.
    void SetDateDaPeriodoNumero(const DatiSelezionaPeriodo& intero, int lunghezza, int n);

    // The accounting period of a file: its transactions' dates widened to
    // its accounting dates. Chosen, with open dates, without a file.
    static DatiSelezionaPeriodo GetPeriodoConta(ContBase* contabilita, bool inizioApertoSenzaDate);
    // The same from its transactions' earliest and latest dates, as
    // AppExtention::GetDateMinMax gives them with empty dates included,
    // for a caller that read them already.
    static DatiSelezionaPeriodo GetPeriodoConta(ContBase* contabilita, bool inizioApertoSenzaDate,
        QString inizioMovimenti, QString fineMovimenti);
    // Both dates widened to whole calendar years, when both are set.
    DatiSelezionaPeriodo GetAnnoCompleto() const;
    // The span of consecutive pieces from the start covering the period,
    // at most maxNumero of them.
    DatiSelezionaPeriodo GetPeriodoComplessivo(int lunghezza, int maxNumero) const;

    bool DataEntro_Periodo(const QString& data) const;
    bool DataPrima_Periodo(const QString& data) const;
    bool DataOltre_Periodo(const QString& data) const;

    // Empty while no period is chosen.
    QString CreaString_Periodo() const;
    // "2024", "January 2024", "1. Quarter 2024", "2. Semester 2024" (short
    // forms with the short names); empty otherwise.
    QString CreaString_PeriodoEsatto(bool formaBreve, const LangModule* lingua) const;
    // "2010Y01", "2010S02", "2010Q03", "2010M09"; empty when the period is
    // none of these.
    QString AbbrevPeriodo_Get() const;
    static QString AbbrevPeriodo_GetPreviousYear(const QString& abbreviazione);
    static QString AbbrevPeriodo_GetPreviousPeriod(const QString& abbreviazione);

    // The period as the table's attributes 4, 5, 6, 1 and 8 (begin, end,
    // frequency, id, text); nothing for a null table.
    void SetAttributePeriodTabDati(KDTabDati* tabella) const;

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
