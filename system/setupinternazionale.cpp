#include "system/setupinternazionale.h"

#include <QLocale>

SetupInternazionale::SetupInternazionale()
{
    AggiornaDati();
}

void SetupInternazionale::AggiornaDati()
{
    AggiornaDati(QLocale::system());
}

void SetupInternazionale::AggiornaDati(const QLocale& locale)
{
    shortDateFormat = locale.dateFormat(QLocale::ShortFormat);
    groupSeparator = locale.groupSeparator();
    // Swiss locale data give the typographic apostrophe; amounts are shown and
    // typed with the plain one, which is also the fallback when no set-up
    // exists and the one the regional number self-test expects.
    if (groupSeparator == QChar(0x2019))
        groupSeparator = QLatin1Char('\'');
    decimalPoint = locale.decimalPoint();
    listSeparator = QLatin1Char(';');
    fieldSeparator = QLatin1Char('_');
    defaultDecimals = 2;
}
