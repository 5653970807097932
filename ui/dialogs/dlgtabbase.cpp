/*
 * Holds the pages of a settings dialog in a QTabWidget and leaves the buttons, validation and
 * favourites to pagine, which works on the same tab widget. Pages enter through addTab or
 * insertTab, which also tie a page's chiudiDialog signal to accept. Title and minimum width are
 * settled in showEvent, once the tabs are there to be measured.
 */
#include "ui/dialogs/dlgtabbase.h"

#include "ui/dialogs/tabpreferito.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

DlgTabBase::DlgTabBase(QWidget* parent)
    : DlgBase(parent)
    , tabs(new QTabWidget(this))
    , pagine(this, tabs)
{
    resize(480, 280);
    QVBoxLayout* mainLayout = pagine.mainLayout();
    mainLayout->addWidget(tabs);
    auto* bottom = new QHBoxLayout;
    bottom->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    bottom->addWidget(pagine.buttonBox());
    mainLayout->addLayout(bottom);
}

void DlgTabBase::addTab(TabWidgetBase* page, const QString& label)
{
    if (!page)
        return;
    // The first page added becomes current and QTabWidget emits currentChanged at once, so the
    // flag is up for the whole insertion.
    pagine.setAdding(true);
    tabs->addTab(page, label);
    // UniqueConnection keeps a page that is added twice from calling accept twice for one signal.
    connect(page, &TabWidgetBase::chiudiDialog, this, &DlgTabBase::accept, Qt::UniqueConnection);
    pagine.setAdding(false);
}

void DlgTabBase::insertTab(int index, TabWidgetBase* page)
{
    if (!page)
        return;
    pagine.setAdding(true);
    tabs->insertTab(index, page, page->windowTitle());
    connect(page, &TabWidgetBase::chiudiDialog, this, &DlgTabBase::accept, Qt::UniqueConnection);
    pagine.setAdding(false);
}

void DlgTabBase::addTabPreferito(IPreferiti& store, const QString& id, ParametriDlgXML& record)
{
    TabPreferito* pagina = pagine.creaPaginaPreferiti(store, id, record, "DlgTabBase");
    if (!pagina)
        return;
    addTab(pagina);
    pagine.addApply();
    // The page must already be in the tabs here: a last index of -1 stands for the favourites page
    // itself.
    setCurrentTabIndex(pagina->GetLastTabIndex());
    AggiornaComboBoxPreferiti();
    AggiornaSoloLettura();
}

void DlgTabBase::setCurrentTabIndex(int index)
{
    if (index == -1) {
        if (TabPreferito* pagina = pagine.tabPreferito())
            tabs->setCurrentWidget(pagina);
        return;
    }
    tabs->setCurrentIndex(index);
}

void DlgTabBase::setCurrentTabWidget(QWidget* page)
{
    tabs->setCurrentWidget(page);
}

void DlgTabBase::nascondiOpzioniTabPreferito()
{
    if (TabPreferito* pagina = pagine.tabPreferito())
        pagina->NascondiGroupBoxOpzioni();
}

void DlgTabBase::showEvent(QShowEvent* event)
{
    // Asked for here because a virtual call in the base constructor would not reach the subclass.
    setWindowTitle(GetDlgTitle());
    int larghezza = 0;
    for (int i = 0; i < tabs->tabBar()->count(); ++i)
        larghezza += tabs->tabBar()->tabRect(i).width();
    larghezza += style()->pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, this)
        + style()->pixelMetric(QStyle::PM_TabBarTabOverlap, nullptr, this)
        + style()->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, this);
    // Only ever raises the minimum: tabs of 90, 110 and 120 need 320 plus the style's margins and
    // overlap, and a larger minimum already set stays.
    if (minimumWidth() < larghezza)
        setMinimumWidth(larghezza);
    DlgBase::showEvent(event);
}
