/*
 * Edits the text in place and accepts it whatever it holds.
 */
#include "ui/widgets/kivnumericvalidator.h"

#include <QLocale>

QValidator::State KivNumericValidator::validate(QString& input, int&) const
{
    input.replace(QLatin1Char('.'), QLocale::system().decimalPoint());
    return Acceptable;
}
