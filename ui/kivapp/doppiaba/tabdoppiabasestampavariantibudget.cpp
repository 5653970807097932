/*
 * Builds a page filled by one list view, over an item model that starts with no rows; the first
 * two constructor arguments are not kept.
 */
#include "ui/kivapp/doppiaba/tabdoppiabasestampavariantibudget.h"

#include <QListView>
#include <QStandardItemModel>
#include <QVBoxLayout>

TabDoppiabaseStampaVariantiBudget::TabDoppiabaseStampaVariantiBudget(
    ContDoppia*, ReportBilancioPerGruppi_Parametri&, QWidget* parent)
    : TabWidgetBase(parent)
{
    setObjectName(QStringLiteral("TabDoppiabaseStampaVariantiBudget"));
    setWindowTitle(tr("Budget Variant"));
    variantListView = new QListView(this);
    variantListView->setObjectName(QStringLiteral("variantListView"));
    // A view does not own the model set on it, so the model is made a child of the view and is
    // deleted with it.
    variantListView->setModel(new QStandardItemModel(variantListView));
    variantListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    variantListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    variantListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(variantListView);
}
