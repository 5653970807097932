// The document window's edit bar on the table view: idle it shows the current
// cell; once it takes the focus it edits that cell, whose display follows the
// typed text until OK, a committing key, leaving the bar or reset ends the
// edit. Several views may be bound to one bar; only the visible one acts.
#include "ui/tableview/tabdatiview.h"

#include "base/models/kivtablemodel.h"
#include "ui/desktop/kivkeysequence.h"
#include "ui/tableview/kivdelegate.h"
#include "ui/widgets/kivlineedit.h"
#include "ui/widgets/kivtablefloatingtoolbar.h"
#include "ui/widgets/kivtableview.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QToolButton>

namespace {

constexpr int UnboundMaxLength = 32767;

bool matchesSequence(const QKeyEvent* event, const QKeySequence& sequence)
{
    const QKeySequence typed(event->key() | int(event->modifiers()));
    return typed.matches(sequence) == QKeySequence::ExactMatch;
}

} // namespace

KivLineEdit* TabDatiView::GetEditBar() const
{
    return editBar;
}

void TabDatiView::editBarSetEdit(KivLineEdit* edit)
{
    if (editBar) {
        disconnect(editBar, nullptr, this, nullptr);
        editBar->removeEventFilter(this);
    }
    editBarEditing = false;
    editBar = edit;
    if (delegate) {
        if (edit)
            delegate->setMirroringEditor(edit);
        else
            delegate->resetMirroringEditor();
    }
    if (!edit)
        return;
    connect(edit, &QLineEdit::textChanged, this, &TabDatiView::editBarCellEditorTextChanged);
    connect(edit, &KivLineEdit::clickOk, this, &TabDatiView::editBarCellEditorClickOk);
    connect(edit, &KivLineEdit::clickReset, this, &TabDatiView::editBarCellEditorClickReset);
    connect(edit, &KivLineEdit::gotFocus, this, &TabDatiView::editBarCellEditorGotFocus);
    connect(
        edit, &QLineEdit::editingFinished, this, &TabDatiView::editBarCellEditorEditingFinished);
    connect(
        edit, &KivLineEdit::completionDone, this, &TabDatiView::editBarCellEditorCompletionDone);
    edit->installEventFilter(this);
}

void TabDatiView::editBarReset()
{
    if (!editBar)
        return;
    disconnect(editBar, nullptr, this, nullptr);
    editBar->removeEventFilter(this);
    editBar->setMaxLength(UnboundMaxLength);
    editBar->setValidator(nullptr);
    // A list left from this view's last edit must not outlive its document.
    editBar->setKivCompleter(nullptr);
    // The cell editors of this view no longer copy into a bar it gave back.
    if (delegate)
        delegate->resetMirroringEditor();
    editBar = nullptr;
    editBarEditing = false;
}

void TabDatiView::editBarUpdate()
{
    const QModelIndex current = tbvVista->currentIndex();
    if (delegate)
        delegate->floatingBarIndex = current;
    if (!editBar)
        return;
    if (current.isValid() && model) {
        editBar->setEditingValue(model->data(current, Qt::EditRole).toString());
        editBar->setReadOnly(!(model->flags(current) & Qt::ItemIsEditable));
    } else {
        editBar->clear();
    }
}

void TabDatiView::editBarCellEditorGotFocus()
{
    if (!isVisible() || editBarEditing || !model)
        return;
    const QModelIndex current = tbvVista->currentIndex();
    if (!current.isValid() || !tableCheckBeforeEdit(current))
        return;
    editorOpen = true;
    editBarEditing = true;
    editBarCellEditorInitialize(current);
}

void TabDatiView::editBarCellEditorInitialize(QModelIndex index)
{
    if (!model || !editBar)
        return;
    model->editBarIndex = index;
    model->editBarText = model->data(index, Qt::EditRole).toString();
    editBar->setEditingValue(model->editBarText);
    editBar->focusLostSinceInit = false;
    editBar->removeCompleterOnFocusOut = false;
    KivDelegate::setEditorLimits(editBar, model->retrieveColonna(index.column()));
    KivDelegate::setCompleterToKivLineEdit(index, editBar);
    editBar->emitEditDataSetted(model->editBarText, false);
    // The cell's list serves this edit only.
    if (editBar->focusLostSinceInit)
        editBar->removeKivCompleter();
    else
        editBar->removeCompleterOnFocusOut = true;
}

void TabDatiView::editBarCellEditorTextChanged(QString text)
{
    if (!isVisible() || !model || !editBar || !editBar->hasFocus()
        || !model->editBarIndex.isValid())
        return;
    model->editBarText = editBar->text();
    tbvVista->update(model->editBarIndex);
    // The cell shows the typed text at once; the user's next keys wait.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The top-level window is the main window's; it is left alone.
    const QWidget* top = tbvVista->window();
    for (QWidget* widget = tbvVista; widget && widget != top; widget = widget->parentWidget())
        widget->update();
    editBar->update();
    if (QWidget* parent = editBar->parentWidget())
        parent->update();
}

void TabDatiView::storeEditBarText(const QModelIndex& cell)
{
    if (delegate)
        delegate->setModelData(editBar, model, cell);
}

// A hidden view leaves the edit as it is, but the edit is over for its
// floating bar: shown again, the view offers the bar.
void TabDatiView::editBarCellEditorClickOk(QEvent* e)
{
    editorOpen = false;
    if (!isVisible())
        return;
    if (!model || !editBar)
        return;
    const QModelIndex cell = model->editBarIndex;
    if (cell.isValid()) {
        tbvVista->setUpdatesEnabled(false);
        editBarEditing = false;
        storeEditBarText(cell);
        model->editBarIndex = QModelIndex();
        tbvVista->clearSelection();
        tbvVista->setUpdatesEnabled(true);
        tbvVista->setCurrentIndex(cell);
        if (e && e->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(e);
            // Any other key, the bar's Return button among them, stays on
            // the edited cell.
            const bool down = matchesSequence(key, QKeySequence(Qt::CTRL | Qt::Key_Down));
            if (key->key() == Qt::Key_Backtab)
                moveFrom(cell, KivTableView::NextLeft);
            else if (key->key() == Qt::Key_Tab)
                moveFrom(cell, KivTableView::NextRight);
            else if (down)
                moveFrom(cell, KivTableView::NextDown);
        }
        editBarUpdate();
    }
    tbvVista->setFocus(Qt::OtherFocusReason);
}

void TabDatiView::editBarCellEditorClickReset()
{
    editorOpen = false;
    if (!isVisible())
        return;
    if (!model || !model->editBarIndex.isValid())
        return;
    editBarEditing = false;
    const QModelIndex cell = model->editBarIndex;
    model->editBarIndex = QModelIndex();
    tbvVista->setFocus(Qt::OtherFocusReason);
    tbvVista->update(cell);
}

void TabDatiView::editBarCellEditorEditingFinished()
{
    if (editBarEditing)
        editBarCellEditorLeaveEdit();
}

void TabDatiView::editBarCellEditorLeaveEdit()
{
    editorOpen = false;
    if (!isVisible())
        return;
    editBarEditing = false;
    if (!model || !editBar)
        return;
    const QModelIndex cell = model->editBarIndex;
    if (!cell.isValid())
        return;
    // A chosen list entry that names a macro runs it; its text is no value.
    if (editBar->getExecuteMacroOnCompletionDone())
        EseguiMacro();
    else
        storeEditBarText(cell);
    model->editBarIndex = QModelIndex();
    tbvVista->setCurrentIndex(cell);
    editBar->setEditingValue(model->data(cell, Qt::EditRole).toString());
}

void TabDatiView::editBarCellEditorCompletionDone()
{
    if (!isVisible())
        return;
    editBarCellEditorLeaveEdit();
    tbvVista->setFocus(Qt::OtherFocusReason);
}

// The keys of the edit bar that end its edit; Escape resets the bar and still
// reaches it.
bool TabDatiView::editBarKeyPress(QKeyEvent* event)
{
    const bool down = matchesSequence(event, kivKeySequence::get(kivKeySequence::EndOfBlock));
    if (down || matchesSequence(event, kivKeySequence::get(kivKeySequence::StartOfBlock))) {
        editBar->deselect();
        editBar->btnOkClicked(nullptr);
        tbvVista->selectNextCell(down ? KivTableView::NextDown : KivTableView::NextUp);
        return true;
    }
    if (matchesSequence(event, kivKeySequence::get(kivKeySequence::CopyPreviousCellAdvance))) {
        CampoRiprendiDaSopraPoiNext();
        return true;
    }
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        editBar->deselect();
        editBar->btnOkClicked(event);
        return true;
    case Qt::Key_Escape:
        editBar->btnResetClicked();
        return false;
    default:
        return false;
    }
}

bool TabDatiView::eventFilter(QObject* watched, QEvent* event)
{
    // A double click on a floating tool bar button would run its action a
    // second time.
    if (event->type() == QEvent::MouseButtonDblClick && floatingToolbar
        && qobject_cast<QToolButton*>(watched) && watched->parent() == floatingToolbar) {
        event->accept();
        return true;
    }
    // The type first: a bar being destroyed still sends its last events.
    if (event->type() != QEvent::KeyPress || !isVisible() || !editBar || watched != editBar)
        return false;
    return editBarKeyPress(static_cast<QKeyEvent*>(event));
}
