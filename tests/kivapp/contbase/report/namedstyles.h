// The six named styles under the numbers that report options keep them.
#pragma once

#include "kivapp/contbase/report/styleclassic1.h"
#include "kivapp/contbase/report/stylecolor1.h"
#include "kivapp/contbase/report/stylecolor2.h"
#include "kivapp/contbase/report/stylecolor3.h"
#include "kivapp/contbase/report/stylecolor4.h"
#include "kivapp/contbase/report/styledefault.h"

#include <memory>

// Valid numbers run from 0 to 5. Keep this equal to the cases of makeNamedStyle, since loops up to
// it use the result without a null check.
constexpr int NamedStyleCount = 6;

// The caller owns the new builder; an unknown number gives null. Numbers don't follow the class
// names: 3 is StyleClassic1, 4 is StyleColor3.
inline std::unique_ptr<IStyleBuilder> makeNamedStyle(int id)
{
    switch (id) {
    case 0:
        return std::make_unique<StyleDefault>();
    case 1:
        return std::make_unique<StyleColor1>();
    case 2:
        return std::make_unique<StyleColor2>();
    case 3:
        return std::make_unique<StyleClassic1>();
    case 4:
        return std::make_unique<StyleColor3>();
    case 5:
        return std::make_unique<StyleColor4>();
    default:
        return nullptr;
    }
}
