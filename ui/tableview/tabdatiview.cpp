#include "ui/tableview/tabdatiview.h"

#include "base/app/pr2app.h"
#include "base/models/kivtablemodel.h"
#include "base/services/apptext.h"
#include "base/services/infomessages.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/kdtabdati.h"
#include "portal/helpmgr.h"
#include "ui/desktop/uistylekivara.h"
#include "ui/dialogs/menupreferiti.h"
#include "ui/tableview/kivdelegate.h"
#include "ui/widgets/kivlabel.h"
#include "ui/widgets/kivlineedit.h"
#include "ui/widgets/kivtablefloatingtoolbar.h"
#include "ui/widgets/kivtableview.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpacerItem>
#include <QVBoxLayout>

TabDatiView::TabDatiView(KDTabDati* table, QWidget* parent)
    : KivUnitView(table, parent)
{
    setupForm();
    setObjectName(QStringLiteral("TabDatiView"));
    menuPreferiti = new MenuPreferiti(this);
    menuPreferiti->SetVisualizzaNascosti(true);
    menuPreferiti->SetVisualizzaEllipsis(false);
    selectFavoriteButton->hide();
    selectFavoriteButton->setMenu(menuPreferiti);
    editFavoriteButton->hide();
    editFavoriteButton->setIcon(Pr2App::GetActionIcons(QLatin1String("properties")));
    editFavoriteButton->setText(QString());
    refreshReportButton->hide();
    refreshReportButton->setIcon(Pr2App::GetActionIcons(QLatin1String("rectutto")));
    refreshReportButton->setShortcut(QKeySequence::Refresh);
    refreshReportButton->setText(QString());
    txtFiltro->hide();
    connect(menuPreferiti, &MenuPreferiti::PreferitoClicked, this, &TabDatiView::preferitoClicked);
    connect(
        editFavoriteButton, &QPushButton::clicked, this, &TabDatiView::preferitoModificaClicked);
    connect(
        refreshReportButton, &QPushButton::clicked, this, &TabDatiView::preferitiAggiornaClicked);
    uiStyleKivara::instance()->setKivStyle(tbvVista, QStringLiteral("tableView.qss"));
    tbvVista->installEventFilter(this);
    SetKivTableModel(table);
    CreateActions();
    CreateMenues();
    retranslateUi();
    setupClipboard();
    if (delegate) {
        connect(delegate, &KivDelegate::closeEditor, this, &TabDatiView::delegateEditorClosed);
        connect(delegate, &KivDelegate::editorCreated, this, &TabDatiView::delegateEditorCreated);
        connect(
            delegate, &KivDelegate::moveCursorRequired, tbvVista, &KivTableView::selectNextCell);
        connect(delegate, &KivDelegate::requestExternalEditor, this,
            &TabDatiView::editFloatingTriggered);
        connect(delegate, &KivDelegate::eseguiMacro, this, qOverload<>(&TabDatiView::EseguiMacro));
    }
    connect(tbvVista, &KivTableView::indexChanged, this, &TabDatiView::editBarUpdate);
}

TabDatiView::~TabDatiView()
{
    if (editBar) {
        disconnect(editBar, nullptr, this, nullptr);
        editBar->removeEventFilter(this);
        // Its list may ask this view's engine, which goes with the document.
        editBar->setKivCompleter(nullptr);
    }
}

// The form: view links and favourites buttons above the grid.
void TabDatiView::setupForm()
{
    resize(590, 211);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    setWindowTitle(tr("Frame"));
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(4);
    verticalLayout->setContentsMargins(0, 3, 0, 0);

    topFrame = new QFrame(this);
    topFrame->setObjectName(QStringLiteral("topFrame"));
    topFrame->setFrameShape(QFrame::NoFrame);
    topFrame->setFrameShadow(QFrame::Raised);
    topFrame->setLineWidth(0);
    auto* horizontalLayout = new QHBoxLayout(topFrame);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    hlyListaViste = new QHBoxLayout();
    hlyListaViste->setObjectName(QStringLiteral("hlyListaViste"));
    horizontalLayout->addLayout(hlyListaViste);
    horizontalLayout->addItem(
        new QSpacerItem(284, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    txtFiltro = new QLineEdit(topFrame);
    txtFiltro->setObjectName(QStringLiteral("txtFiltro"));
    txtFiltro->setMaxLength(32767);
    txtFiltro->setClearButtonEnabled(true);
    horizontalLayout->addWidget(txtFiltro);
    auto* hlyFavoriti = new QHBoxLayout();
    hlyFavoriti->setObjectName(QStringLiteral("hlyFavoriti"));
    auto button = [this, hlyFavoriti](const char* name, const QString& text, const QString& tip) {
        auto* b = new QPushButton(text, topFrame);
        b->setObjectName(QLatin1String(name));
        b->setFlat(true);
        b->setToolTip(tip);
        hlyFavoriti->addWidget(b);
        return b;
    };
    selectFavoriteButton = button(
        "selectFavoriteButton", QStringLiteral("Select favorite"), tr("Select composition"));
    editFavoriteButton
        = button("editFavoriteButton", QStringLiteral("Edit favorite"), tr("Edit composition"));
    refreshReportButton
        = button("refreshReportButton", QStringLiteral("Refresh table"), tr("Refresh table"));
    horizontalLayout->addLayout(hlyFavoriti);
    verticalLayout->addWidget(topFrame);

    tbvVista = new KivTableView(this);
    tbvVista->setObjectName(QStringLiteral("tbvVista"));
    tbvVista->verticalHeader()->setDefaultSectionSize(35);
    verticalLayout->addWidget(tbvVista);
}

void TabDatiView::SetKivTableModel(KDTabDati* table)
{
    if (!table)
        return;
    model = new KivTableModel(table, tbvVista);
    delegate = new KivDelegate(tbvVista);
    // The rows come in at their height: a new default height would resize
    // each of them with a signal of its own.
    tbvVista->verticalHeader()->setDefaultSectionSize(tbvVista->defaultRowHeight());
    tbvVista->setModel(model);
    tbvVista->setItemDelegate(delegate);
    tbvVista->setNoSingleClickEditOnMultiSelection(true);
    tbvVista->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tbvVista->horizontalHeader()->setStretchLastSection(false);
    tbvVista->horizontalHeader()->setMinimumSectionSize(12);
    aggiornaViste();
    tbvVista->updateAllRowHeigths();

    connect(table, &KivDataUnit::NameChanged, this, &TabDatiView::headerChanged);
    connect(tbvVista->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &TabDatiView::currentChanged);
    connect(model, &QAbstractItemModel::dataChanged, this, &TabDatiView::modelDataHasChanged);
    // A reset of the table (a recalculation, a report made again) keeps the
    // user's place in it.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this]() {
        const QModelIndex corrente = tbvVista->currentIndex();
        rigaPrimaDelReset = corrente.isValid() ? corrente.row() : -1;
        colonnaPrimaDelReset = corrente.isValid() ? corrente.column() : -1;
    });
    connect(model, &QAbstractItemModel::modelReset, this, [this]() {
        if (rigaPrimaDelReset < 0 || rigaPrimaDelReset >= model->rowCount()
            || colonnaPrimaDelReset >= model->columnCount())
            return;
        tbvVista->selectionModel()->setCurrentIndex(
            model->index(rigaPrimaDelReset, colonnaPrimaDelReset),
            QItemSelectionModel::ClearAndSelect);
    });
    connect(model, &QAbstractItemModel::modelReset, this, &TabDatiView::currentChanged);
    connect(model, &QAbstractItemModel::modelReset, this, &TabDatiView::headerChanged);
    connect(model, &QAbstractItemModel::modelReset, this, &TabDatiView::aggiornaViste);
    connect(
        model, &KivTableModel::RigaAppendedOnSetCampoDati, this, &TabDatiView::RigaAppendedOnEdit);
    connect(tbvVista, &KivTableView::beforeKeyPress, this, &TabDatiView::TableBeforeKeyPress);
    connect(tbvVista, &KivTableView::columnMouseResized, this, &TabDatiView::columnMouseResized);
    connect(tbvVista, &KivTableView::newLineRequired, this, &TabDatiView::addNewLine);
    connect(tbvVista->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &TabDatiView::tableSelectionChanged);
    connect(model, &QAbstractItemModel::headerDataChanged, tbvVista->horizontalHeader(),
        &QHeaderView::headerDataChanged);
    preferitiAggiornaMenu();
    preferitiAggiornaWidgets();
    connect(table, &KDTabDati::PreferitiChanged, this, &TabDatiView::preferitiAggiornaMenu);
    connect(table, &KDTabDati::PreferitiChanged, this, &TabDatiView::preferitiAggiornaWidgets);
}

KDTabDati* TabDatiView::GetTabDati() const
{
    return model ? model->getTabDati() : nullptr;
}

int TabDatiView::currentRow() const
{
    const QModelIndex current = tbvVista->currentIndex();
    return current.isValid() ? current.row() : -1;
}

TipoColonna TabDatiView::currentColumn() const
{
    if (!model)
        return TipoColonna(false);
    return model->retrieveColonna(tbvVista->currentIndex().column());
}

void TabDatiView::resetData()
{
    KivUnitView::resetData();
    tbvVista->setModel(nullptr);
    delete model;
    model = nullptr;
    delete delegate;
    delegate = nullptr;
}

void TabDatiView::delegateEditorClosed()
{
    editorOpen = false;
    editBarUpdate();
}

void TabDatiView::delegateEditorCreated()
{
    editorOpen = true;
    if (floatingToolbar)
        floatingToolbar->hide();
}

void TabDatiView::showEvent(QShowEvent* event)
{
    KivUnitView::showEvent(event);
    if (model && !tbvVista->currentIndex().isValid())
        tbvVista->setCurrentIndex(tbvVista->indexAt(QPoint(1, 1)));
}

void TabDatiView::focusInEvent(QFocusEvent* event)
{
    KivUnitView::focusInEvent(event);
    tbvVista->setFocus(Qt::OtherFocusReason);
}

void TabDatiView::RifareVisualizzazione()
{
    if (!model)
        return;
    WaitToolAccess progress(AppText(AppText::WAIT_OPERAZIONEINCORSO, -1), model->rowCount());
    tbvVista->viewport()->setUpdatesEnabled(false);
    aggiornaColonneVista();
    tbvVista->updateAllRowHeigths();
    tbvVista->viewport()->setUpdatesEnabled(true);
}

void TabDatiView::RifareZoom()
{
    if (!model)
        return;
    tbvVista->viewport()->setUpdatesEnabled(false);
    const QModelIndex current = tbvVista->currentIndex();
    tbvVista->selectionModel()->clearSelection();
    tbvVista->setCurrentIndex(QModelIndex());
    tbvVista->updateAllRowHeigths();
    aggiornaColonneVista();
    // Its buttons follow the zoomed row height.
    if (floatingToolbar)
        floatingToolbar->resetHeight(tbvVista->verticalHeader()->defaultSectionSize());
    tbvVista->viewport()->update();
    tbvVista->setCurrentIndex(current);
    tbvVista->scrollTo(current, QAbstractItemView::EnsureVisible);
    tbvVista->viewport()->setUpdatesEnabled(true);
}

bool TabDatiView::OpenHelp()
{
    InfoMessages info;
    RecuperaInfo(info);
    const QString id = info.GetIdFirstMessage(0);
    if (id.isEmpty())
        return false;
    HelpMgr::ShowTopic(id);
    return true;
}
