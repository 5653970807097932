#pragma once

#include <QString>

// Durations as the text "h:mm" or "h:mm:ss" (hours unpadded, seconds only
// when not zero, "-" in front when negative) and as a number of seconds.
// Stateless; callable from any thread.
class CTimeCounter
{
public:
    static QString fromSeconds(int seconds);
    // Also reads a fraction ".zzz" after the seconds, rounded to the nearest
    // second; a part that is no number counts as 0, and a duration too long
    // for an int gives 0.
    static int toSeconds(QString text);
};
