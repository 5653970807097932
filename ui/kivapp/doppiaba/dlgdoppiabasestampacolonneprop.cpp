/*
 * Puts two tabs over one column, which they share by reference, and keeps the column's name in the
 * window title.
 */
#include "ui/kivapp/doppiaba/dlgdoppiabasestampacolonneprop.h"

#include "kivapp/contbase/periodseries/colonnareport.h"
#include "ui/kivapp/contbase/tabcolori.h"
#include "ui/kivapp/doppiaba/tabdoppiabasestampacolonneintestazioni.h"

DlgDoppiabaseStampaColonneProp::DlgDoppiabaseStampaColonneProp(
    ColonnaReport& colonna, int paginaIniziale, QWidget* parent)
    : DlgTabBase(parent)
    , nomeColonna(colonna.nomeColonna)
{
    setObjectName(QStringLiteral("DlgDoppiabaseStampaColonneProp"));
    setWindowTitle(GetDlgTitle() + QLatin1Char(' ') + colonna.nomeColonna);
    // The order of the addTab calls fixes the page numbers paginaIniziale refers to; swapping them
    // would make a double click on a colours cell open the headers.
    addTab(new TabDoppiabaseStampaColonneIntestazioni(colonna, this));
    addTab(new TabColori(colonna, this));
    setCurrentTabIndex(paginaIniziale);
}

QString DlgDoppiabaseStampaColonneProp::GetDlgTitle()
{
    return tr("Column Properties:");
}

void DlgDoppiabaseStampaColonneProp::showEvent(QShowEvent* event)
{
    DlgTabBase::showEvent(event);
    setWindowTitle(GetDlgTitle() + QLatin1Char(' ') + nomeColonna);
}
