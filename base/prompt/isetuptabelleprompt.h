#pragma once

#include "base/tables/strutabella.h"

#include <map>
#include <memory>

class KivAction;
class QWidget;

// How a document runs the "Tables setup" dialog: the user interface answers
// with its dialog, tests from a script. Only the GUI thread asks. While none
// is set the dialog counts as cancelled.
class ISetupTabellePrompt
{
public:
    // The tables the user changed, by ascending id.
    using MapTabelle = std::map<int, StruTabella>;

    virtual ~ISetupTabellePrompt() = default;

    // The tables of the engine's document, with the table and view given
    // selected first; true when accepted, with the changes in `modificate`.
    virtual bool ListaTabelle(
        KivAction* engine, int tableId, int viewNr, QWidget* parent, MapTabelle& modificate)
        = 0;

    // Never null: without one set, the answerer that cancels.
    static ISetupTabellePrompt* Get();
    // Takes ownership; null goes back to cancelling.
    static void Set(std::unique_ptr<ISetupTabellePrompt> prompt);
};
