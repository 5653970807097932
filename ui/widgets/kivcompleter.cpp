/*
 * Offers proposals for a line edit in a popup table and writes the chosen one back into the edit.
 * Typed text goes to updateList, which refills the model, then to SetAutoCompletion, which
 * completes the text and marks a row, and to popupEnsurePolished, which shows or hides the list.
 * In the other direction, selecting a row makes popupSelectionChanged write its key into the edit.
 * Because these methods change the edit they listen to, they switch connections off around their
 * own changes. With splitParts set, the text is divided by separator and partIndex is the part at
 * the cursor.
 */
#include "ui/widgets/kivcompleter.h"

#include "base/app/pr2app.h"
#include "base/document/kivaction.h"
#include "base/prompt/imainwindow.h"
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "base/services/waittooldisabler.h"
#include "base/tables/stileriga.h"
#include "system/csystem.h"
#include "ui/desktop/kivkeysequence.h"
#include "ui/widgets/kivlineedit.h"
#include "ui/widgets/kivtableview.h"
#include "ui/widgets/smartlistmodel.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

// 1000 is a hint: Qt hands out another free number when it is taken, so compare with this constant
// and not with the number.
const QEvent::Type KivCompleter::EventCompletionDone
    = static_cast<QEvent::Type>(QEvent::registerEventType(1000));

namespace {

constexpr int MaxRows = 7;
constexpr int MinWidth = 40;

// The main window when the program has one; else the editor's own window,
// so that a lone editor still gets its list.
QWidget* popupParentFor(KivLineEdit* edit)
{
    // A null main window, or one that is not a widget, fails the cast and leads to the editor's
    // window.
    if (auto* main = dynamic_cast<QWidget*>(Pr2App::MainWindow))
        return main;
    return edit->window();
}

bool matchesEntry(const QKeySequence& typed, int entry)
{
    // A shortcut of several keys that has only begun to match does not count.
    return typed.matches(kivKeySequence::get(entry)) == QKeySequence::ExactMatch;
}

} // namespace

KivCompleter::KivCompleter(
    KivLineEdit* edit, TipoValoreCampo type, const TabDatiPosition& cell, KivAction* engine)
    : lineEdit(edit)
    , valueType(type)
    , position(cell)
    , action(engine)
{
    popupParent = popupParentFor(lineEdit);
    popup = new KivTableView(popupParent);
    // Plain copies for eventFilter to compare with, since the guarded pointers become null when
    // their object is destroyed.
    popupObject = popup;
    lineEditObject = lineEdit;
    popup->setObjectName(QStringLiteral("completerPopup"));
    popup->setPopupStyle();
    // Focus given to the popup goes to the edit, so typing continues while the list is open.
    popup->setFocusProxy(lineEdit);
    popup->installEventFilter(this);
    popup->hide();

    // The popup owns the model, so a live popup has to be checked before the model is used.
    listModel = new SmartListModel(popup);
    listModel->setFont(StileRiga::GetFont(0, 100));
    // The boolean list is filled once here; updateList does not clear or refill it.
    if (valueType == TVC_BOOL && action)
        action->GetSmartFills_Bool(*listModel);
    popup->setModel(listModel);
    popup->verticalHeader()->setDefaultSectionSize(listModel->getFontHeigth());
    popup->setMaximumHeight(MaxRows * listModel->getFontHeigth());

    // Must follow setModel, which creates the selection model this connects to.
    setSelectionChangeEvent(true);
    connect(popup, &QAbstractItemView::clicked, this, &KivCompleter::popupClicked);
    autoCompleteEdit
        = ToolMgr::impostazioniBase ? ToolMgr::impostazioniBase->AutoCompleteEdit : true;
    setTextEditedEvent(true);
    setEditTextSettedEvent(true);
    lineEdit->installEventFilter(this);
}

KivCompleter::~KivCompleter()
{
    if (lineEdit) {
        disconnect(lineEdit, nullptr, this, nullptr);
        lineEdit->removeEventFilter(this);
    }
    // The popup belongs to a window and not to the completer, so without this delete it would
    // outlive the completer until that window goes.
    if (popup) {
        popup->removeEventFilter(this);
        popup->setFocusProxy(nullptr);
        popup->close();
        delete popup;
    }
}

// Like the three switches below, this may be asked for "on" twice: Qt::UniqueConnection keeps the
// slot from being called twice per signal.
void KivCompleter::setSelectionChangeEvent(bool on)
{
    if (!popup || !popup->selectionModel())
        return;
    if (on)
        connect(popup->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &KivCompleter::popupSelectionChanged, Qt::UniqueConnection);
    else
        disconnect(popup->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &KivCompleter::popupSelectionChanged);
}

void KivCompleter::setTextEditedEvent(bool on)
{
    if (on)
        connect(lineEdit, &QLineEdit::textEdited, this, &KivCompleter::parentTextEdited,
            Qt::UniqueConnection);
    else
        disconnect(lineEdit, &QLineEdit::textEdited, this, &KivCompleter::parentTextEdited);
}

void KivCompleter::setEditTextSettedEvent(bool on)
{
    if (on)
        connect(lineEdit, &KivLineEdit::editDataSetted, this, &KivCompleter::parentEditTextSetted,
            Qt::UniqueConnection);
    else
        disconnect(
            lineEdit, &KivLineEdit::editDataSetted, this, &KivCompleter::parentEditTextSetted);
}

void KivCompleter::setCursorPositionEvent(bool on)
{
    // Remembered so that a method that turns tracking off for its own changes can restore the
    // earlier state instead of turning it on regardless.
    cursorConnected = on;
    if (on)
        connect(lineEdit, &QLineEdit::cursorPositionChanged, this,
            &KivCompleter::parentCursorChanged, Qt::UniqueConnection);
    else
        disconnect(
            lineEdit, &QLineEdit::cursorPositionChanged, this, &KivCompleter::parentCursorChanged);
}

bool KivCompleter::partIndexValid() const
{
    // False in plain mode and until updateList has split a text; callers then treat the whole text
    // as one entry.
    return splitParts && partIndex >= 0 && partIndex < parts.size();
}

void KivCompleter::updateList(const QString& text)
{
    // The list (and its model) go with the main window, which may close first.
    if (!popup)
        return;
    lastText = text;
    if (valueType == TVC_BOOL) {
        SetAutoCompletion();
        popupEnsurePolished();
        return;
    }
    // Keeps the popup from painting the half-filled list between the clear and the refill.
    popup->setUpdatesEnabled(false);
    const int cursor = lineEdit->cursorPosition();
    listModel->clear();
    if (splitParts) {
        // Counts the separators left of the cursor: in "A+B+C" with the cursor at 3, "A+B" holds
        // one, so the part is 1, "B".
        partIndex = lineEdit->text().left(cursor).count(separator);
        // Empty parts are kept so that the index stays valid: "A+" gives "A" and "", and the
        // cursor at the end is in part 1.
        parts = lastText.split(separator, Qt::KeepEmptyParts);
    }
    if (action) {
        const WaitToolDisabler quiet;
        action->GetSmartFills(position, lastText, cursor, true, *listModel);
    }
    SetAutoCompletion();
    popupEnsurePolished();
    popup->setUpdatesEnabled(true);
}

void KivCompleter::SetAutoCompletion()
{
    if (!popup)
        return;
    const int p = lineEdit->cursorPosition();
    QString s = partIndexValid() ? parts.at(partIndex) : lastText;
    if (s.isEmpty())
        return;
    // Proposals for later parts carry the separator in front, so "B" is looked up as "+B"; it is
    // taken off the found key again below.
    if (partIndexValid() && partIndex > 0)
        s.prepend(separator);

    // A text that is itself a code of the list stays as typed: completing
    // it would turn one existing code into another.
    int row = rowOfCode(s);
    if (row < 0)
        row = listModel->kivFindRowFromKey(s, KivPairModel::matchStartsWith);
    bool completed = false;
    bool reconnect = false;
    int n = 0;
    if (row >= 0 && autoCompleteEdit) {
        QString k = listModel->kivGetKey(row);
        if (partIndexValid() && partIndex > 0)
            k.remove(0, 1);
        if (!partIndexValid() || k != parts.at(partIndex)) {
            QString newText;
            if (partIndexValid() && parts.size() >= 2) {
                parts[partIndex] = k;
                newText = parts.join(separator);
                // Example: "A+Be+C" with the cursor at 4 and the key "Beta" becomes "A+Beta+C".
                // The next separator is at 6, so n is 2 and "ta" will be selected.
                const int next = newText.indexOf(separator, p);
                n = (next < 0 ? newText.size() : next) - p;
            } else {
                // When "mu" has matched the key "MURO", the text becomes "MURO" with the
                // proposal's spelling and "muRO" without it; n is 2 in both cases.
                newText = useProposalSpelling ? k : lastText + k.mid(lastText.size());
                n = k.size() - p;
            }
            // The cursor passes through the end of the text: no part change.
            reconnect = cursorConnected;
            setCursorPositionEvent(false);
            lineEdit->setText(newText);
            completed = true;
        }
    } else if (row < 0) {
        // The looser searches just find a row to mark and leave the text alone, as completed stays
        // false. Values are searched only when the list shows them.
        row = listModel->kivFindRowFromKey(s, KivPairModel::matchContains);
        if (row < 0 && !listModel->showOnlyKey()) {
            row = listModel->kivFindRowFromValue(s, KivPairModel::matchStartsWith);
            if (row < 0)
                row = listModel->kivFindRowFromValue(s, KivPairModel::matchContains);
        }
    }
    if (row >= 0 && popup) {
        QItemSelectionModel* selection = popup->selectionModel();
        // Marking a row is not a choice by the user: an unblocked selection change would reach
        // popupSelectionChanged, which acts on the edit.
        const bool blocked = selection->blockSignals(true);
        selection->setCurrentIndex(listModel->index(row, 0), QItemSelectionModel::NoUpdate);
        // Leaves the row current but not selected, so that the first Up or Down selects this very
        // row instead of its neighbour.
        selection->clearSelection();
        selection->blockSignals(blocked);
        popup->scrollTo(listModel->index(row, 0), QAbstractItemView::PositionAtTop);
        // With the signals blocked the view was not told about the new current row, so it is
        // repainted by hand.
        popup->viewport()->update();
    }
    if (!completed)
        return;
    // The cursor stays where the user typed; the added tail is selected.
    if (n > 0)
        lineEdit->setSelection(p + n, -n);
    else
        lineEdit->setCursorPosition(qMin(p, lineEdit->text().size()));
    // Tracking comes back only after the cursor has its final place.
    if (reconnect)
        setCursorPositionEvent(true);
}

// Exact spelling goes first, so in a list with both "a1" and "A1" the typed one is found; only
// then is case ignored.
int KivCompleter::rowOfCode(const QString& text) const
{
    const int exact = listModel->kivFindRowFromKey(text, KivPairModel::matchEqual);
    if (exact >= 0)
        return exact;
    for (int row = 0; row < listModel->rowCount(); ++row) {
        if (listModel->kivGetKey(row).compare(text, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}

QPoint KivCompleter::popupOrigin() const
{
    // Through global coordinates: the popup's parent need not hold the editor.
    const QPoint global = lineEdit->mapToGlobal(QPoint(0, lineEdit->height() - 1));
    return popupParent ? popupParent->mapFromGlobal(global) : global;
}

void KivCompleter::popupEnsurePolished()
{
    if (!popup)
        return;
    if (listModel->rowCount() == 0) {
        if (popup->isVisible()) {
            // The area is noted in global coordinates so that the widgets the list covered can be
            // found and repainted.
            const QRect area(popup->mapToGlobal(QPoint(0, 0)), popup->size());
            popup->hide();
            if (popupParent)
                updateIntersectedWidgets(popupParent, area);
        }
        return;
    }
    // An open list keeps its place and height while typing and adapts only its width; the other
    // steps belong to showing it.
    if (popup->isVisible()) {
        resizePopupWidth();
        return;
    }
    popup->show();
    popup->raise();
    setPopupPosition();
    resizePopupWidth();
    popup->resize(popup->width(), getPopupHeight());
    emit resized();
}

void KivCompleter::setPopupPosition()
{
    if (popup)
        popup->move(popupOrigin());
}

int KivCompleter::getPopupHeight() const
{
    if (!popup || !popup->model())
        return 0;
    const int rows = popup->model()->rowCount();
    if (rows <= 0)
        return 0;
    // With a font height and rows of 20 pixels, 3 rows need 62. One row, or seven and more, give
    // 142, which the maximum set in the constructor cuts to 140.
    const int h = popup->verticalHeader()->defaultSectionSize();
    // A single proposal gets the full height, not a one-row sliver.
    const int height = rows >= 2 && rows < MaxRows ? rows * h + 2 : MaxRows * h + 2;
    return qMin(height, popup->maximumHeight());
}

void KivCompleter::resizePopupHeight()
{
    if (!popup)
        return;
    popup->resize(popup->width(), getPopupHeight());
    emit resized();
}

void KivCompleter::resizePopupWidth()
{
    if (!popup)
        return;
    popup->setColumnWidth(0, listModel->getWidthKeyColumn());
    int w = listModel->getWidthKeyColumn();
    if (!listModel->showOnlyKey())
        w += listModel->getWidthValueColumn();
    w += popup->verticalScrollBar()->sizeHint().width() + 2;
    w = qMax(w, lineEdit->width());
    w = qMax(w, MinWidth);
    // Limits the list to the space right of its origin: wanting 300 at x 500 in a parent 700 wide
    // gives 200. When no more than MinWidth is left, it keeps its wanted width and runs past the
    // edge.
    const int room = popupParent ? popupParent->width() - popupOrigin().x() : w;
    const int width = room > MinWidth && room < w ? room : w;
    popup->setMinimumWidth(width);
    popup->resize(width, popup->height());
    popup->update();
}

void KivCompleter::updateIntersectedWidgets(const QWidget* container, const QRect& rect)
{
    for (QObject* child : container->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget)
            continue;
        // Global coordinates make widgets at different depths comparable. A widget outside the
        // area is skipped together with its children.
        const QRect area(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        if (area.intersects(rect)) {
            widget->update();
            updateIntersectedWidgets(widget, rect);
        }
    }
}

int KivCompleter::getCurrentRow() const
{
    if (!popup)
        return -1;
    // A selected row wins over the current one, which may merely have been marked by
    // SetAutoCompletion.
    const QModelIndexList selected = popup->GetSelectedRows();
    if (!selected.isEmpty())
        return selected.first().row();
    const QModelIndex current = popup->currentIndex();
    return current.isValid() ? current.row() : -1;
}

bool KivCompleter::hasSelected() const
{
    return popup && !popup->GetSelectedRows().isEmpty();
}

QString KivCompleter::currentSelected() const
{
    if (!hasSelected())
        return lineEdit->text();
    return listModel->kivGetKey(popup->GetSelectedRows().first().row());
}

bool KivCompleter::isPopupVisible() const
{
    return popup && popup->isVisible();
}

void KivCompleter::popupSelectionChanged(const QItemSelection& selected, const QItemSelection&)
{
    // Withdrawn first, so that clearing the selection or moving to a proposal without the flag
    // cancels an earlier request.
    lineEdit->setExecuteMacroOnCompletionDone(false);
    const QModelIndexList indexes = selected.indexes();
    // Clearing the selection ends here and leaves the text as it is.
    if (indexes.isEmpty() || !indexes.first().isValid())
        return;
    const int row = indexes.first().row();
    QString key = listModel->kivGetKey(row);
    if (listModel->kivHasFlag(row, stringPair::ExecuteMacro))
        lineEdit->setExecuteMacroOnCompletionDone(true);
    if (!partIndexValid()) {
        lineEdit->setText(key);
        return;
    }
    const bool reconnect = cursorConnected;
    // Otherwise setText and the cursor move could reach parentCursorChanged and refill the list
    // during the choice.
    setCursorPositionEvent(false);
    // Proposals of later parts begin with the separator; only separators go,
    // so that a part that merely repeats its first character stays whole.
    if (partIndex > 0) {
        while (!key.isEmpty() && key.at(0) == separator)
            key.remove(0, 1);
    }
    parts[partIndex] = key;
    lineEdit->setText(parts.join(separator));
    // Starts with one separator per earlier part and adds the part lengths: for "A+Beta+C" and
    // part 1 that is 1 + 1 + 4 = 6, the end of "Beta".
    int cursor = partIndex;
    for (int i = 0; i <= partIndex; ++i)
        cursor += parts.at(i).size();
    lineEdit->setCursorPosition(cursor);
    if (reconnect)
        setCursorPositionEvent(true);
}

void KivCompleter::popupClicked(const QModelIndex&)
{
    // Posted, so that the click's selection change has written the key first.
    if (popup)
        QCoreApplication::postEvent(popup, new QEvent(EventCompletionDone));
}

void KivCompleter::parentTextEdited(const QString& text)
{
    updateList(text.isEmpty() ? lineEdit->text() : text);
}

void KivCompleter::parentEditTextSetted(const QString& text, bool isChineseChar)
{
    // The slot disconnects itself, so it answers one signal each time the connection is switched
    // on.
    setEditTextSettedEvent(false);
    const bool complete = autoCompleteEdit;
    // A text set by the program fills the list but must not be completed, as nobody typed it.
    autoCompleteEdit = false;
    if (!isChineseChar)
        updateList(text);
    autoCompleteEdit = complete;
    // Cursor tracking for split texts starts here; the methods that suspend it only restore it.
    if (splitParts)
        setCursorPositionEvent(true);
}

void KivCompleter::parentCursorChanged(int, int newPos)
{
    // A move within the same part changes nothing. In "A+B+C", going from 1 to 2 crosses a
    // separator, and the list is refilled for part 1.
    const int count = lineEdit->text().left(newPos).count(separator);
    if (count == partIndex)
        return;
    setCursorPositionEvent(false);
    updateList(lineEdit->text());
    setCursorPositionEvent(true);
}

bool KivCompleter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == popupObject)
        return !popup.isNull() && EventFilterPopup(event);
    if (watched == lineEditObject)
        return !lineEdit.isNull() && EventFilterParent(event);
    return false;
}

bool KivCompleter::EventFilterPopup(QEvent* event)
{
    if (event->type() == QEvent::Wheel)
        return true;
    // Posted by popupClicked to the popup, where this filter picks it up and turns it into the
    // signal.
    if (event->type() == EventCompletionDone) {
        emit completionDone();
        return true;
    }
    return false;
}

void KivCompleter::selectPopupRow(int row)
{
    // The key handling relies on this check: Up on an empty list asks for row -1, Down for row 0.
    if (!popup || row < 0 || row >= listModel->rowCount())
        return;
    popup->selectRow(row);
    popup->scrollTo(listModel->index(row, 0));
}

void KivCompleter::deleteAndRefresh(bool backspace)
{
    // backspace() and del() emit textEdited, which would run updateList with completion still on.
    setTextEditedEvent(false);
    const bool reconnectCursor = cursorConnected;
    setCursorPositionEvent(false);
    // Only the popup's own signals: clearing the selection still tells
    // popupSelectionChanged, so a macro asked for by a proposal chosen
    // before no longer stands once the text is shortened.
    const bool popupBlocked = popup && popup->blockSignals(true);
    if (backspace)
        lineEdit->backspace();
    else
        lineEdit->del();
    if (popup)
        popup->clearSelection();
    const int cursor = lineEdit->cursorPosition();
    const QString text = lineEdit->text();
    const bool complete = autoCompleteEdit;
    // With completion on, the characters just deleted would be proposed and written back at once.
    autoCompleteEdit = false;
    updateList(text);
    autoCompleteEdit = complete;
    if (popup)
        popup->blockSignals(popupBlocked);
    lineEdit->setText(text);
    lineEdit->setCursorPosition(cursor);
    setTextEditedEvent(true);
    if (splitParts && reconnectCursor)
        setCursorPositionEvent(true);
}

bool KivCompleter::EventFilterParent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Wheel:
        return true;
    case QEvent::FocusIn:
        popupEnsurePolished();
        lineEdit->setCursorMouseClickBeforeCreate();
        return false;
    case QEvent::KeyPress:
        if (!popup)
            return false;
        break;
    default:
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    // Without the keypad flag, keys of the numeric pad match the same shortcuts as the others.
    const QKeySequence typed(key->key() | int(key->modifiers() & ~Qt::KeypadModifier));
    const QString text = key->text();

    if (valueType == TVC_DATA && !text.isEmpty() && text.at(0).isPunct()) {
        // In a date field a punctuation key enters the date separator of the system: "dd/mm/yyyy"
        // without its letters leaves "//", so "/" is inserted. With no separator in the format the
        // key is swallowed.
        QString format = CSystem::GetFormatShortDateW(true);
        format.remove(QLatin1Char('d')).remove(QLatin1Char('m')).remove(QLatin1Char('y'));
        if (!format.isEmpty())
            lineEdit->insert(format.left(1));
        return true;
    }
    if (splitParts && !separator.isNull() && text.startsWith(separator)) {
        const QString current = lineEdit->text();
        // A selection reaching the end counts as the end, so a separator typed after a completion
        // accepts it: "A+Beta" with "ta" selected becomes "A+Beta+" instead of "A+Be+".
        const bool atEnd = lineEdit->hasSelectedText()
            ? lineEdit->selectionStart() + lineEdit->selectedText().size() == current.size()
            : lineEdit->cursorPosition() == current.size();
        if (atEnd) {
            const bool reconnect = cursorConnected;
            setCursorPositionEvent(false);
            const QString extended = current + separator;
            lineEdit->setText(extended);
            // setText does not emit textEdited, so the list for the new empty part has to be asked
            // for here.
            updateList(extended);
            if (reconnect)
                setCursorPositionEvent(true);
            return true;
        }
    }
    const int rows = listModel->rowCount();
    // This key and the next scroll the list without selecting a row, and the edit's cursor stays
    // where it is.
    if (key->matches(QKeySequence::MoveToEndOfDocument)) {
        if (popup && rows > 0)
            popup->scrollTo(listModel->index(rows - 1, 0), QAbstractItemView::PositionAtTop);
        return true;
    }
    if (key->matches(QKeySequence::MoveToStartOfDocument)) {
        if (popup && rows > 0)
            popup->scrollTo(listModel->index(0, 0), QAbstractItemView::PositionAtBottom);
        return true;
    }
    // These two shortcuts are left to the edit.
    if (matchesEntry(typed, kivKeySequence::EndOfBlock)
        || matchesEntry(typed, kivKeySequence::StartOfBlock))
        return false;

    const QModelIndex current = popup ? popup->currentIndex() : QModelIndex();
    switch (key->key()) {
    case Qt::Key_Escape:
        lineEdit->btnResetClicked();
        return false;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Removes the highlight of a completed tail but keeps its text, so the full proposal is
        // what gets confirmed.
        lineEdit->deselect();
        lineEdit->btnOkClicked(key);
        return true;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        deleteAndRefresh(key->key() == Qt::Key_Backspace);
        return true;
    case Qt::Key_Up:
        // A row that is current but not selected is taken first, and without a current row the
        // last one is. At row 0 the selection stays there.
        if (hasSelected() && current.isValid() && current.row() > 0)
            selectPopupRow(current.row() - 1);
        else if (current.isValid())
            selectPopupRow(current.row());
        else
            selectPopupRow(rows - 1);
        return true;
    case Qt::Key_Down:
        // If SetAutoCompletion marked row 4, the first Down selects 4 and the next one 5; on the
        // last row nothing more happens.
        if (hasSelected()) {
            if (current.isValid() && current.row() + 1 < rows)
                selectPopupRow(current.row() + 1);
        } else if (current.isValid()) {
            selectPopupRow(current.row());
        } else {
            selectPopupRow(0);
        }
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // The edit holds the focus, so paging keys have to be handed to the list explicitly.
        if (popup)
            popup->CallKeyPress(key);
        key->accept();
        return true;
    default:
        // Ordinary characters go on to the edit, whose textEdited signal then brings the list up
        // to date.
        return false;
    }
}
