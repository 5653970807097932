/*
 * Tells a found application from an empty result, ignoring the icon.
 */
#include "platform/appvisualisation.h"

bool appVisualisation::isValid() const
{
    return !name.isEmpty() || !identifier.isEmpty() || !location.isEmpty();
}
