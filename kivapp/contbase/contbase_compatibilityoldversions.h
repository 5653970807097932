#pragma once

#include <QString>

class ContBase;
class KDTabDati;
class TipoColonna;

// What brings accounting files of older versions up to date after they are
// read: the conversions of the version 5 to 8 generations, each gated by the
// program versions the file records (last saved and highest saved), so a
// file passes through every conversion that applies and an up-to-date file
// through none; the check of indirect exchange rates of old multi-currency
// files; and the period columns of the Accounts and Categories tables (1030
// to 1034), which reports fill for one period, with the old period view 15.
// Columns in their current form are copied from a new template document of
// the same kind. Rows are changed without undo or notification: nobody sees
// the document yet, or callers run these inside their own recalculation.
// GUI thread only.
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

    static void ConversioneVersione5(ContBase* contabilita);
    static void ConversioneVersione6(ContBase* contabilita);
    static void ConversioneVersione7(ContBase* contabilita);
    // Evaluates the gate of its generation; nothing to convert yet.
    static void ConversioneVersione8(ContBase* contabilita);
    // Multi-currency files of before 7.0.0 with indirect rates whose
    // multiplier is not 1 and that are in use: messages on the rates, the
    // document read-only and a full recalculation pending. Always true.
    static bool ConversioneVersione7_CambiMultimoneta(ContBase* contabilita);
    // The credit-card columns go when no row uses them.
    static void ConversioneVersione7_TabMovEliminaColonneCartaCredito(ContBase* contabilita);
    static void ConversioneVersione7_TabMovCreaColonneCartaCredito(ContBase* contabilita);
    // The engine of a new empty document made with the creation options of
    // this one, or null; the caller releases its document.
    static ContBase* CreaContBaseNuova(ContBase* contabilita);
    // Inserts the column into the field list and every view right after
    // `dopo`, at the end of a list without it; nothing for a null table or
    // when the table has the column already.
    static void ColonnaInsertAfterNcd(KDTabDati* tabella, const TipoColonna& colonna, int dopo);

private:
    // The options of the version-6 balance report with groups into a
    // favourite of the enhanced balance sheet with groups.
    static void convertGroupsReportFavourites(ContBase* contabilita);
};
