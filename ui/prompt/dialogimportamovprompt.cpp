/*
 * Runs the import dialog and assigns its values to the caller's record only after OK.
 */
#include "ui/prompt/dialogimportamovprompt.h"

#include "kivapp/contbase/contbase.h"
#include "ui/kivapp/contbase/dlgimportamov.h"

#include <QApplication>

bool DialogImportaMovPrompt::ImportaMov(
    KivAction* engine, ParametriDlgCC& params, const Offerta& offerta, QWidget* parent)
{
    // The interface passes the base type; a record of another type gives null and is answered like
    // a cancel.
    auto* record = dynamic_cast<ImportaMov_Parametri*>(&params);
    if (!record)
        return false;
    DlgImportaMov dialog(qobject_cast<ContBase*>(engine), *record, offerta,
        parent ? parent : QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *record = dialog.GetParametri();
    return true;
}
