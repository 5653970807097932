#include "ui/panels/dlgfindandreplace.h"

#include "base/services/appmsg.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/tables/posizione.h"
#include "ui/documentwindow/kdwindowmangager.h"
#include "ui/documentwindow/kivdatawindow.h"
#include "ui/tableview/tabdatiview.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QDesktopWidget>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<DlgFindAndReplace> DlgFindAndReplace::dlgInstance;

namespace {

// The history's entries with the newest on top, then the text itself on
// top of them, also when the history holds it already.
void fillCombo(QComboBox* combo, const QStringList& history, const QString& text)
{
    combo->clear();
    for (const QString& entry : history) {
        if (!entry.isEmpty())
            combo->insertItem(0, entry);
    }
    if (!text.isEmpty())
        combo->insertItem(0, text);
    combo->setCurrentIndex(0);
}

// The text becomes the newest entry, once.
void remember(QStringList& history, const QString& text)
{
    if (text.isEmpty())
        return;
    history.removeAll(text);
    history.append(text);
}

Posizione startOf(const StruFindReplace& request)
{
    return Posizione(request.startColumn, request.startRow);
}

Posizione foundOf(const StruFindReplace& request)
{
    return Posizione(request.foundColumn, request.foundRow);
}

} // namespace

DlgFindAndReplace::DlgFindAndReplace(QWidget* parent)
    : DlgBase(parent)
{
    setObjectName(QStringLiteral("DlgFindAndReplace"));
    setWindowTitle(tr("Find and replace"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    auto* findLabel = new QLabel(tr("Search &text"), this);
    findCombo = new QComboBox(this);
    replaceLabel = new QLabel(tr("Replace wit&h"), this);
    replaceCombo = new QComboBox(this);
    for (QComboBox* combo : { findCombo, replaceCombo }) {
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->completer()->setCaseSensitivity(Qt::CaseSensitive);
    }
    findLabel->setBuddy(findCombo);
    replaceLabel->setBuddy(replaceCombo);

    auto* options = new QGroupBox(tr("Options"), this);
    wholeWordsOnlyCheckBox = new QCheckBox(tr("Whole &words only"), options);
    matchCaseCheckBox = new QCheckBox(tr("&Match case"), options);
    selectedAreaOnlyCheckBox = new QCheckBox(tr("Selected area onl&y"), options);
    auto* optionsLayout = new QVBoxLayout(options);
    optionsLayout->addWidget(wholeWordsOnlyCheckBox);
    optionsLayout->addWidget(matchCaseCheckBox);
    optionsLayout->addWidget(selectedAreaOnlyCheckBox);

    replaceButton = new QPushButton(tr("&Replace"), this);
    replaceAllButton = new QPushButton(tr("Replace a&ll"), this);
    findNextButton = new QPushButton(this);
    findPreviousButton = new QPushButton(this);
    findAllButton = new QPushButton(tr("Find &all"), this);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Close | QDialogButtonBox::Help, this);

    auto* fields = new QGridLayout;
    fields->addWidget(findLabel, 0, 0);
    fields->addWidget(findCombo, 0, 1);
    fields->addWidget(replaceLabel, 1, 0);
    fields->addWidget(replaceCombo, 1, 1);
    fields->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button :
        { replaceButton, replaceAllButton, findNextButton, findPreviousButton, findAllButton }) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addWidget(buttonBox);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(options);
    layout->addLayout(buttons);

    QWidget* order[] = { findCombo, replaceCombo, wholeWordsOnlyCheckBox, matchCaseCheckBox,
        selectedAreaOnlyCheckBox, replaceButton, replaceAllButton, findNextButton,
        findPreviousButton, findAllButton };
    for (size_t i = 1; i < sizeof(order) / sizeof(order[0]); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(buttonBox, &QDialogButtonBox::accepted, this, &DlgFindAndReplace::CloseDialog);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &DlgFindAndReplace::CloseDialog);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgBase::helpRequested);
    connect(findAllButton, &QPushButton::clicked, this, &DlgFindAndReplace::FindAllClicked);
    connect(findNextButton, &QPushButton::clicked, this, &DlgFindAndReplace::FindNextClicked);
    connect(
        findPreviousButton, &QPushButton::clicked, this, &DlgFindAndReplace::FindPreviousClicked);
    connect(replaceButton, &QPushButton::clicked, this, &DlgFindAndReplace::ReplaceClicked);
    connect(replaceAllButton, &QPushButton::clicked, this, &DlgFindAndReplace::ReplaceAllClicked);

    SetMode(ModeFind);
    RestoreWindowSettings();
}

DlgFindAndReplace::DlgFindAndReplace(const StruFindReplace& request, QWidget* parent)
    : DlgFindAndReplace(parent)
{
    SetParametri(request);
}

void DlgFindAndReplace::ShowDialog(const StruFindReplace& request)
{
    if (!dlgInstance)
        dlgInstance = new DlgFindAndReplace(QApplication::activeWindow());
    dlgInstance->SetParametri(request);
    dlgInstance->show();
    dlgInstance->activateWindow();
    dlgInstance->raise();
}

bool DlgFindAndReplace::CloseDialog()
{
    return !dlgInstance || dlgInstance->close();
}

void DlgFindAndReplace::SetDialogStayOnTop(bool onTop)
{
    if (!dlgInstance)
        return;
    const Qt::WindowFlags flags = dlgInstance->windowFlags();
    const Qt::WindowFlags wanted
        = onTop ? flags | Qt::WindowStaysOnTopHint : flags & ~Qt::WindowStaysOnTopHint;
    if (wanted == flags)
        return;
    // Changing the flags hides the window.
    dlgInstance->setWindowFlags(wanted);
    QWidget* parent = dlgInstance->parentWidget();
    if (!parent || parent->isVisible())
        dlgInstance->show();
}

DlgFindAndReplace* DlgFindAndReplace::instance()
{
    return dlgInstance;
}

void DlgFindAndReplace::SetParametri(const StruFindReplace& value)
{
    request = value;
    SetMode(request.replaceMode ? ModeFindAndReplace : ModeFind);
    selectedAreaOnlyCheckBox->setEnabled(request.selectedAreaOnly);
    AggiornaDatiDlg();
}

void DlgFindAndReplace::SetMode(DialogMode value)
{
    mode = value;
    const bool replacing = mode == ModeFindAndReplace;
    setWindowTitle(replacing ? tr("Find and replace") : tr("Find"));
    replaceLabel->setVisible(replacing);
    replaceCombo->setVisible(replacing);
    replaceButton->setVisible(replacing);
    replaceAllButton->setVisible(replacing);
    findPreviousButton->setVisible(!replacing);
    findPreviousButton->setText(tr("Find &previous"));
    findNextButton->setText(tr("&Find next"));
    replaceButton->setDefault(replacing);
    findNextButton->setDefault(!replacing);
}

void DlgFindAndReplace::AggiornaDatiDlg()
{
    selectedAreaOnlyCheckBox->setChecked(request.selectedAreaOnly);
    wholeWordsOnlyCheckBox->setChecked(request.wholeWord);
    matchCaseCheckBox->setChecked(request.caseMode != 0);
    fillCombo(findCombo, request.findHistory, request.findText);
    findCombo->lineEdit()->selectAll();
    fillCombo(replaceCombo, request.replaceHistory, request.replaceText);
}

bool DlgFindAndReplace::LeggiDatiDialog()
{
    request.wholeWord = wholeWordsOnlyCheckBox->isChecked();
    request.caseMode = matchCaseCheckBox->isChecked() ? 1 : 0;
    request.selectedAreaOnly = selectedAreaOnlyCheckBox->isChecked();
    request.textForm = StruFindReplace::EditorText;
    request.findText = findCombo->currentText();
    remember(request.findHistory, request.findText);
    if (mode == ModeFindAndReplace) {
        request.replaceText = replaceCombo->currentText();
        remember(request.replaceHistory, request.replaceText);
    }
    request.allTables
        = !(selectedAreaOnlyCheckBox->isEnabled() && selectedAreaOnlyCheckBox->isChecked());
    return true;
}

KivDataWindow* DlgFindAndReplace::GetKivDataWindow() const
{
    auto* windows = qobject_cast<KDWindowMangager*>(ToolMgr::GetWinMgr());
    return windows ? windows->currentKivWindow() : nullptr;
}

TabDatiView* DlgFindAndReplace::GetTabDatiView() const
{
    KivDataWindow* window = GetKivDataWindow();
    return window ? qobject_cast<TabDatiView*>(window->CurrentKivUnitView()) : nullptr;
}

bool DlgFindAndReplace::findNextOrPrevious(bool previous)
{
    TabDatiView* view = GetTabDatiView();
    if (!view)
        return false;
    LeggiDatiDialog();
    // The view tells the user when nothing is found.
    if (!view->TestoFindNext(request, previous, false))
        return false;
    updateSelection(view, foundOf(request), startOf(request));
    request.startRow = request.foundRow;
    request.startColumn = request.foundColumn;
    ToolMgr::SetDatiFind(request);
    return true;
}

bool DlgFindAndReplace::FindNext()
{
    return findNextOrPrevious(false);
}

bool DlgFindAndReplace::FindPrevious()
{
    return findNextOrPrevious(true);
}

// Inside a selected area the match becomes the cursor cell and the area
// stays selected; elsewhere the match alone is selected.
void DlgFindAndReplace::updateSelection(
    TabDatiView* view, const Posizione& found, const Posizione& start)
{
    if (request.selectedAreaOnly && !view->GetTabViewSelection().isEmpty()) {
        if (found == start)
            return;
        view->SetSelection(start, QItemSelectionModel::Select);
        view->SetSelection(found, QItemSelectionModel::Deselect | QItemSelectionModel::Current);
        return;
    }
    view->SetCurrentPosition(found);
}

void DlgFindAndReplace::notFound()
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(AppMsg(AppMsg::ERR_TESTONONTROV, -1), request.findText, nullptr);
}

bool DlgFindAndReplace::FindAll()
{
    KivDataWindow* window = GetKivDataWindow();
    if (!window)
        return false;
    LeggiDatiDialog();
    ToolMgr::SetDatiFind(request);
    if (window->TestoFindAll(request) == 0) {
        notFound();
        return false;
    }
    return true;
}

void DlgFindAndReplace::Replace()
{
    TabDatiView* view = GetTabDatiView();
    if (!view)
        return;
    LeggiDatiDialog();
    view->TestoReplace(request);
    FindNext();
}

void DlgFindAndReplace::ReplaceAll()
{
    TabDatiView* view = GetTabDatiView();
    if (!view)
        return;
    LeggiDatiDialog();
    if (view->TestoReplaceAll(request) == 0)
        notFound();
    request.startRow = request.foundRow;
    request.startColumn = request.foundColumn;
    ToolMgr::SetDatiFind(request);
}

bool DlgFindAndReplace::FindAllClicked()
{
    if (!busy.tryLock())
        return false;
    const bool found = FindAll();
    busy.unlock();
    return found;
}

bool DlgFindAndReplace::FindNextClicked()
{
    if (!busy.tryLock())
        return false;
    const bool found = FindNext();
    busy.unlock();
    return found;
}

bool DlgFindAndReplace::FindPreviousClicked()
{
    if (!busy.tryLock())
        return false;
    const bool found = FindPrevious();
    busy.unlock();
    return found;
}

void DlgFindAndReplace::ReplaceClicked()
{
    if (!busy.tryLock())
        return;
    Replace();
    busy.unlock();
}

void DlgFindAndReplace::ReplaceAllClicked()
{
    if (!busy.tryLock())
        return;
    ReplaceAll();
    busy.unlock();
}

void DlgFindAndReplace::enterEvent(QEvent* event)
{
    if (TabDatiView* view = GetTabDatiView())
        selectedAreaOnlyCheckBox->setEnabled(!view->GetTabViewSelection().isEmpty());
    DlgBase::enterEvent(event);
}

void DlgFindAndReplace::closeEvent(QCloseEvent* event)
{
    if (!busy.tryLock()) {
        // A command runs: it is asked to stop, and the window stays.
        if (ToolMgr::waitTool)
            ToolMgr::waitTool->Cancel();
        event->ignore();
        return;
    }
    busy.unlock();
    SaveWindowSettings();
    event->accept();
}

void DlgFindAndReplace::SaveWindowSettings()
{
    ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    if (!settings)
        return;
    settings->FindAndReplaceWindow
        = QStringLiteral("%1 %2 %3 %4 ").arg(pos().x()).arg(pos().y()).arg(width()).arg(height());
}

// A place off every screen, or a size of nothing, keeps the form's own.
void DlgFindAndReplace::RestoreWindowSettings()
{
    const ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    if (!settings || settings->FindAndReplaceWindow.isEmpty())
        return;
    const QStringList parts
        = settings->FindAndReplaceWindow.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    int values[4] = { 0, 0, 0, 0 };
    for (int i = 0; i < 4 && i < parts.size(); ++i)
        values[i] = parts.at(i).toInt();
    const QRect rect(values[0], values[1], values[2], values[3]);
    if (!rect.intersects(QApplication::desktop()->geometry()))
        return;
    resize(rect.size());
    move(rect.topLeft());
}
