/*
 * Gives out fixed class names as references to local statics, each built on its first call and
 * kept until the program ends, so callers may hold the reference.
 */
#include "report/css/cssdefaultstyles.h"

#include <QString>

namespace Report {

const QString& CssDefaultStyles::CLASS_AMOUNT()
{
    static const QString name = QStringLiteral("amount");
    return name;
}

// The class word is just "zero"; a style rule has to select that word.
const QString& CssDefaultStyles::CLASS_AMOUNT_ZERO()
{
    static const QString name = QStringLiteral("zero");
    return name;
}

const QString& CssDefaultStyles::CLASS_PERCENTAGE()
{
    static const QString name = QStringLiteral("percentage");
    return name;
}

const QString& CssDefaultStyles::CLASS_WATERMARK()
{
    static const QString name = QStringLiteral("watermark");
    return name;
}

const QString& CssDefaultStyles::CLASS_PAGE_BREAK_BEFORE()
{
    static const QString name = QStringLiteral("pagebreakbefore");
    return name;
}

const QString& CssDefaultStyles::CLASS_EMPTY()
{
    static const QString name = QStringLiteral("empty");
    return name;
}

} // namespace Report
