// Runs one add-on for a document window and does what its task asks with
// the text it returns: imports put it into a table of the document, an
// export saves it where the user says, a command only runs. A run is a
// user run: Escape and the progress display's Cancel stop it. Every
// function is static and returns false when the script failed or its result
// could not be used, true when it was handled or the user cancelled a file
// dialog. The window may be null. GUI thread only.
#pragma once

class FilterContext;
class IFilter;
class KivDataWindow;

class FilterTools
{
public:
    FilterTools() = delete;

    static bool Esegui(IFilter* filter, KivDataWindow* window);
    // Whether Esegui has something to run for the add-on's task: imports,
    // the file export, and the tasks whose script answers exec(). A layout
    // of the customer printouts is run by its printout, an unknown task by
    // nobody.
    static bool IsRunnable(const IFilter* filter);
    static bool EseguiImporta(IFilter* filter, KivDataWindow* window);
    static bool EseguiEsporta(IFilter* filter, KivDataWindow* window);
    static bool EseguiCommand(IFilter* filter, KivDataWindow* window);
    // The same runs with a context the caller filled, its input among it.
    static bool EseguiEsporta(IFilter* filter, FilterContext& context, KivDataWindow* window);
    static bool EseguiCommand(IFilter* filter, FilterContext& context, KivDataWindow* window);
    // The window's document, current table, cell and selected rows; the
    // input, output and loggers stay as they are.
    static void CompletaFilterContext(FilterContext& context, KivDataWindow* window);
};
