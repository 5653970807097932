/*
 * Puts one settings page into a tabbed dialog and hands it the caller's label format, which must
 * outlive the dialog.
 */
#include "ui/kivapp/flex/dlgrubricaformatietichette.h"

#include "ui/kivapp/flex/tabpagesettingslabel.h"

DlgRubricaFormatiEtichette::DlgRubricaFormatiEtichette(FormatoEtichette& formato, QWidget* parent)
    : DlgTabBase(parent)
{
    setWindowTitle(GetDlgTitle());
    pagina = new TabPageSettingsLabel(formato, this);
    addTab(pagina);
}

QString DlgRubricaFormatiEtichette::GetDlgTitle()
{
    return tr("Label Formats");
}
