/*
 * Shows the pages of a settings dialog in a stack, steered by a tree of groups and pages. The tree
 * is built in reading order by openGroup, addTab and closeGroup: the size of groupStack is the
 * current depth, and groupMap holds the latest group at each depth. Items carry the stack index of
 * their page, which evSelChange_TreeItem uses to go from tree to stack and setCurrentTabIndex to
 * go from stack to tree. Buttons, validation and favourites are left to pagine.
 */
#include "ui/dialogs/dlgtreetabbase.h"

#include "ui/dialogs/tabpreferito.h"

#include <QCoreApplication>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// The role holding a page's stack index; -1 marks a group that has no page of its own yet.
constexpr int RuoloPagina = Qt::UserRole;
}

// Members are initialised in the order the class declares them, so treeView must be declared
// before model, and pages before pagine.
DlgTreeTabBase::DlgTreeTabBase(QWidget* parent)
    : DlgBase(parent)
    , treeView(new QTreeView(this))
    , model(new QStandardItemModel(treeView))
    , pages(new QStackedWidget(this))
    , pagine(this, pages)
{
    resize(480, 280);
    treeView->setHeaderHidden(true);
    treeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    treeView->setSelectionBehavior(QAbstractItemView::SelectRows);
    treeView->setSelectionMode(QAbstractItemView::SingleSelection);
    treeView->setMinimumWidth(200);
    treeView->setModel(model);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    auto* left = new QWidget(splitter);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 9, 0, 0);
    leftLayout->addWidget(treeView);
    splitter->addWidget(left);
    splitter->addWidget(pages);
    splitter->setStretchFactor(0, 30);
    splitter->setStretchFactor(1, 70);
    QVBoxLayout* mainLayout = pagine.mainLayout();
    mainLayout->addWidget(splitter);
    mainLayout->addWidget(pagine.buttonBox());
    // setModel gives the view a new selection model, so this connection has to come after it.
    connect(treeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
        &DlgTreeTabBase::evSelChange_TreeItem);
}

void DlgTreeTabBase::appendItem(QStandardItem* item, int depth)
{
    // At depth 0 the key is -1, which is never inserted, so the item goes to the top level.
    QStandardItem* gruppo = groupMap.value(depth - 1, nullptr);
    if (gruppo)
        gruppo->appendRow(item);
    else
        model->appendRow(item);
}

void DlgTreeTabBase::openGroup(const QString& name)
{
    // Keeps the tree from switching pages while it is being built. The earlier state is put back
    // at the end, so an outer block survives.
    const bool bloccati = treeView->selectionModel()->blockSignals(true);
    const int depth = groupStack.size();
    groupStack.append(depth);
    auto* item = new QStandardItem(name);
    item->setData(-1, RuoloPagina);
    appendItem(item, depth);
    // Replaces an earlier group of the same depth: a second top-level group takes key 0, and later
    // pages go under it.
    groupMap.insert(depth, item);
    treeView->selectionModel()->blockSignals(bloccati);
}

// The entry in groupMap may stay, since depth comes from the stack and reopening that level
// overwrites it. A call with no open group does nothing.
void DlgTreeTabBase::closeGroup()
{
    if (!groupStack.isEmpty())
        groupStack.removeLast();
}

void DlgTreeTabBase::addTab(TabWidgetBase* page, const QString& label)
{
    if (!page)
        return;
    const bool bloccati = treeView->selectionModel()->blockSignals(true);
    pagine.setAdding(true);
    const int index = pages->addWidget(page);
    // The page reads its widgets when the dialog emits accepted, so Cancel does not trigger it.
    connect(this, &QDialog::accepted, page, &TabWidgetBase::LeggiDatiDialog);
    connect(page, &TabWidgetBase::chiudiDialog, this, &DlgTreeTabBase::accept);
    pagine.setAdding(false);
    auto* item = new QStandardItem(label);
    item->setData(index, RuoloPagina);
    const int depth = groupStack.size();
    QStandardItem* gruppo = groupMap.value(depth - 1, nullptr);
    if (gruppo) {
        gruppo->appendRow(item);
        // The first page added directly to a group lends it its index; later ones leave it alone.
        if (gruppo->data(RuoloPagina).toInt() < 0)
            gruppo->setData(index, RuoloPagina);
    } else {
        model->appendRow(item);
    }
    treeView->selectionModel()->blockSignals(bloccati);
}

void DlgTreeTabBase::addTabPreferito(IPreferiti& store, const QString& id, ParametriDlgXML& record)
{
    TabPreferito* pagina = pagine.creaPaginaPreferiti(store, id, record, "DlgTreeTabBase");
    if (!pagina)
        return;
    addTab(pagina, QCoreApplication::translate("DlgTreeTabBase", "Composition"));
    pagine.addApply();
    AggiornaComboBoxPreferiti();
    AggiornaSoloLettura();
}

// Searches depth first and tests a parent before its children. A group that took index 2 from its
// page is therefore found before that page, and selecting it moves on to its first child.
QModelIndex DlgTreeTabBase::findPageItem(const QModelIndex& parent, int index) const
{
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex item = model->index(row, 0, parent);
        if (item.data(RuoloPagina).toInt() == index)
            return item;
        const QModelIndex inner = findPageItem(item, index);
        if (inner.isValid())
            return inner;
    }
    return QModelIndex();
}

void DlgTreeTabBase::setCurrentTabIndex(int index)
{
    if (index == -1) {
        TabPreferito* pagina = pagine.tabPreferito();
        if (!pagina)
            return;
        // The real index is needed for the search below, where -1 would match a group without a
        // page.
        index = pages->indexOf(pagina);
        pages->setCurrentWidget(pagina);
    } else {
        pages->setCurrentIndex(index);
    }
    const QModelIndex item = findPageItem(QModelIndex(), index);
    if (item.isValid())
        treeView->setCurrentIndex(item);
}

void DlgTreeTabBase::setCurrentTabWidget(QWidget* page)
{
    pages->setCurrentWidget(page);
}

void DlgTreeTabBase::evSelChange_TreeItem(const QModelIndex& current)
{
    if (!current.isValid())
        return;
    if (model->hasChildren(current)) {
        treeView->expand(current);
        const QModelIndex first = model->index(0, 0, current);
        // Making the child current calls this slot again, so nested groups are walked down until
        // an item without children is reached.
        if (first.isValid())
            treeView->setCurrentIndex(first);
        return;
    }
    const int index = current.data(RuoloPagina).toInt();
    // An empty group still carries -1 and leaves the shown page as it is.
    if (index >= 0 && index < pages->count())
        pages->setCurrentIndex(index);
}

void DlgTreeTabBase::showEvent(QShowEvent* event)
{
    setWindowTitle(GetDlgTitle());
    DlgBase::showEvent(event);
}

