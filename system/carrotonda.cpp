/*
 * Maps the two-step round types to their single-step counterparts and gives round types a
 * translated name.
 */
#include "system/carrotonda.h"

#include "system/langmodule.h"

#include <QCoreApplication>

int CArrotonda::ToRoundTypeNormale(int roundType)
{
    // Types that are already single-step, and unknown values, pass through unchanged.
    switch (roundType) {
    case ARROT_HALF_EVEN_COMPATIBILITYV4:
        return ARROT_HALF_EVEN;
    case ARROT_HALF_UP_COMPATIBILITYV4:
        return ARROT_HALF_UP;
    default:
        return roundType;
    }
}

QString CArrotonda::GetDescription(int roundType, const LangModule* module)
{
    static const char* const descriptions[] = {
        QT_TRANSLATE_NOOP("CArrotonda", "Banking (compatible Version 4)"),
        QT_TRANSLATE_NOOP("CArrotonda", "Commercial/Arithmetic (compatible Version 4)"),
        QT_TRANSLATE_NOOP("CArrotonda", "Banking (Half at even)"),
        QT_TRANSLATE_NOOP("CArrotonda", "Commercial/Arithmetic (Half up)"),
    };
    // The type is used as an index into the table, whose order must follow the enum values 0 to 3;
    // this test keeps other values out.
    if (roundType < ARROT_HALF_EVEN_COMPATIBILITYV4 || roundType > ARROT_HALF_UP)
        return QString();
    if (module)
        return module->translate("CArrotonda", descriptions[roundType], nullptr);
    return QCoreApplication::translate("CArrotonda", descriptions[roundType]);
}
