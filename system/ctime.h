#pragma once

#include <QString>

// Times of day as the internal text "hhmmsszzz" (nine digits, "240000000"
// for the end of the day, empty for no time) and their ISO 8601 forms.
// Stateless; callable from any thread.
class CTime
{
public:
    // The current local time in the internal form.
    static QString OraAdesso();
    // "hh:mm:ss", with ".zzz" only when the milliseconds are not zero; empty
    // unless the text has exactly nine characters.
    static QString ToIsoTime(const QString& time);
    // Reads "hh:mm", "hh:mm:ss", "hh:mm:ss.zzz" and the compact forms "hhmm",
    // "hhmmss", "hhmmsszzz" and "hhmmss.zzz"; midnight gives the empty text.
    static QString FromIsoTime(const QString& text);
    // True for "hh:mm:ss" or "hh:mm:ss.zzz" with hours up to 24 and minutes up to 60.
    static bool IsIsoTime(const QString& text);
    // Seconds since midnight, rounded to the nearest second.
    static int toSeconds(QString time);
};
