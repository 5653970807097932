// The row styles and marks of one data table as style rules: one rule per
// distinct style-mark id of its main rows, for the class "rs" followed by
// that id, which report printing puts on every row taken from the table.
// Adds no base rules; its name and margins are the base style's.
#pragma once

#include "kivapp/contbase/report/stylebuilder.h"

class KDTabDati;

class StyleTable : public StyleBuilder
{
public:
    // The table is not owned and must outlive every ApplyStyle.
    explicit StyleTable(KDTabDati* table);

    // Size, bold and italic of the row style, and the mark's colours as the
    // table's document defines them.
    void ApplyStyle(Report::CssStyleSheet& sheet) const override;

private:
    KDTabDati* table;
};
