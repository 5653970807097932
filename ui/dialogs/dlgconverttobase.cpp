/*
 * Holds the export pages and rebuilds the tabs from them each time the "Include" page is switched
 * on or off; setPages must run first, since updateTabs uses the pages.
 */
#include "ui/dialogs/dlgconverttobase.h"

#include "ui/dialogs/tabconverttoincludebase.h"

#include <QTabWidget>

DlgConvertToBase::DlgConvertToBase(ConvertTo_Parametri& parametri, QWidget* parent)
    : DlgTabBase(parent)
    , parametri(parametri)
{
}

void DlgConvertToBase::setPages(TabWidgetBase* pagina, bool conViste, TabWidgetBase* ultimaPagina)
{
    formato = pagina;
    include = new TabConvertToIncludeBase(parametri, conViste, this);
    ultima = ultimaPagina;
    updateTabs();
}

void DlgConvertToBase::SetTabIncludeBase(bool mostra)
{
    if (mostra == conInclude)
        return;
    conInclude = mostra;
    updateTabs();
}

void DlgConvertToBase::updateTabs()
{
    // Pages off the tabs stay alive with what they hold.
    tabWidget()->clear();
    addTab(formato);
    // clear() removes a page without deleting it, so one left out is hidden to keep it from
    // showing loose in the dialog.
    if (conInclude)
        addTab(include);
    else
        include->hide();
    addTab(ultima);
}
