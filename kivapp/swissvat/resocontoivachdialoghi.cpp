/*
 * Keeps the two dialog functions registered by the windows and forwards each request to the
 * matching one, returning its answer.
 */
#include "kivapp/swissvat/resocontoivachdialoghi.h"

namespace {

ResocontoIvaChDialoghi::DialogoPeriodo& dialogoPeriodo()
{
    // Created on first use, so registration works whatever the order in which static objects are
    // initialised.
    static ResocontoIvaChDialoghi::DialogoPeriodo dialogo;
    return dialogo;
}

ResocontoIvaChDialoghi::DialogoASaldo& dialogoASaldo()
{
    static ResocontoIvaChDialoghi::DialogoASaldo dialogo;
    return dialogo;
}

} // namespace

// Replaces both dialogs at once; an empty function unregisters its dialog.
void ResocontoIvaChDialoghi::Registra(DialogoPeriodo periodo, DialogoASaldo aSaldo)
{
    dialogoPeriodo() = std::move(periodo);
    dialogoASaldo() = std::move(aSaldo);
}

bool ResocontoIvaChDialoghi::ApriDialogoPeriodo(ResocontoIvaCh2011* report,
    DatiSelezionaPeriodo& periodo, const DatiSelezionaPeriodo& intero, QWidget* parent)
{
    // Calling an empty std::function throws, hence the test first.
    return dialogoPeriodo() && dialogoPeriodo()(report, periodo, intero, parent);
}

bool ResocontoIvaChDialoghi::ApriDialogoASaldo(ResocontoIvaChASaldo2011* report,
    ResocontoIvaChASaldoParam& record, const DatiSelezionaPeriodo& intero,
    const std::array<bool, 4>& disabilitate, QWidget* parent)
{
    return dialogoASaldo() && dialogoASaldo()(report, record, intero, disabilitate, parent);
}
