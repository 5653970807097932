#pragma once

#include <QChar>
#include <QString>

class QLocale;

// The regional set-up that the conversions between internal value texts and
// the user's forms read: separators, short date format, default decimals.
// Filled and refreshed in the main thread only; other threads only read it.
class SetupInternazionale
{
public:
    // Filled from the system locale.
    SetupInternazionale();

    // Refills from the current system locale.
    void AggiornaDati();
    // Refills from the given locale; neither the default nor the system
    // locale changes.
    void AggiornaDati(const QLocale& locale);

    QChar listSeparator;
    QString shortDateFormat;
    QChar groupSeparator;
    QChar decimalPoint;
    QChar fieldSeparator;
    int defaultDecimals = 2;
};
