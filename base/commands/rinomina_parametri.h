#pragma once

#include "base/tables/tipocampoconparti.h"
#include "system/textdef.h"

#include <QList>
#include <QString>

#include <memory>

class ContenitoreUndo;
class KDTabDati;
class KivCartella;

// The state of one rename of a key value throughout a document: the cell
// whose value is renamed, the old and the new value, the pair each pass
// compares and writes, the first error met and the undo command that
// collects every change. A rename first runs its passes with `soloVerifica`
// set, which changes nothing and only looks for protected rows that would
// change, and then runs them for real: it is done whole or not at all.
// Destroying the record hands a command that holds operations to the
// document's undo history. Main thread; lives for one rename.
class Rinomina_Parametri
{
public:
    Rinomina_Parametri(KivCartella* cartella, int nrTabella, int nrRiga, int ncd);
    ~Rinomina_Parametri();
    Rinomina_Parametri(const Rinomina_Parametri&) = delete;
    Rinomina_Parametri& operator=(const Rinomina_Parametri&) = delete;

    bool IsValoriValidi() const;
    // Reads the cell text again; true when the table exists and it is not empty.
    bool Rinomina_IsAvailable();
    // True while no error is recorded; otherwise reports the error with its
    // table and row, drops every collected operation and answers false.
    bool ContinuaElaborazione();
    // Replaces the value to find by the value to write in the listed
    // columns of every row list of the table (the main rows first). A
    // protected row whose cell would change records an error and leaves the
    // table as it was. True when the table changed (or, when only
    // verifying, would change).
    bool Rinomina_CambiaValoreInRighe(
        KDTabDati* tabella, const QList<int>& colonne, int parte, bool tieniMeno);
    // The cell rule; true when the text changed.
    bool Rinomina_CambiaValore(QString& testo, int parte, bool tieniMeno);
    // The group code in the belongs-to column of every row, then in the
    // group row itself.
    bool Rinomina_Gruppo(KDTabDati* tabella, int ncdAppartiene);
    // Both passes of a group rename: the existing-value question first, then
    // every row is checked before any changes. False, with the error
    // reported and nothing changed, when a row refuses or the user declines.
    bool RenameGroupChecked(KDTabDati* tabella, int ncdAppartiene);
    // Records the error when none is recorded yet.
    void SetErrore(const TextDef& testo, int tabella, int riga);
    bool HasErrore() const { return !errore.isEmpty(); }

    KivCartella* cartella = nullptr;
    int nrTabella = 0;
    int nrRiga = 0;
    int ncd = 0;
    // Compare and replace whole cell values (groups) instead of one part.
    bool valoreIntero = false;
    bool soloVerifica = false;
    QString testoCella;
    QString vecchioValore;
    QString nuovoValore;
    QString valoreDaTrovare;
    QString valoreDaScrivere;
    TextDef errore;
    int erroreTabella = -1;
    int erroreRiga = -1;
    // A pass met a cell that already held the value to write.
    bool nuovoValoreTrovato = false;
    // A group rename asks about a new code that any row holds already, not
    // only about one that exactly one row holds.
    bool askWhenAnyRowHoldsGroupCode = false;
    TipoCampoConParti campoConParti { QLatin1Char(':') };
    std::unique_ptr<ContenitoreUndo> undo;

private:
    // The existing-value question of a group rename; false when declined.
    bool askWhenGroupCodeExists(KDTabDati* tabella);
    // RenameGroupChecked has asked it already.
    bool groupQuestionAsked = false;
};
