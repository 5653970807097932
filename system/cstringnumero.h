#pragma once

#include <QChar>
#include <QString>

class CArrotonda;
class CDecimal;
class LangModule;
class QDate;
class QTime;

// How ImportoSetNumber writes a new amount over a present one. The fixed
// underlying type lets callers pass any int, which the operation handles.
enum tipoScrivi : int {
    tipoScriviSostituisci = 0, // the new amount, unchanged
    tipoScriviAggiungi = 1, // present plus new
    tipoScriviSottrai = 2, // present minus new
    tipoScriviCancella = 3 // the empty text
};

// Conversions of numbers and amounts between the internal text form (ASCII
// digits, a leading '-', '.' as decimal point, no grouping; the empty text is
// zero) and the regional forms the user types and sees, and arithmetic on
// amounts held as texts. Stateless; the regional set-up is only read, so the
// operations may run on any thread.
class CStringNumero
{
public:
    CStringNumero() = delete;

    // True when the text holds only the ASCII digits 0 to 9 (or nothing).
    static bool IsStringNumber(const QString& text);

    static QString ConvFromInt(int value, bool zeroAsText = false);
    static QString ConvFromNum(double value, const CArrotonda& rounding, bool zeroAsText);
    static QString ConvFromNum(const CDecimal& value, const CArrotonda& rounding, bool zeroAsText);
    // The value first goes to the nearest multiple of the step (an internal
    // number text; the empty text leaves it unchanged).
    static QString ConvFromNum(
        const CDecimal& value, const CArrotonda& rounding, const QString& step, bool zeroAsText);
    static QString ConvFromQString(
        const QString& text, const CArrotonda& rounding, bool zeroAsText = false);

    // Whether a character typed in a number is the group mark `group`: the
    // mark itself or, for a mark users do not type (a typographic apostrophe,
    // a narrow or no-break space), one that looks alike (the plain
    // apostrophe, a blank). Null `group` is no mark.
    static bool IsGroupMark(QChar c, QChar group);

    // Digits of other scripts become ASCII digits, the full-width minus '-',
    // and, when decimal is not null, the local decimal marks become decimal.
    static QString LocalNumberToAnsiNumber(const QString& text, QChar decimal);

    static QString ConvIntNumToSNum(const QString& text, QChar decimal);
    static QString ConvIntNumToSNum(const QString& text);
    static QString ConvIntImportoToSNum(const QString& text, QChar decimal, QChar group);
    static QString ConvIntImportoToSNum(const QString& text);
    // Keeps only '-', the ASCII digits and the decimal character before
    // reading, so any grouping disappears.
    static QString ConvIntImportoToSNum(const QString& text, QChar decimal);
    // The longest clean number at the start of the trimmed text.
    static QString ConvSNumPulisciPerNumero(const QString& text);

    static QString ConvSNumToIntImporto(const QString& number);
    static QString ConvSNumToIntNum(const QString& number);
    // Rounded to the decimals that the pattern shows after "#." or "0.".
    static QString ConvSNumToIntImporto(
        const QString& number, const QString& pattern, const CArrotonda& rounding);
    static QString ConvSNumToIntNum(
        const QString& number, const QString& pattern, const CArrotonda& rounding);

    // The leading number of a text, read in the C locale whatever the
    // process locale is; 0 when there is none.
    static int ConvToi(const QString& text);
    static long ConvToli(const QString& text);
    static double ConvTod(const QString& text);
    static CDecimal ConvToDecimal(const QString& number);

    static QString ImportoAddiziona(const QString& a, const QString& b, const CArrotonda& rounding);
    static QString ImportoSottrae(const QString& a, const QString& b, const CArrotonda& rounding);
    static QString ImportoSetNumber(
        const QString& present, const QString& added, const CArrotonda& rounding, tipoScrivi mode);
    static QString ImportoInvertiSegno(const QString& amount);
    static int ImportoGetSign(const QString& amount);
    static QString ImportoSetSegnoNegativo(const QString& amount);
    static QString ImportoSetSegnoPositivo(const QString& amount);
    static QString ImportoTogliDecimaliZero(const QString& number, int minDecimals);

    // Dates and times. Internal dates are "yyyyMMdd", internal times
    // "hhmmsszzz"; the empty text is no date or no time. Date formats use d, m
    // and y; time formats are Qt's. Readers never fail: missing parts come
    // from defaults.

    static QString ConvFromQDate(const QDate& date);
    static QString ConvFromQTime(const QTime& time);

    // Reads a date as a user types it; an empty format is the regional one.
    // Defaults of 0 mean today's year, month or day. The result is not
    // checked against the calendar (see CDate::TestaData).
    static QString ConvIntDateToSNum(const QString& text, QString format = QString());
    static QString ConvIntDateToSNum(
        const QString& text, QString format, int defaultYear, int defaultMonth, int defaultDay);
    static QString ConvIntDateYMDToSNum(const QString& text);
    // A typed date read whole: as ConvIntDateToSNum reads it, when that names
    // the day, month and year written. Any character that is neither digit
    // nor letter separates parts; after a third part only a time of the day
    // or a mark without digits may follow, and is not read. False for a part
    // mixing digits and letters or read as another ("31122023x", "2023-01-31"
    // where the day comes first, "3.1.12.2023", "31.12.2x.023"), and with
    // `everyPart` for a text that leaves a part out; the parts a user leaves
    // out otherwise take the defaults. An empty text reads as no date. The
    // calendar is not checked (CDate::TestaData). Every date a person, a file
    // or a script gives is read here.
    static bool ReadTypedDate(const QString& text, QString& date, const QString& format = QString(),
        bool everyPart = false);
    // A time as a user, a file or a script types it, in the internal form:
    // hours, minutes and seconds, then the fraction of a second as its
    // decimals (".5" is 500 ms, ".05" 50 ms), kept to the millisecond the
    // form holds. Letters are kept, no range is checked. Every typed time is
    // read here.
    static QString ConvIntTimeToSNum(const QString& text);
    // An ISO 8601 date-time in a Qt date-time format (the locale's short
    // format when empty), in the module's locale or the default one.
    static QString ConvIsoDateToIntDate(
        const QString& isoDateTime, const QString& format, const LangModule* language);

    static QString ConvSNumPulisciPerData(const QString& text);
    static QString ConvSNumPulisciPerTime(const QString& text);

    // Display texts; a stored value that is not all digits, or not a real
    // date or time, shows as the empty text.
    static QString ConvSNumToDateForInput(const QString& date, QString format);
    static QString ConvSNumToIntDate(const QString& date, const QString& format = QString());
    static QString ConvSNumToIntDate(
        const QString& date, const QString& format, const LangModule* language);
    static QString ConvSNumToIntDate_YearThousand(const QString& date, QString format);
    static QDate ConvSNumToQDate(const QString& date);
    static QString ConvSNumToIntTime(const QString& time, const QString& format = QString());
    static QString ConvSNumToIntTime(
        const QString& time, const QString& format, const LangModule* language);
    static QTime ConvSNumToQTime(const QString& time);
    static QString ConvSNumToXMLDate(const QString& date);
    static QString ConvSNumToXMLTime(const QString& time);
};
