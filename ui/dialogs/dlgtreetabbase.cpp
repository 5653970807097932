#include "ui/dialogs/dlgtreetabbase.h"

#include "base/app/apptext.h"
#include "base/document/ipreferiti.h"
#include "base/models/kivpairmodel.h"
#include "portal/helpmgr.h"
#include "ui/dialogs/rigapreferiti.h"
#include "ui/dialogs/tabpreferito.h"
#include "ui/kivaraplugins/kivcombobox.h"
#include "ui/screencapture.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
constexpr int RuoloPagina = Qt::UserRole;
}

DlgTreeTabBase::DlgTreeTabBase(QWidget* parent)
    : DlgBase(parent)
{
    resize(480, 280);
    treeView = new QTreeView(this);
    treeView->setHeaderHidden(true);
    treeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    treeView->setSelectionBehavior(QAbstractItemView::SelectRows);
    treeView->setSelectionMode(QAbstractItemView::SingleSelection);
    treeView->setMinimumWidth(200);
    model = new QStandardItemModel(treeView);
    treeView->setModel(model);
    pages = new QStackedWidget(this);
    buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    mainLayout = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    auto* left = new QWidget(splitter);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 9, 0, 0);
    leftLayout->addWidget(treeView);
    splitter->addWidget(left);
    splitter->addWidget(pages);
    splitter->setStretchFactor(0, 30);
    splitter->setStretchFactor(1, 70);
    mainLayout->addWidget(splitter);
    mainLayout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgTreeTabBase::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DlgTreeTabBase::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, &DlgTreeTabBase::helpRequested);
    connect(buttons, &QDialogButtonBox::clicked, this, &DlgTreeTabBase::buttonClicked);
    connect(pages, &QStackedWidget::currentChanged, this, &DlgTreeTabBase::currentTabChanged);
    connect(treeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
        &DlgTreeTabBase::evSelChange_TreeItem);
}

TabWidgetBase* DlgTreeTabBase::page(int index) const
{
    return qobject_cast<TabWidgetBase*>(pages->widget(index));
}

void DlgTreeTabBase::appendItem(QStandardItem* item, int depth)
{
    QStandardItem* gruppo = groupMap.value(depth - 1, nullptr);
    if (gruppo)
        gruppo->appendRow(item);
    else
        model->appendRow(item);
}

void DlgTreeTabBase::openGroup(const QString& name)
{
    const bool bloccati = treeView->selectionModel()->blockSignals(true);
    const int depth = groupStack.size();
    groupStack.append(depth);
    auto* item = new QStandardItem(name);
    item->setData(-1, RuoloPagina);
    appendItem(item, depth);
    groupMap.insert(depth, item);
    treeView->selectionModel()->blockSignals(bloccati);
}

void DlgTreeTabBase::closeGroup()
{
    if (!groupStack.isEmpty())
        groupStack.removeLast();
}

void DlgTreeTabBase::addTab(TabWidgetBase* page)
{
    if (page)
        addTab(page, page->windowTitle());
}

void DlgTreeTabBase::addTab(TabWidgetBase* page, const QString& label)
{
    if (!page)
        return;
    const bool bloccati = treeView->selectionModel()->blockSignals(true);
    adding = true;
    const int index = pages->addWidget(page);
    connect(this, &QDialog::accepted, page, &TabWidgetBase::LeggiDatiDialog);
    connect(page, &TabWidgetBase::chiudiDialog, this, &DlgTreeTabBase::accept);
    adding = false;
    auto* item = new QStandardItem(label);
    item->setData(index, RuoloPagina);
    const int depth = groupStack.size();
    QStandardItem* gruppo = groupMap.value(depth - 1, nullptr);
    if (gruppo) {
        gruppo->appendRow(item);
        if (gruppo->data(RuoloPagina).toInt() < 0)
            gruppo->setData(index, RuoloPagina);
    } else {
        model->appendRow(item);
    }
    treeView->selectionModel()->blockSignals(bloccati);
}

void DlgTreeTabBase::addTabPreferito(IPreferiti& store, const QString& id, ParametriDlgXML& record)
{
    if (paginaPreferiti)
        return;
    riga = new RigaPreferiti(mainLayout, this, "DlgTreeTabBase");
    connect(riga->combo(), qOverload<int>(&QComboBox::activated), this,
        &DlgTreeTabBase::currentFavoritoChanged);
    paginaPreferiti = new TabPreferito(store, id, record, this);
    connect(paginaPreferiti, &TabPreferito::favoritoReimpostato, this,
        &DlgTreeTabBase::aggiornaDatiDialog);
    connect(paginaPreferiti, &TabPreferito::leggiDatiDialogRequest, this,
        &DlgTreeTabBase::leggiDatiDialog);
    addTab(paginaPreferiti, QCoreApplication::translate("DlgTreeTabBase", "Composition"));
    buttons->setStandardButtons(buttons->standardButtons() | QDialogButtonBox::Apply);
    AggiornaComboBoxPreferiti();
    AggiornaSoloLettura();
}

int DlgTreeTabBase::currentTabIndex()
{
    if (paginaPreferiti && pages->currentWidget() == paginaPreferiti)
        return -1;
    return pages->currentIndex();
}

QString DlgTreeTabBase::GetIdPreferito()
{
    return paginaPreferiti ? paginaPreferiti->IdPreferitoCorrente() : QString();
}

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
        if (!paginaPreferiti)
            return;
        index = pages->indexOf(paginaPreferiti);
        pages->setCurrentWidget(paginaPreferiti);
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
        if (first.isValid())
            treeView->setCurrentIndex(first);
        return;
    }
    const int index = current.data(RuoloPagina).toInt();
    if (index >= 0 && index < pages->count())
        pages->setCurrentIndex(index);
}

QString DlgTreeTabBase::NomePreferito(const QString& id) const
{
    if (id != QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT))
        return id;
    return paginaPreferiti ? paginaPreferiti->NomePreferitoDefault()
                           : QString(AppText(AppText::PREFERITI_COMPOSIZIONE, -1));
}

bool DlgTreeTabBase::validatePage(int index, bool mostraPagina)
{
    TabWidgetBase* pagina = page(index);
    if (!pagina || pagina->ValuesValid())
        return true;
    if (mostraPagina) {
        // The last page index stays: the next change validates the page
        // that was shown before.
        const bool bloccati = pages->blockSignals(true);
        pages->setCurrentIndex(index);
        pages->blockSignals(bloccati);
    }
    pagina->MostraErrori(this);
    return false;
}

void DlgTreeTabBase::accept()
{
    for (int i = 0; i < pages->count(); ++i) {
        if (!validatePage(i, true))
            return;
    }
    leggiDatiDialog();
    if (paginaPreferiti) {
        paginaPreferiti->SetLastTabIndex(currentTabIndex());
        paginaPreferiti->SalvaParametriPreferito();
        paginaPreferiti->SalvaPreferiti();
    }
    // Every page also reads its widgets again through accepted().
    DlgBase::accept();
}

void DlgTreeTabBase::leggiDatiDialog()
{
    for (int i = 0; i < pages->count(); ++i) {
        if (TabWidgetBase* pagina = page(i))
            pagina->LeggiDatiDialog();
    }
    completaDatiLeggiDialog();
}

void DlgTreeTabBase::completaDatiLeggiDialog() { }

void DlgTreeTabBase::inizializzaDatiAggiornaDialog() { }

void DlgTreeTabBase::aggiornaDatiDialog()
{
    inizializzaDatiAggiornaDialog();
    for (int i = 0; i < pages->count(); ++i) {
        if (TabWidgetBase* pagina = page(i))
            pagina->AggiornaDatiDialog();
    }
    AggiornaComboBoxPreferiti();
    AggiornaSoloLettura();
}

void DlgTreeTabBase::AggiornaComboBoxPreferiti()
{
    if (riga && paginaPreferiti)
        riga->aggiorna(*paginaPreferiti);
}

void DlgTreeTabBase::AggiornaSoloLettura()
{
    const bool soloLettura = paginaPreferiti && paginaPreferiti->SoloLettura();
    for (int i = 0; i < pages->count(); ++i) {
        if (pages->widget(i) != paginaPreferiti)
            pages->widget(i)->setEnabled(!soloLettura);
    }
}

void DlgTreeTabBase::buttonClicked(QAbstractButton* button)
{
    if (!paginaPreferiti || buttons->standardButton(button) != QDialogButtonBox::Apply)
        return;
    leggiDatiDialog();
    paginaPreferiti->SalvaParametriPreferito();
    paginaPreferiti->SalvaPreferiti();
    AggiornaComboBoxPreferiti();
    emit applicaClicked();
}

void DlgTreeTabBase::currentTabChanged(int index)
{
    if (adding)
        return;
    if (lastTabIndex != -1)
        validatePage(lastTabIndex, false);
    if (paginaPreferiti && pages->widget(index) != paginaPreferiti)
        AggiornaSoloLettura();
    lastTabIndex = index;
}

void DlgTreeTabBase::currentFavoritoChanged(int row)
{
    if (!paginaPreferiti || !riga)
        return;
    const QString key = riga->model()->kivGetKey(row);
    if (key.isEmpty())
        return;
    leggiDatiDialog();
    paginaPreferiti->SalvaParametriPreferito();
    paginaPreferiti->CaricaPreferito(key);
}

void DlgTreeTabBase::showEvent(QShowEvent* event)
{
    setWindowTitle(GetDlgTitle());
    DlgBase::showEvent(event);
}

void DlgTreeTabBase::createDocImage()
{
    ScreenCapture capture;
    QWidget* corrente = pages->currentWidget();
    capture.createDocImageDialog(this,
        corrente ? QString::fromLatin1(corrente->metaObject()->className()) : className(), true);
}

void DlgTreeTabBase::helpRequested()
{
    QWidget* corrente = pages->currentWidget();
    HelpMgr::ShowTopic(className() + QStringLiteral("::")
        + (corrente ? QString::fromLatin1(corrente->metaObject()->className()) : QString()));
}
