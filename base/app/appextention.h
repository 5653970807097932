#pragma once

class ColonnaList;
class DatiBaseCartella;

// Services that table operations share across document types.
class AppExtention
{
public:
    AppExtention() = delete;

    // Appends the base columns every table has: Index, SysCod and Section,
    // with their standard definitions. The int is not used.
    static void CreateCampiBase(ColonnaList& vista, const DatiBaseCartella& datiBase, int);
};
