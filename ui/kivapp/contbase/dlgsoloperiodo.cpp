/*
 * Binds the period page to the member copy, not to the argument, so the caller's period stays
 * unchanged whatever happens in the dialog.
 */
#include "ui/kivapp/contbase/dlgsoloperiodo.h"

#include "ui/dialogs/tabselezionaperiodo.h"

DlgSoloPeriodo::DlgSoloPeriodo(const DatiSelezionaPeriodo& edited,
    const DatiSelezionaPeriodo& whole, const QString& title, QWidget* parent)
    : DlgTabBase(parent)
    , periodo(edited)
    , titolo(title)
{
    setObjectName(QStringLiteral("DlgSoloPeriodo"));
    setWindowTitle(title);
    addTab(new TabSelezionaPeriodo(periodo, whole, this));
}
