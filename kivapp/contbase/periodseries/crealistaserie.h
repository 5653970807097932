#pragma once

#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/contbase/parametri/crealistaserie_parametri.h"

#include <QString>

class CalcolaSeriePeriodi;
struct JTransactionsSingleYearInfo;

// Turns breakdown parameters (one period, consecutive sub-periods, or
// segments) into value series of an engine, for every file of its journal,
// transactions first and then budget. Only adds series; the engine's Esegui
// computes them. Whatever the stored length and count of the sub-periods,
// every sub-period starts at least one day after the previous one and none
// leaves the overall period, so a run always ends.
class CreaListaSerie
{
public:
    explicit CreaListaSerie(CalcolaSeriePeriodi& motore);

    // Nothing without a journal.
    void CreaLista(const CreaListaSerie_Parametri& parametri);
    bool CreaLista(JTransactionsSingleYearInfo* file);
    void CreaLista_PeriodoSingolo(const QString& siglaFile, JournalTransactions::OriginType origin);
    void CreaLista_Periodi(
        JTransactionsSingleYearInfo* file, JournalTransactions::OriginType origin);
    void CreaLista_Segmenti(const QString& siglaFile, JournalTransactions::OriginType origin);

    const CreaListaSerie_Parametri& GetParametri() const { return parametri; }

private:
    CreaListaSerie_Parametri parametri;
    CalcolaSeriePeriodi& motore;
};
