#pragma once

#include <QDate>
#include <QString>

class LangModule;

// Operations on the internal date text "yyyyMMdd" (the empty text is no date).
// Fixed widths make text order the date order. All members are static and keep
// no state except the test clock, so they may be called from any thread.
class CDate
{
public:
    CDate() = delete;

    static QString DataOggi();
    static int AnnoOggi();
    static int MeseOggi();
    static int GiornoOggi();
    // Makes "today" a fixed date for tests; an invalid date returns to the clock.
    static void SetTodayForTest(const QDate& date);

    static QDate ToQDate(const QString& date);
    static QString FromQDate(const QDate& date);
    static QString CreaData(int year, int month, int day);
    static bool TestaData(QString& date);
    // Reads a typed date in the regional short format, whole
    // (CStringNumero::ReadTypedDate), and, when it is a real date (or the
    // text is empty), stores it in the output and returns true.
    static bool TestaData_ConvIntDateToSNum(const QString& text, QString& date);

    static int GetAnno(const QString& date);
    static int GetMese(const QString& date);
    static int GetGiorno(const QString& date);
    static int GetUltimoGiornoMese(int year, int month);
    static QString GetUltimaDataMese(const QString& date);
    static QString GetPrimaDataProssimoMese(const QString& date);
    static int GiornoSettimana(int year, int month, int day);

    static QString AggiungiGiorni(const QString& date, int days);
    static QString AggiungiMesi(const QString& date, int months);
    static QString AggiungiAnni(const QString& date, int years);
    static QString AggiungiRipetizione(const QString& date, QString code, QString firstDate);
    static int ContaMesi(const QString& first, const QString& last);

    static QString StartPeriod(QString date, QString code);
    static QString EndPeriod(QString date, QString code);
    static QString GetPrimaDataPeriodo(const QString& date, int months);
    static QString GetUltimaDataPeriodo(const QString& date, int months);

    static int GetPeriodoEsatto_Anno(const QString& start, const QString& end);
    static int GetPeriodoEsatto_Sem(const QString& start, const QString& end);
    static int GetPeriodoEsatto_Trim(const QString& start, const QString& end);
    static int GetPeriodoEsatto_Mese(const QString& start, const QString& end);

    static bool IsIsoDate(const QString& text);
    static QString FromIsoDate(QString text);
    static QString ToIsoDate(const QString& date);

    static int GetAnnoConSecolo(int year);
    static QString GetFrequencySymbol(int months);

    // Names in the given language, or in the application's when none is given;
    // a number out of range gives the empty text.
    static QString NomeGiorno(int day, const LangModule* language = nullptr);
    static QString NomeGiornoCorto(int day, const LangModule* language = nullptr);
    static QString NomeMese(int month, const LangModule* language = nullptr);
    static QString NomeMeseCorto(int month, const LangModule* language = nullptr);
    static QString NomeTrimestre(int quarter, const LangModule* language = nullptr);
    static QString NomeTrimestreCorto(int quarter, const LangModule* language = nullptr);
    static QString NomeSemestre(int semester, const LangModule* language = nullptr);
    static QString NomeSemestreCorto(int semester, const LangModule* language = nullptr);
    static QString NomeAnno(const LangModule* language = nullptr);
    static QString NomeSettimana(const LangModule* language = nullptr);
};
