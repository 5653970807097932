/*
 * Runs the tables dialog over the given window, or the active one without it; the caller's map is
 * replaced only after OK.
 */
#include "ui/prompt/dialogsetuptabelleprompt.h"

#include "ui/dialogs/dlglistatabelle.h"

#include <QApplication>

bool DialogSetupTabellePrompt::ListaTabelle(
    KivAction* engine, int tableId, int viewNr, QWidget* parent, MapTabelle& modificate)
{
    DlgListaTabelle dialog(engine, tableId, viewNr, parent ? parent : QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    modificate = dialog.GetMapTabelleModificate();
    return true;
}
