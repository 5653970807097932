#include "ui/panels/dlgfindandreplace.h"

#include "base/app/toolmgr.h"
#include "ui/tabdatiview.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPointer<DlgFindAndReplace> openDialog;
// Enough to come back to recent searches without the lists growing for the
// whole session.
constexpr int MaxHistory = 20;

void putOnTop(QComboBox* combo, const QString& text)
{
    const int at = combo->findText(text);
    if (at >= 0)
        combo->removeItem(at);
    combo->insertItem(0, text);
    combo->setCurrentIndex(0);
}

void showHistory(QComboBox* combo, const QStringList& history, const QString& text)
{
    combo->clear();
    combo->addItems(history);
    putOnTop(combo, text);
}

void remember(QStringList& history, const QString& text)
{
    if (text.isEmpty())
        return;
    history.removeAll(text);
    history.prepend(text);
    while (history.size() > MaxHistory)
        history.removeLast();
}

} // namespace

DlgFindAndReplace::DlgFindAndReplace(QWidget* parent)
    : QDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    findCombo = new QComboBox(this);
    replaceCombo = new QComboBox(this);
    for (QComboBox* combo : { findCombo, replaceCombo }) {
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
    }
    matchCaseCheckBox = new QCheckBox(tr("Match case"), this);
    wholeWordsOnlyCheckBox = new QCheckBox(tr("Whole words only"), this);
    selectedAreaOnlyCheckBox = new QCheckBox(tr("Selected area only"), this);
    findNextButton = new QPushButton(tr("Find next"), this);
    findPreviousButton = new QPushButton(tr("Find previous"), this);
    findAllButton = new QPushButton(tr("Find all"), this);
    replaceButton = new QPushButton(tr("Replace"), this);
    replaceAllButton = new QPushButton(tr("Replace all"), this);

    auto* fields = new QFormLayout;
    fields->addRow(tr("Find:"), findCombo);
    fields->addRow(tr("Replace with:"), replaceCombo);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button :
        { findNextButton, findPreviousButton, findAllButton, replaceButton, replaceAllButton })
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(matchCaseCheckBox);
    layout->addWidget(wholeWordsOnlyCheckBox);
    layout->addWidget(selectedAreaOnlyCheckBox);
    layout->addLayout(buttons);

    connect(findNextButton, &QPushButton::clicked, this, [this] { findNext(false); });
    connect(findPreviousButton, &QPushButton::clicked, this, [this] { findNext(true); });
    connect(findAllButton, &QPushButton::clicked, this, &DlgFindAndReplace::findAll);
    connect(replaceButton, &QPushButton::clicked, this, &DlgFindAndReplace::replaceOne);
    connect(replaceAllButton, &QPushButton::clicked, this, &DlgFindAndReplace::replaceAll);
}

void DlgFindAndReplace::ShowDialog(const StruFindReplace& request, TabDatiView* view)
{
    if (!openDialog)
        openDialog = new DlgFindAndReplace(QApplication::activeWindow());
    openDialog->setRequest(request, view);
    openDialog->show();
    openDialog->raise();
}

bool DlgFindAndReplace::CloseDialog()
{
    return !openDialog || openDialog->close();
}

DlgFindAndReplace* DlgFindAndReplace::instance()
{
    return openDialog;
}

void DlgFindAndReplace::setRequest(const StruFindReplace& value, TabDatiView* target)
{
    request = value;
    view = target;
    setWindowTitle(request.replaceMode ? tr("Find and replace") : tr("Find"));
    showHistory(findCombo, request.findHistory, request.findText);
    showHistory(replaceCombo, request.replaceHistory, request.replaceText);
    for (QWidget* widget : { static_cast<QWidget*>(replaceCombo),
             static_cast<QWidget*>(replaceButton), static_cast<QWidget*>(replaceAllButton) })
        widget->setVisible(request.replaceMode);
    matchCaseCheckBox->setChecked(request.caseMode == 1);
    wholeWordsOnlyCheckBox->setChecked(request.wholeWord);
    selectedAreaOnlyCheckBox->setEnabled(request.selectedAreaOnly);
    selectedAreaOnlyCheckBox->setChecked(request.selectedAreaOnly);
}

bool DlgFindAndReplace::takeFields()
{
    request.findText = findCombo->currentText();
    request.replaceText = replaceCombo->currentText();
    request.caseMode = matchCaseCheckBox->isChecked() ? 1 : 0;
    request.wholeWord = wholeWordsOnlyCheckBox->isChecked();
    request.selectedAreaOnly = selectedAreaOnlyCheckBox->isChecked();
    request.textForm = StruFindReplace::EditorText;
    if (request.findText.isEmpty())
        return false;
    remember(request.findHistory, request.findText);
    if (request.replaceMode)
        remember(request.replaceHistory, request.replaceText);
    // The next dialog offers what was searched, whatever happens next.
    StruFindReplace shared = ToolMgr::GetDatiFind();
    shared.findHistory = request.findHistory;
    shared.replaceHistory = request.replaceHistory;
    ToolMgr::SetDatiFind(shared);
    return !view.isNull();
}

void DlgFindAndReplace::findNext(bool backwards)
{
    if (!takeFields())
        return;
    view->TestoFindNext(request, backwards, true);
    ToolMgr::SetDatiFind(request);
}

void DlgFindAndReplace::findAll()
{
    if (takeFields())
        view->TestoFindAll(request);
}

void DlgFindAndReplace::replaceOne()
{
    if (!takeFields())
        return;
    // Replace the match under the cursor, then move on to the next one.
    view->TestoReplace(request);
    view->TestoFindNext(request, false, true);
    ToolMgr::SetDatiFind(request);
}

void DlgFindAndReplace::replaceAll()
{
    if (takeFields())
        view->TestoReplaceAll(request);
}
