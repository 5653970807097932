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
    // The locale's own mark, the typographic apostrophe of the Swiss locales
    // included; the number readers take a typed plain apostrophe for it.
    groupSeparator = locale.groupSeparator();
    decimalPoint = locale.decimalPoint();
    listSeparator = QLatin1Char(';');
    fieldSeparator = QLatin1Char('_');
    defaultDecimals = 2;
}
