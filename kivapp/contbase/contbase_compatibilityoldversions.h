#pragma once

#include <QString>

class ContBase;
class KDTabDati;

// What brings accounting files of older versions up to date. Here the
// period columns of the Accounts and Categories tables (1030 to 1034),
// which reports fill for one period, and the old period view 15. Rows are
// changed without undo or notification: callers run these inside their own
// recalculation or conversion.
class ContBase_CompatibilityOldVersions
{
public:
    ContBase_CompatibilityOldVersions() = delete;

    // Empties the period columns of both tables, their period attributes and
    // their period headers.
    static void TabContiVistaPeriodo_VuotaColonne(ContBase* contabilita);
    // The second header and the attributes 101, 103, 104 and 105 of the
    // period columns in the field list and every view.
    static void TabContiVistaPeriodo_SetIntestazioneColSegmento(
        KDTabDati* tabella, const QString& testo);
    static void ConversioneVersione7_TabContiEliminaVistaPeriodo(ContBase* contabilita);
};
