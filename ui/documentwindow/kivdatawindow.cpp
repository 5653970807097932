#include "ui/documentwindow/kivdatawindow.h"

#include "base/app/pr2app.h"
#include "base/document/kivcartella.h"
#include "base/services/appmsg.h"
#include "base/services/apptext.h"
#include "base/services/findmgr.h"
#include "base/services/strufindreplace.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "portal/helpmgr.h"
#include "system/csystem.h"
#include "ui/desktop/uistylekivara.h"
#include "ui/dialogs/kivmessagebox.h"
#include "ui/documentwindow/actionpreferiti.h"
#include "ui/documentwindow/kdwindowmangager.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/kivlineedit.h"
#include "ui/widgets/kivtableview.h"
#include "ui/widgets/kivtabwidget.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <limits>

const QString KivDataWindow::SysKeySection = QStringLiteral("MAINWINDOW");
const QString KivDataWindow::SysKeyGroup = QStringLiteral("PLACEMENT");

namespace {

constexpr int CoalesceMs = 50;

// QRect's width and height are right - left + 1 in an int.
bool spanFits(int first, int last)
{
    return qint64(last) - qint64(first) + 1 <= std::numeric_limits<int>::max();
}

KDWindowMangager* windowManager()
{
    return qobject_cast<KDWindowMangager*>(ToolMgr::GetWinMgr());
}

} // namespace

KivDataWindow::KivDataWindow(KivCartella* document, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , cartella(document)
{
    setupForm();
    KivDataWindow::CreateActions();
    KivDataWindow::CreateMenues();
    KivDataWindow::retranslateUi();
    setObjectName(QStringLiteral("KivDataWindow"));

    QFont font = tabs->font();
    font.setWeight(75);
    tabs->setFont(font);
    uiStyleKivara::instance()->setKivStyle(tabs, QStringLiteral("tabWidget.qss"));

    if (cartella) {
        cartella->ReferenceAdd();
        AggiornaWindowTitle();
        for (KDTabDati* tabella : cartella->GetTabDatiList(true, false)) {
            if (tabella->IsVisibile())
                ShowKivDataUnit(tabella, -1, 0);
        }
    }

    titleTimer.setSingleShot(true);
    titleTimer.setInterval(CoalesceMs);
    currentTimer.setSingleShot(true);
    currentTimer.setInterval(CoalesceMs);
    connect(&titleTimer, &QTimer::timeout, this, &KivDataWindow::AggiornaWindowTitle);
    connect(&titleTimer, &QTimer::timeout, this, &KivDataWindow::cartellaModified);
    connect(&currentTimer, &QTimer::timeout, this, &KivDataWindow::currentChanged);
    if (cartella) {
        connect(cartella, &KivCartella::CartellaModified, &titleTimer,
            static_cast<void (QTimer::*)()>(&QTimer::start));
        connect(cartella, &KivCartella::DefaultFontChanged, this,
            &KivDataWindow::RifareVisualizzazione);
        connect(
            cartella, &KivCartella::TabVisibilityChanged, this, &KivDataWindow::AggiornaTabelle);
    }
    connect(tabs, &QTabWidget::currentChanged, this, [this]() {
        emit currentChanged();
        emit currentUnitChanged();
        AggiornaEditBar();
        AggiornaViewActions();
        CurrentTabChanged();
    });
}

KivDataWindow::~KivDataWindow()
{
    titleTimer.stop();
    currentTimer.stop();
    for (int i = 0; i < tabs->count(); ++i) {
        if (auto* vista = qobject_cast<KivUnitView*>(tabs->widget(i)))
            vista->resetData();
    }
    if (!cartella)
        return;
    disconnect(cartella, nullptr, this, nullptr);
    disconnect(cartella, nullptr, &titleTimer, nullptr);
    // The document manager may be gone at program end; it then owns nothing.
    if (ToolMgr::cartMgr && ToolMgr::cartMgr->isCartellaValid(cartella))
        ToolMgr::cartMgr->RilasciaKivCartella(cartella, true);
}

void KivDataWindow::setupForm()
{
    resize(798, 607);
    setWindowTitle(QStringLiteral("KivDataWindow"));
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    tabs = new KivTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabWidget"));
    verticalLayout->addWidget(tabs);
    bottomSpacer = new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    verticalLayout->addItem(bottomSpacer);
}

KivAction* KivDataWindow::GetKivAction() const
{
    return cartella ? cartella->GetKivAction() : nullptr;
}

TabDatiView* KivDataWindow::ShowKivDataUnit(KDTabDati* tabDati, int row, int ncd)
{
    if (!tabDati)
        return nullptr;
    if (TabDatiView* corrente = CurrentTabDatiView()) {
        KivTableView* griglia = corrente->GetTableView();
        if (griglia && griglia->currentIndex().isValid())
            griglia->closePersistentEditor(griglia->currentIndex());
    }
    for (int i = 0; i < tabs->count(); ++i) {
        auto* vista = qobject_cast<TabDatiView*>(tabs->widget(i));
        if (!vista || !vista->GetKivDataUnit()
            || vista->GetKivDataUnit()->GetId() != tabDati->GetId())
            continue;
        if (row >= 0)
            vista->SetCurrentPosition(row, ncd);
        tabs->setCurrentIndex(i);
        return vista;
    }
    if (tabDati->GetCartella() != cartella)
        return nullptr;
    TabDatiView* vista = AggiungiTabDatiView(tabDati, -1, row, ncd);
    tabs->setCurrentWidget(vista);
    return vista;
}

TabDatiView* KivDataWindow::ShowKivDataUnit(int dataID, int row, int ncd)
{
    return cartella ? ShowKivDataUnit(cartella->GetKivDataUnit(dataID), row, ncd) : nullptr;
}

TabDatiView* KivDataWindow::ShowKivDataUnit(KivDataUnit* du, int row, int ncd)
{
    if (!du || du->GetTipoDataUnit() != 1)
        return nullptr;
    return ShowKivDataUnit(static_cast<KDTabDati*>(du), row, ncd);
}

TabDatiView* KivDataWindow::AggiungiTabDatiView(KDTabDati* tabDati, int position, int row, int ncd)
{
    connect(tabDati, &KivDataUnit::AboutToDelete, this,
        static_cast<void (KivDataWindow::*)()>(&KivDataWindow::RimuoviKivDataUnit),
        Qt::UniqueConnection);
    auto* vista = new TabDatiView(tabDati, tabs->pageParent());
    if (position < 0 || position >= tabs->count())
        tabs->addTab(vista, vista->GetHeader());
    else
        tabs->insertTab(position, vista, vista->GetHeader());
    if (vista->IsTabClosable())
        tabs->SetTabClosable(tabs->indexOf(vista), true);
    vista->setVistaWidgetVisible(true);
    vista->SysKey_SetVaribiliConValoriSysKey();
    if (row >= 0)
        vista->SetCurrentPosition(row, ncd);
    connect(vista, &TabDatiView::currentChanged, &currentTimer,
        static_cast<void (QTimer::*)()>(&QTimer::start));
    connect(vista, &TabDatiView::currentChanged, this, &KivDataWindow::AggiornaViewActions);
    connect(vista, &TabDatiView::headerChanged, this, &KivDataWindow::AggiornaTabHeaders);
    connect(vista, &TabDatiView::gotoTab, this, &KivDataWindow::handleGotoTab);
    connect(vista, &TabDatiView::ShowKivDataUnitRequested, this,
        QOverload<int, int, int>::of(&KivDataWindow::ShowKivDataUnit));
    connect(vista, &TabDatiView::SchedaContoRequested, this, &KivDataWindow::SchedaVisualizza);
    connect(vista, &TabDatiView::DocInvoiceOpenRequested, this, &KivDataWindow::DocInvoiceOpen);
    connect(vista, &TabDatiView::PreferitoAggiornaRequested, this,
        &KivDataWindow::PreferitiAggiorna, Qt::QueuedConnection);
    connect(vista, &TabDatiView::PreferitoVisualizzaRequested, this,
        &KivDataWindow::PreferitiVisualizzaDaTabView, Qt::QueuedConnection);
    connect(vista, &TabDatiView::PreferitoModificaRequested, this,
        &KivDataWindow::PreferitiModifica, Qt::QueuedConnection);
    connect(vista, &TabDatiView::ManageTagsRequested, this,
        [this](int page) { ProprietaFileModifica(page); });
    vista->editBarSetEdit(editBar);
    return vista;
}

void KivDataWindow::setEditBarElements(KivLineEdit* textEdit)
{
    editBar = textEdit;
    AggiornaEditBar();
}

void KivDataWindow::resetEditBarElements()
{
    for (TabDatiView* vista : tableViews())
        vista->editBarReset();
    editBar = nullptr;
}

void KivDataWindow::AggiornaEditBar()
{
    for (TabDatiView* vista : tableViews())
        vista->editBarReset();
    TabDatiView* corrente = CurrentTabDatiView();
    if (!corrente)
        return;
    if (editBar)
        corrente->editBarSetEdit(editBar);
    corrente->editBarUpdate();
}

QList<TabDatiView*> KivDataWindow::tableViews() const
{
    QList<TabDatiView*> viste;
    for (int i = 0; i < tabs->count(); ++i) {
        if (auto* vista = qobject_cast<TabDatiView*>(tabs->widget(i)))
            viste.append(vista);
    }
    return viste;
}

void KivDataWindow::removeTab(int index)
{
    QWidget* pagina = tabs->widget(index);
    if (auto* vista = qobject_cast<KivUnitView*>(pagina))
        vista->resetData();
    tabs->removeTab(index);
    if (pagina)
        pagina->deleteLater();
}

void KivDataWindow::AggiornaTabelle()
{
    if (!cartella)
        return;
    int posizione = 0;
    for (KDTabDati* tabella : cartella->GetTabDatiList(true, false)) {
        int indice = -1;
        for (int i = 0; i < tabs->count(); ++i) {
            auto* vista = qobject_cast<KivUnitView*>(tabs->widget(i));
            if (vista && vista->GetKivDataUnit()
                && vista->GetKivDataUnit()->GetId() == tabella->GetId())
                indice = i;
        }
        if (!tabella->IsVisibile()) {
            if (indice >= 0)
                removeTab(indice);
        } else if (indice >= 0) {
            static_cast<KivUnitView*>(tabs->widget(indice))->RifareVisualizzazione();
        } else {
            AggiungiTabDatiView(tabella, posizione, -1, 0);
        }
        ++posizione;
    }
}

void KivDataWindow::RimuoviKivDataUnit(KivDataUnit* du)
{
    if (!du)
        return;
    setUpdatesEnabled(false);
    for (int i = tabs->count() - 1; i >= 0; --i) {
        auto* vista = qobject_cast<KivUnitView*>(tabs->widget(i));
        if (vista && vista->GetKivDataUnit() && vista->GetKivDataUnit()->GetId() == du->GetId())
            removeTab(i);
    }
    setUpdatesEnabled(true);
}

void KivDataWindow::RimuoviKivDataUnit()
{
    RimuoviKivDataUnit(qobject_cast<KivDataUnit*>(sender()));
}

TabDatiView* KivDataWindow::CurrentTabDatiView() const
{
    return qobject_cast<TabDatiView*>(tabs->currentWidget());
}

KivUnitView* KivDataWindow::CurrentKivUnitView() const
{
    return qobject_cast<KivUnitView*>(tabs->currentWidget());
}

void KivDataWindow::SetWindowIndex(int index)
{
    windowIndex = index;
    AggiornaWindowTitle();
}

void KivDataWindow::AboutToActivate()
{
    windowListAction->setChecked(true);
    CheckActivation();
}

void KivDataWindow::CheckActivation()
{
    TabDatiView* vista = CurrentTabDatiView();
    KivTableView* griglia = vista ? vista->GetTableView() : nullptr;
    if (griglia && griglia->underMouse())
        griglia->StartTemporaryDisableEditOnClick();
}

bool KivDataWindow::IsCurrentPosition(int dataId, int row, int ncd) const
{
    TabDatiView* vista = CurrentTabDatiView();
    return vista && vista->GetKivDataUnit() && vista->GetKivDataUnit()->GetId() == dataId
        && vista->IsCurrentPosition(row, ncd);
}

bool KivDataWindow::IsInCurrentSelection(int dataId, int row, int ncd) const
{
    TabDatiView* vista = CurrentTabDatiView();
    return vista && vista->GetKivDataUnit() && vista->GetKivDataUnit()->GetId() == dataId
        && vista->IsInCurrentSelection(row, ncd);
}

int KivDataWindow::GetCurrentStile() const
{
    KivUnitView* vista = CurrentKivUnitView();
    return vista ? vista->GetCurrentStile() : 0;
}

void KivDataWindow::AggiornaTabHeaders()
{
    for (int i = 0; i < tabs->count(); ++i) {
        auto* vista = qobject_cast<KivUnitView*>(tabs->widget(i));
        if (vista && vista->GetKivDataUnit())
            tabs->setTabText(i, vista->GetKivDataUnit()->GetHeader());
    }
}

void KivDataWindow::AggiornaWindowTitle()
{
    if (!cartella)
        return;
    QString titolo = cartella->GetTestoCaption(false);
    QString testoAzione = cartella->GetTestoCaption(true);
    if (windowIndex > 0) {
        const QString numero = QLatin1Char(':') + QString::number(windowIndex);
        titolo += numero;
        testoAzione += numero;
    }
    if (cartella->IsModified()) {
        titolo += QLatin1String(" (*)");
        testoAzione += QLatin1String(" (*)");
    }
    setWindowTitle(titolo);
    windowListAction->setText(testoAzione);
    emit captionChanged();
}

void KivDataWindow::RifareVisualizzazione()
{
    WaitToolAccess attesa(AppText(AppText::WAIT_OPERAZIONEINCORSO, -1), tabs->count());
    for (int i = 0; i < tabs->count(); ++i) {
        if (auto* vista = qobject_cast<KivUnitView*>(tabs->widget(i)))
            vista->RifareVisualizzazione();
        if (attesa.GetWaitTool() && !attesa->Step(1))
            break;
    }
}

void KivDataWindow::RifareZoom()
{
    for (int i = 0; i < tabs->count(); ++i) {
        if (auto* vista = qobject_cast<KivUnitView*>(tabs->widget(i)))
            vista->RifareZoom();
    }
}

void KivDataWindow::handleGotoTab(bool next)
{
    const int indice = tabs->currentIndex() + (next ? 1 : -1);
    if (indice >= 0 && indice < tabs->count())
        tabs->setCurrentIndex(indice);
}

void KivDataWindow::setVisible(bool visible)
{
    QWidget::setVisible(visible);
}

void KivDataWindow::retranslateUi()
{
    exportFileAction->setText(tr("Export f&ile"));
    const QString esporta = AppText(AppText::ARCHIVIA_TO, -1);
    archiviaExcel->setText(esporta.arg(QStringLiteral("Excel")) + QStringLiteral("..."));
    archiviaHtml->setText(esporta.arg(QStringLiteral("Html")) + QStringLiteral("..."));
    archiviaJCsv->setText(esporta.arg(QStringLiteral("JCsv")) + QStringLiteral("..."));
    archiviaXml->setText(esporta.arg(QStringLiteral("Xml")) + QStringLiteral("..."));
    archiviaOds->setText(esporta.arg(tr("OpenDocument spreadsheet")) + QStringLiteral("..."));
    archiviaPdf->setText(QString(AppText(AppText::SALVA_FILE_PDF, -1)) + QStringLiteral("..."));
    for (int i = 0; i < tabs->count(); ++i) {
        if (auto* vista = qobject_cast<KivUnitView*>(tabs->widget(i)))
            vista->retranslateUi();
    }
}

void KivDataWindow::CreateActions()
{
    windowListAction = new QAction(this);
    windowListAction->setCheckable(true);
    connect(windowListAction, &QAction::triggered, this, [this]() {
        show();
        setFocus();
    });
    exportFileAction = new QAction(this);
    archiviaExcel = new ActionPreferiti(this, QStringLiteral("ArchiviaExcel"), this);
    archiviaHtml = new ActionPreferiti(this, QStringLiteral("ArchiviaHtml"), this);
    archiviaJCsv = new ActionPreferiti(this, QStringLiteral("ArchiviaJCsv"), this);
    archiviaXml = new ActionPreferiti(this, QStringLiteral("ArchiviaXml"), this);
    archiviaPdf = new ActionPreferiti(this, QStringLiteral("ArchiviaPdf"), this);
    archiviaOds = new ActionPreferiti(this, QStringLiteral("ArchiviaOds"), this);
    archiviaPdf->setIcon(Pr2App::GetActionIcons(QLatin1String("pdfex")));
    if (WaitTool* attesa = ToolMgr::waitTool) {
        connect(attesa, &WaitTool::started, this, &KivDataWindow::AggiornaActions);
        connect(attesa, &WaitTool::started, this, &KivDataWindow::AggiornaViewActions);
        connect(attesa, &WaitTool::finished, this, &KivDataWindow::AggiornaActions);
        connect(attesa, &WaitTool::finished, this, &KivDataWindow::AggiornaViewActions);
    }
}

void KivDataWindow::CreateMenues()
{
    exportMenu.append(archiviaPdf);
    exportMenu.append(exportFileAction);
    auto* menu = new QMenu(this);
    menu->addAction(archiviaHtml);
    menu->addAction(archiviaExcel);
    menu->addAction(archiviaOds);
    menu->addAction(archiviaXml);
    menu->addAction(archiviaJCsv);
    exportFileAction->setMenu(menu);
}

void KivDataWindow::AggiornaActions()
{
    const bool libero = !(ToolMgr::waitTool && ToolMgr::waitTool->Running());
    for (QAction* azione : { exportFileAction, static_cast<QAction*>(archiviaExcel),
             static_cast<QAction*>(archiviaHtml), static_cast<QAction*>(archiviaJCsv),
             static_cast<QAction*>(archiviaXml), static_cast<QAction*>(archiviaPdf),
             static_cast<QAction*>(archiviaOds) })
        azione->setEnabled(libero);
}

QList<QMenu*> KivDataWindow::GetDataUnitMenus()
{
    KivUnitView* vista = CurrentKivUnitView();
    return vista ? vista->GetDataUnitMenus() : QList<QMenu*>();
}

QMenu* KivDataWindow::GetDataMenu()
{
    KivUnitView* vista = CurrentKivUnitView();
    return vista ? vista->GetDataMenu() : nullptr;
}

QMenu* KivDataWindow::GetEditMenu()
{
    KivUnitView* vista = CurrentKivUnitView();
    return vista ? vista->GetEditMenu() : nullptr;
}

QMenu* KivDataWindow::GetFormatMenu()
{
    KivUnitView* vista = CurrentKivUnitView();
    return vista ? vista->GetFormatMenu() : nullptr;
}

void KivDataWindow::SoftwareKeyboardChanged(int height)
{
    if (!bottomSpacer)
        return;
    bottomSpacer->changeSize(20, qMax(0, height), QSizePolicy::Minimum, QSizePolicy::Fixed);
    if (verticalLayout)
        verticalLayout->invalidate();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (TabDatiView* vista = CurrentTabDatiView()) {
        KivTableView* griglia = vista->GetTableView();
        if (griglia && griglia->currentIndex().isValid())
            griglia->scrollTo(griglia->currentIndex());
    }
}

void KivDataWindow::notImplemented()
{
    QMessageBox::information(
        this, tr("Information"), tr("This function is not yet implemented"), QMessageBox::Ok);
}

bool KivDataWindow::SysKey_GetSysKeyPlacement(bool& maximized, QRect& rect)
{
    if (!cartella)
        return false;
    QString testo;
    if (!cartella->SysKey_GetValue(
            testo, SysKeySection, SysKeyGroup, QStringLiteral("IsMaximized")))
        return false;
    maximized = !testo.isEmpty();
    int valori[4] = {};
    const char* chiavi[4] = { "PosLeft", "PosTop", "PosRight", "PosBottom" };
    for (int i = 0; i < 4; ++i) {
        if (!cartella->SysKey_GetValue(testo, SysKeySection, SysKeyGroup, QLatin1String(chiavi[i])))
            return false;
        // A text that is no number reads as 0, as the stored int it stands for.
        valori[i] = testo.trimmed().toInt();
        switch (i) {
        case 0:
            rect.setLeft(valori[i]);
            break;
        case 1:
            rect.setTop(valori[i]);
            break;
        case 2:
            rect.setRight(valori[i]);
            break;
        default:
            rect.setBottom(valori[i]);
        }
    }
    // A span wider than an int would make every size taken from the
    // rectangle overflow; such a placement cannot be restored.
    return spanFits(valori[0], valori[2]) && spanFits(valori[1], valori[3]);
}

void KivDataWindow::SysKey_SetSysKeyConValoriVariabili()
{
    if (!cartella)
        return;
    cartella->SysKey_SetValue(isMaximized() ? QStringLiteral("1") : QString(), SysKeySection,
        SysKeyGroup, QStringLiteral("IsMaximized"));
    QWidget* cornice = parentWidget() ? parentWidget() : this;
    if (!cornice->isMinimized() && !cornice->isMaximized()) {
        const QRect g = cornice->geometry();
        cartella->SysKey_SetValue(
            long(g.left()), SysKeySection, SysKeyGroup, QStringLiteral("PosLeft"));
        cartella->SysKey_SetValue(
            long(g.top()), SysKeySection, SysKeyGroup, QStringLiteral("PosTop"));
        cartella->SysKey_SetValue(
            long(g.right()), SysKeySection, SysKeyGroup, QStringLiteral("PosRight"));
        cartella->SysKey_SetValue(
            long(g.bottom()), SysKeySection, SysKeyGroup, QStringLiteral("PosBottom"));
    }
    for (int i = 0; i < tabs->count(); ++i) {
        if (auto* vista = qobject_cast<KivUnitView*>(tabs->widget(i)))
            vista->SysKey_SetSysKeyConValoriVariabili();
    }
}

void KivDataWindow::CurrentTabChanged()
{
    TabDatiView* vista = CurrentTabDatiView();
    if (vista && vista->GetTableView() && vista->GetTableView()->isVisible())
        vista->GetTableView()->setFocus();
}

bool KivDataWindow::OpenHelp()
{
    KivUnitView* vista = CurrentKivUnitView();
    return vista && vista->OpenHelp();
}

bool KivDataWindow::OpenHelpOfTable(const QString& prefix)
{
    KivUnitView* vista = CurrentKivUnitView();
    if (!vista)
        return false;
    if (vista->OpenHelp())
        return true;
    if (vista->GetKivDataUnit())
        HelpMgr::ShowTopic(prefix + QStringLiteral("::") + vista->GetKivDataUnit()->GetNameXML());
    return true;
}

void KivDataWindow::Redo()
{
    if (KivUnitView* vista = CurrentKivUnitView())
        vista->Redo();
}

bool KivDataWindow::RedoEnabled(QString& caption)
{
    KivUnitView* vista = CurrentKivUnitView();
    return vista && vista->RedoEnabled(caption);
}

void KivDataWindow::Undo()
{
    if (KivUnitView* vista = CurrentKivUnitView())
        vista->Undo();
}

bool KivDataWindow::UndoEnabled(QString& caption)
{
    KivUnitView* vista = CurrentKivUnitView();
    return vista && vista->UndoEnabled(caption);
}

void KivDataWindow::Anteprima()
{
    if (KivUnitView* vista = CurrentKivUnitView())
        vista->Anteprima();
}

void KivDataWindow::DocInvoiceOpen(int, int, int, QString) { }

void KivDataWindow::RigheAddOne()
{
    if (TabDatiView* vista = CurrentTabDatiView())
        vista->RigheAddOne();
}

void KivDataWindow::CampoRiprendiDaSopra()
{
    if (TabDatiView* vista = CurrentTabDatiView())
        vista->CampoRiprendiDaSopra();
}

void KivDataWindow::EseguiMacro()
{
    if (TabDatiView* vista = CurrentTabDatiView())
        vista->EseguiMacro();
}

bool KivDataWindow::EseguiMacroEnabled(QString& inputText)
{
    TabDatiView* vista = CurrentTabDatiView();
    return vista && vista->EseguiMacroEnabled(inputText);
}

void KivDataWindow::EseguiMacro(QString& inputText)
{
    if (TabDatiView* vista = CurrentTabDatiView())
        vista->EseguiMacro(inputText, QString());
}

void KivDataWindow::StileSetBold()
{
    if (TabDatiView* vista = CurrentTabDatiView())
        vista->StileSetBold();
}

void KivDataWindow::SetMarkColor(QColor toSet, MarksDetails::colorTypes detail)
{
    if (TabDatiView* vista = CurrentTabDatiView())
        vista->SetMarkColor(toSet, detail);
}

void KivDataWindow::FindNextMark()
{
    if (TabDatiView* vista = CurrentTabDatiView())
        vista->FindNextMark();
}

void KivDataWindow::EditCopy()
{
    if (KivUnitView* vista = CurrentKivUnitView())
        vista->EditCopy();
}

void KivDataWindow::EditCut()
{
    if (KivUnitView* vista = CurrentKivUnitView())
        vista->EditCut();
}

void KivDataWindow::EditPaste()
{
    if (KivUnitView* vista = CurrentKivUnitView())
        vista->EditPaste();
}

void KivDataWindow::TestoFind()
{
    if (TabDatiView* vista = CurrentTabDatiView())
        vista->TestoFind();
}

void KivDataWindow::TestoFindNext()
{
    if (TabDatiView* vista = CurrentTabDatiView())
        vista->TestoFindNext();
}

void KivDataWindow::TestoReplace()
{
    if (TabDatiView* vista = CurrentTabDatiView())
        vista->TestoReplace();
}

int KivDataWindow::TestoFindAll(StruFindReplace& request)
{
    if (!cartella)
        return 0;
    if (ToolMgr::findMgr)
        ToolMgr::findMgr->ClearList(cartella);
    if (!request.allTables) {
        TabDatiView* vista = CurrentTabDatiView();
        return vista ? vista->TestoFindAll(request) : 0;
    }
    // The selected area belongs to the current table only.
    int found = 0;
    for (TabDatiView* vista : tableViews()) {
        StruFindReplace perTable = request;
        perTable.selectedAreaOnly = false;
        found += vista->TestoFindAll(perTable);
        request.lastText = perTable.lastText;
    }
    return found;
}

void KivDataWindow::SelectAll()
{
    if (KivUnitView* vista = CurrentKivUnitView())
        vista->SelectAll();
}

bool KivDataWindow::SchedaContoVisualizza(QString, VisualizzaFlags)
{
    return false;
}

void KivDataWindow::SchedaFatturaVisualizza(int, int, int, QString) { }

void KivDataWindow::FormatoPaginaModifica()
{
    if (KivUnitView* vista = CurrentKivUnitView())
        vista->FormatoPaginaModifica();
}

void KivDataWindow::Stampa()
{
    if (KivUnitView* vista = CurrentKivUnitView())
        vista->Stampa();
}

void KivDataWindow::StampaInPdf()
{
    if (TabDatiView* vista = CurrentTabDatiView())
        vista->RigheEsportaPdf();
}

void KivDataWindow::ListaCampiModifica()
{
    if (TabDatiView* vista = CurrentTabDatiView())
        vista->ListaCampiModifica();
}

void KivDataWindow::RecuperaInfo(InfoMessages& info)
{
    if (KivUnitView* vista = CurrentKivUnitView())
        vista->RecuperaInfo(info);
}

void KivDataWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    else
        QWidget::changeEvent(event);
}

QString KivDataWindow::saveQuestionText() const
{
    return QString(AppMsg(AppMsg::SALVAREKIVAPP, -1)).arg(cartella->GetTestoCaption(true));
}

void KivDataWindow::closeEvent(QCloseEvent* event)
{
    if ((ToolMgr::waitTool && ToolMgr::waitTool->Running()) || (cartella && cartella->IsSaving())) {
        event->ignore();
        return;
    }
    if (cartella && cartella->IsModified()) {
        const QString testo = saveQuestionText();
        const QMessageBox::StandardButton risposta = KivMessageBox::Question(testo,
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save,
            this);
        if (risposta == QMessageBox::Save) {
            if (!SalvaFile()) {
                event->ignore();
                return;
            }
        } else if (risposta != QMessageBox::Discard) {
            event->ignore();
            return;
        }
    }
    if (KDWindowMangager* manager = windowManager())
        manager->activatePreviousKivWindow();
    event->accept();
}

void KivDataWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (KivUnitView* vista = CurrentKivUnitView())
        vista->setFocus();
}
