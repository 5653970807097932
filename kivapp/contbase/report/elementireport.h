// The display kinds of a report section; 0 stands for none set.
#pragma once

class ElementiReport
{
public:
    ElementiReport() = delete;

    // Any int may come from a stored record, so the type holds every int.
    enum Visualizzazione : int {
        VIS_BALANCE = 2,
        VIS_INCOME = 3,
        VIS_NOTES = 4,
        VIS_HEADER = 5,
        VIS_FIRSTPAGE = 6,
    };
};
