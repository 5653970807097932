#pragma once

#include <QString>

class LangModule;

// A period: its first and last day as internal dates (see CDate), either may
// be empty. A plain value; its operations keep no state.
class CPeriod
{
public:
    CPeriod() = default;
    CPeriod(const QString& dataInizio, const QString& dataFine);

    static CPeriod AnnoPrecedente(const QString& start, const QString& end, int years);
    static CPeriod PeriodoPrecedente(const QString& start, const QString& end);
    static CPeriod PeriodoDaStringaAbbreviata(const QString& code);

    QString CreaString_PeriodoEsatto(bool shortForm, const LangModule* language = nullptr) const;

    static QString NomePeriodo(int length, const LangModule* language = nullptr);
    static QString NomePeriodoMesi(int number, const LangModule* language = nullptr);
    static QString NomePeriodoGiorni(int number, const LangModule* language = nullptr);
    static QString NomePeriodoAnni(int number, const LangModule* language = nullptr);

    QString DataInizio;
    QString DataFine;
};
