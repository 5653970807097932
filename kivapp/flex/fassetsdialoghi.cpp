/*
 * Holds two callbacks for the whole process, one asking for a period and one showing a report, and
 * forwards calls to whatever Registra stored. Before registration both are empty and both calling
 * methods return false.
 */
#include "kivapp/flex/fassetsdialoghi.h"

#include "kivapp/contbase/parametri/datiselezionaperiodo.h"

namespace {

// Built on the first call, so registering at start-up does not depend on the initialisation order
// of other source files.
FAssetsDialoghi::DialogoPeriodo& dialogoPeriodo()
{
    static FAssetsDialoghi::DialogoPeriodo dialogo;
    return dialogo;
}

FAssetsDialoghi::Anteprima& anteprima()
{
    static FAssetsDialoghi::Anteprima mostra;
    return mostra;
}

} // namespace

void FAssetsDialoghi::Registra(DialogoPeriodo periodo, Anteprima mostra)
{
    dialogoPeriodo() = std::move(periodo);
    anteprima() = std::move(mostra);
}

bool FAssetsDialoghi::ApriDialogoPeriodo(
    DatiSelezionaPeriodo& periodo, const DatiSelezionaPeriodo& intero, const QString& titolo)
{
    const DialogoPeriodo& dialogo = dialogoPeriodo();
    return dialogo && dialogo(periodo, intero, titolo);
}

bool FAssetsDialoghi::MostraAnteprima(QSharedPointer<Report::DocumentNode> documento,
    QSharedPointer<Report::CssStyleSheet> stile, const QString& cartella)
{
    const Anteprima& mostra = anteprima();
    // Calling an empty std::function throws, hence the test first.
    if (!mostra)
        return false;
    mostra(std::move(documento), std::move(stile), cartella);
    return true;
}
