// The keys of the table view: every key press of the grid passes here before
// the grid's own handling, to move like a spreadsheet, start edits, refuse
// blocked cells with the reason, and fill dates and times with a dot.
#include "ui/tableview/tabdatiview.h"

#include "base/document/kivaction.h"
#include "base/models/kivtablemodel.h"
#include "base/services/appmsg.h"
#include "base/services/apptext.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "system/cdate.h"
#include "system/ctime.h"
#include "system/languagedll.h"
#include "ui/desktop/kivkeysequence.h"
#include "ui/tableview/kivdelegate.h"
#include "ui/widgets/kivlabel.h"
#include "ui/widgets/kivlineedit.h"
#include "ui/widgets/kivtableview.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

namespace {

bool matchesSequence(const QKeyEvent* event, const QKeySequence& sequence)
{
    const QKeySequence typed(event->key() | int(event->modifiers()));
    return typed.matches(sequence) == QKeySequence::ExactMatch;
}

bool matchesEntry(const QKeyEvent* event, int entry)
{
    return matchesSequence(event, kivKeySequence::get(entry));
}

bool nextCellOnEnter()
{
    return ToolMgr::impostazioniBase && ToolMgr::impostazioniBase->NextCellOnEnter;
}

// The block reasons the user is told about, as the model gives them.
bool isToldReason(const QString& reason)
{
    for (AppMsg::TextId id : { AppMsg::ERR_CELLAPROT, AppMsg::ERR_RIGHEPROT, AppMsg::ERR_COLPROT,
             AppMsg::ERR_TABPROT, AppMsg::ERR_COLNONEDITABLE }) {
        if (reason == QString::number(id))
            return true;
    }
    return false;
}

} // namespace

void TabDatiView::TableBeforeKeyPress(beforeQKeyEvent& beforeEvent)
{
    QKeyEvent* event = beforeEvent.event;
    if (!event || !model)
        return;
    const QModelIndex current = tbvVista->currentIndex();
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool returnKey = key == Qt::Key_Return || key == Qt::Key_Enter;

    if (returnKey && ((modifiers & Qt::AltModifier) || nextCellOnEnter())) {
        if (model->isEmptyBottomLine(current.row()))
            addNewLine();
        moveFrom(current, KivTableView::NextDown);
        beforeEvent.handled = true;
        return;
    }
    const bool plain = modifiers == Qt::NoModifier || (modifiers & Qt::KeypadModifier);
    if (plain && (key == Qt::Key_Tab || key == Qt::Key_Backtab || returnKey)) {
        if (key == Qt::Key_Backtab) {
            moveFrom(current, KivTableView::NextLeft);
        } else {
            if (tbvVista->isLastVisibleCell(current))
                addNewLine();
            moveFrom(current, KivTableView::NextRight);
        }
        beforeEvent.handled = true;
        return;
    }
    if (key == Qt::Key_Space || key == Qt::Key_Backspace) {
        startEdit(beforeEvent, current);
        return;
    }
    if (key == Qt::Key_Escape) {
        if (delegate && delegate->hasCopiedCells())
            QGuiApplication::clipboard()->clear();
        return;
    }
    if (matchesSequence(event, kivKeySequence::getEditKeySequence())) {
        startEdit(beforeEvent, current);
        return;
    }
    if (event->matches(QKeySequence::Delete)) {
        eliminaContenutoSelezioneConUndo(AppText::UNDO_MODIFICA);
        beforeEvent.handled = true;
        return;
    }
    // Copy from above over the whole selection, then on to the right with
    // only the new cell selected.
    if (matchesEntry(event, kivKeySequence::CopyPreviousCellAdvance)) {
        CampoRiprendiDaSopra();
        tbvVista->selectNextCell(KivTableView::NextRight);
        const QModelIndex next = tbvVista->currentIndex();
        tbvVista->clearSelection();
        tbvVista->setCurrentIndex(next);
        beforeEvent.handled = true;
        return;
    }
    if (matchesEntry(event, kivKeySequence::NextTable)
        || matchesEntry(event, kivKeySequence::PreviousTable)) {
        emit gotoTab(matchesEntry(event, kivKeySequence::NextTable));
        beforeEvent.handled = true;
        return;
    }
    if (matchesEntry(event, kivKeySequence::NextView)
        || matchesEntry(event, kivKeySequence::PreviousView)) {
        selectNeighbourVistaLabel(matchesEntry(event, kivKeySequence::NextView));
        beforeEvent.handled = true;
        return;
    }
    const QString text = event->text();
    if (text.isEmpty())
        return;
    if (!(model->flags(current) & Qt::ItemIsEditable)) {
        tableCheckBeforeEdit(current);
        beforeEvent.handled = true;
        return;
    }
    if (!text.startsWith(QLatin1Char('.')))
        return;
    const TipoColonna column = currentColumn();
    const int type = column.GetDefCampo().tipo;
    if (type != TVC_DATA && type != TVC_ORA)
        return;
    const QString now = type == TVC_DATA ? CDate::DataOggi() : CTime::OraAdesso();
    model->setData(current,
        column.GetDefCampo().ConvertiPerInputDati(
            now, LanguageDll::GetInstance()->GetActiveLanguageModule()),
        Qt::EditRole);
    beforeEvent.handled = true;
}

// Space and Backspace open an emptied editor, the edit key one that keeps
// the text; a refused cell consumes the key.
void TabDatiView::startEdit(beforeQKeyEvent& beforeEvent, const QModelIndex& current)
{
    beforeEvent.handled = true;
    if (!tableCheckBeforeEdit(current))
        return;
    QKeyEvent* event = beforeEvent.event;
    const bool editKey = matchesSequence(event, kivKeySequence::getEditKeySequence());
    if (delegate) {
        delegate->lastKey = event->key();
        delegate->lastText.clear();
        delegate->lastEventType = QEvent::KeyPress;
        delegate->setEditStartWithEditKey(editKey);
    }
    tbvVista->edit(current);
    if (editKey)
        beforeEvent.handled = false;
}

void TabDatiView::moveFrom(const QModelIndex& from, int direction)
{
    const QModelIndex target = tbvVista->getNextEditableCell(
        from, static_cast<KivTableView::selectNextDirection>(direction), true);
    if (target.isValid())
        tbvVista->setCurrentIndex(target);
}

void TabDatiView::selectNeighbourVistaLabel(bool next)
{
    if (vistaLabels.isEmpty())
        return;
    KivLabel* found = nullptr;
    if (!selectedVistaLabel) {
        found = vistaLabels.first();
    } else {
        const int at = vistaLabels.indexOf(selectedVistaLabel) + (next ? 1 : -1);
        if (at < 0 || at >= vistaLabels.size())
            return;
        found = vistaLabels.at(at);
    }
    vistaClicked(found);
}

bool TabDatiView::tableCheckBeforeEdit(QModelIndex index) const
{
    if (!model)
        return false;
    const QString reason = model->data(index, KivTableModel::BlockReasonRole).toString();
    if (reason.isEmpty())
        return true;
    if (editBar && editBar->hasFocus())
        tbvVista->setFocus(Qt::OtherFocusReason);
    if (isToldReason(reason) && ToolMgr::msgMgr) {
        ToolMgr::msgMgr->Aggiungi(
            AppMsg(static_cast<AppMsg::TextId>(reason.toInt()), -1), GetTabDati(), -1, 0);
    }
    return false;
}

void TabDatiView::CloseAndCommitEditor()
{
    if (!model)
        return;
    const QModelIndex current = tbvVista->currentIndex();
    // The focus of the window, kept while a menu of it or another window
    // is active. A cell editor of this grid first; the edit bar goes the
    // second way: emptied here, it would store the empty text itself as it
    // loses the focus, an undo step holding a cell the user never emptied.
    QWidget* focus = window()->focusWidget();
    auto* line = qobject_cast<KivLineEdit*>(focus);
    if (line && line != editBar && tbvVista->isAncestorOf(line)) {
        const QString text = line->text();
        line->clear();
        tbvVista->closePersistentEditor(current);
        tbvVista->setFocus(Qt::OtherFocusReason);
        model->setData(current, text, Qt::EditRole);
        return;
    }
    if (editBar && focus == editBar) {
        const QString text = editBar->text();
        editBarCellEditorLeaveEdit();
        // Typing on in a bar whose edit has ended would be lost.
        tbvVista->setFocus(Qt::OtherFocusReason);
        model->setData(current, text, Qt::EditRole);
    }
}

void TabDatiView::addNewLine()
{
    RigheInsert(true, 1);
}

// The stored value of the current cell; nothing when the selection spans
// several rows, since the command would stand for one of them only.
QString TabDatiView::currentValueForCommand() const
{
    QString text;
    KDTabDati* table = GetTabDati();
    if (!table || tbvVista->getRowsInSelection().size() > 1)
        return text;
    table->CampoDatiGet(currentRow(), currentColumn().GetNrCampoDati(), text);
    return text;
}

void TabDatiView::schedaVisualizzaTriggered()
{
    KDTabDati* table = GetTabDati();
    if (!table || !model)
        return;
    const QModelIndex current = tbvVista->currentIndex();
    if (currentColumn().GetDefCampo().tipo == TVC_MIME) {
        if (delegate)
            delegate->executeExternalOperation(tbvVista, model, current);
        return;
    }
    emit SchedaContoRequested(
        table->GetId(), current.row(), currentColumn().GetNrCampoDati(), currentValueForCommand());
}

void TabDatiView::editFloatingTriggered()
{
    KDTabDati* table = GetTabDati();
    KivAction* engine = table ? table->GetKivAction() : nullptr;
    // A link column: the user chooses the linked file.
    if (engine
        && engine->GetTipoContenutoCampoDati(table->GetId(), currentColumn().GetNrCampoDati())
            == 10) {
        LinkAdd();
        return;
    }
    if (model && delegate)
        delegate->executeExternalEditor(tbvVista, model, tbvVista->currentIndex());
}

void TabDatiView::apriDocInvoiceTriggered()
{
    KDTabDati* table = GetTabDati();
    if (!table || !model)
        return;
    emit DocInvoiceOpenRequested(table->GetId(), tbvVista->currentIndex().row(),
        currentColumn().GetNrCampoDati(), currentValueForCommand());
}
