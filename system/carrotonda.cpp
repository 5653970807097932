#include "system/carrotonda.h"

int CArrotonda::ToRoundTypeNormale(int roundType)
{
    switch (roundType) {
    case ARROT_HALF_EVEN_COMPATIBILITYV4:
        return ARROT_HALF_EVEN;
    case ARROT_HALF_UP_COMPATIBILITYV4:
        return ARROT_HALF_UP;
    default:
        return roundType;
    }
}
