#pragma once

#include "base/prompt/isetuptabelleprompt.h"

#include <QList>

// Answers the tables setup from a script given beforehand, in order, and
// records for which table and view it was opened. A request beyond the
// script is answered as cancelled. For tests and runs without a user.
class ScriptedSetupTabellePrompt : public ISetupTabellePrompt
{
public:
    struct Richiesta
    {
        KivAction* engine = nullptr;
        int tableId = 0;
        int viewNr = 0;
    };

    // Accepted with these changes.
    void AggiungiAccetta(const MapTabelle& modificate);
    void AggiungiAnnulla();

    const QList<Richiesta>& Richieste() const { return requests; }
    int RisposteRimaste() const { return script.size(); }

    bool ListaTabelle(KivAction* engine, int tableId, int viewNr, QWidget* parent,
        MapTabelle& modificate) override;

private:
    struct Answer
    {
        bool accept = false;
        MapTabelle modificate;
    };

    QList<Answer> script;
    QList<Richiesta> requests;
};
