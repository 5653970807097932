// Orders style rules by ascending weight; a null rule comes first. Equal
// weights compare false both ways, so a stable sort keeps the order of
// addition.
#pragma once

namespace Report {

class ICssStyle;

class ICssStyleCmp
{
public:
    bool operator()(const ICssStyle* a, const ICssStyle* b) const;
};

} // namespace Report
