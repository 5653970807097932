// The sides of a box, in the order the style attributes and borders use.
#pragma once

namespace Report {

enum class CssSide : int { Left = 0, Top = 1, Right = 2, Bottom = 3 };

} // namespace Report
