/*
 * Draws the cells of the table grid and runs their editing, from the key or click that opens an
 * editor to the value stored in the model. editorEvent records the event that starts an edit,
 * createEditor and setEditorData read that record, and eventFilter or completionDone ends the edit
 * through commitAndClose. While a value is being stored, shared members carry what setModelData
 * and the event filter notice back to commitAndClose. Columns that need an external editor leave
 * this path: createEditor only emits a request, and executeExternalEditor edits the content in a
 * dialog and writes it to the model.
 */
#include "ui/tableview/kivdelegate.h"

#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/models/kivtablemodel.h"
#include "base/tables/campomimetype.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/smartfillattribute.h"
#include "base/values/listacontcampo.h"
#include "kivapp/filtri/jsscripts/jstools.h"
#include "platform/inputspecials.h"
#include "ui/desktop/kivkeysequence.h"
#include "ui/dialogs/dlginputboxlista.h"
#include "ui/dialogs/kivmessagebox.h"
#include "ui/editors/htmleditorlibrary.h"
#include "ui/editors/kivimageeditor.h"
#include "ui/widgets/kivcompleter.h"
#include "ui/widgets/kivlineedit.h"
#include "ui/widgets/kivnumericvalidator.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QToolTip>

namespace {

// Used for a column without a maximum length of its own. It equals the default of QLineEdit, so
// setting it also lifts a shorter limit left by the cell edited before.
constexpr int MaxEditorLength = 32767;

// An index without a model, or a model that returns nothing for the role, yields a default
// TipoColonna, so callers test IsValid before they rely on it.
TipoColonna columnOf(const QModelIndex& index)
{
    return index.data(KivTableModel::ColonnaRole).value<TipoColonna>();
}

bool isMouseEvent(int type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease
        || type == QEvent::MouseButtonDblClick;
}

bool matchesEntry(QKeyEvent* event, int entry)
{
    // The keypad flag is dropped, so that a key of the numeric pad matches the same shortcut as
    // its twin on the main keyboard.
    const QKeySequence typed(event->key() | int(event->modifiers() & ~Qt::KeypadModifier));
    return typed.matches(kivKeySequence::get(entry)) == QKeySequence::ExactMatch;
}

bool startsImeComposition(const QString& text)
{
    if (text.isEmpty() || !InputSpecials::isUsingImeKeyboard())
        return false;
    // Only the first character decides: "a" or "é" starts a composition, while "7" or "=" is
    // ordinary input even with an IME keyboard.
    const QChar c = text.at(0);
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c.unicode() > 127 && c.isLetter());
}

// Values whose cut text reads as another value of the same kind.
bool isFigure(int type)
{
    // An amount of 1250 cut to 125 is still a plausible amount. The other types are drawn by the
    // style as they are.
    return type == TVC_NUMERO || type == TVC_IMPORTO || type == TVC_DATA || type == TVC_ORA;
}

// Whether the option's text is wider than the room the style draws it in; a
// figure has no place to wrap, so it is measured on one line.
bool isCut(const QStyleOptionViewItem& opt)
{
    if (opt.text.isEmpty())
        return false;
    const QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    // The style is asked for the text rectangle, since an icon or a check box in the cell takes
    // room away from the text.
    const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget);
    // Qt's styles inset item text by this margin on both sides. With a margin of 3 and a room of
    // 60 pixels, text wider than 54 counts as cut.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, opt.widget) + 1;
    return QFontMetricsF(opt.font).horizontalAdvance(opt.text) > room.width() - 2 * margin;
}

} // namespace

KivDelegate::KivDelegate(QWidget* view)
    : QStyledItemDelegate(view)
{
}

// Stores the block round which paint draws the dashed frame, both ends included. It does not
// repaint, so the frame shows when the cells are next drawn.
void KivDelegate::setCopiedCells(int firstColumn, int lastColumn, int firstRow, int lastRow)
{
    copiedFirstColumn = firstColumn;
    copiedLastColumn = lastColumn;
    copiedFirstRow = firstRow;
    copiedLastRow = lastRow;
}

void KivDelegate::resetCopiedCells()
{
    // A first column of -1 is what paint and setModelData take to mean that nothing is copied.
    setCopiedCells(-1, -1, -1, -1);
}

// For these columns createEditor opens no line edit and emits a request instead.
bool KivDelegate::requiresExternalEditor(const QModelIndex& index) const
{
    const TipoColonna column = columnOf(index);
    const int type = column.GetDefCampo().tipo;
    return column.IsValid() && (type == 22 || type == 23 || type == TVC_MIME);
}

void KivDelegate::setEditorLimits(QLineEdit* edit, const TipoColonna& column)
{
    const int lunMax = column.GetDefCampo().lunMax;
    // A limit of 0 or less means that the column sets none.
    edit->setMaxLength(lunMax > 0 ? lunMax : MaxEditorLength);
    // The edit bar is limited again for every cell it edits: the validator
    // it had goes, rather than pile up until the program ends.
    const QValidator* previous = edit->validator();
    switch (column.GetDefCampo().tipo) {
    case TVC_NUMERO:
    case TVC_IMPORTO:
        edit->setValidator(new KivNumericValidator(edit));
        break;
    case 100:
        edit->setEnabled(false);
        break;
    default:
        edit->setValidator(nullptr);
        break;
    }
    // QLineEdit does not delete a validator that is replaced. This one goes only when the switch
    // really put another in its place and when the edit owns it; a validator with another parent
    // is left to that parent.
    if (previous && previous != edit->validator() && previous->parent() == edit)
        delete previous;
}

// Builds the completer for a cell from what the model's action says about its field. Returns null
// when there is no action, column or edit, or when the field offers no completion.
KivCompleter* KivDelegate::getCompleter(const QModelIndex& index, KivLineEdit* edit)
{
    auto* action = static_cast<KivAction*>(index.data(KivTableModel::KivActionRole).value<void*>());
    const TipoColonna column = columnOf(index);
    if (!action || !column.IsValid() || !edit)
        return nullptr;
    QWidget* mainWindow = edit->window();
    // cursor() also returns a cursor inherited from elsewhere, so the attribute tells whether the
    // window had one of its own. Without it, the restoring below would pin an inherited cursor to
    // the window.
    const bool hadCursor = mainWindow && mainWindow->testAttribute(Qt::WA_SetCursor);
    const QCursor previous = mainWindow ? mainWindow->cursor() : QCursor();
    if (mainWindow)
        mainWindow->setCursor(Qt::WaitCursor);
    const TabDatiPosition position(index.data(KivTableModel::TableIdRole).toInt(),
        KDTabDati::ListaBase, index.row(), column.GetNrCampoDati(), TabDatiPosition::SourceEdit);
    SmartFillAttribute attribute;
    action->GetSmartFillsAttribute(position, attribute);
    const TipoValoreCampo type = column.GetDefCampo().tipo;
    KivCompleter* completer = nullptr;
    // A boolean field gets a completer even when the action announces no completion.
    if (attribute.completion || type == TVC_BOOL) {
        completer = new KivCompleter(edit, type, position, action);
        completer->splitParts = attribute.multiPart;
        completer->useProposalSpelling = attribute.replaceWithKey;
        completer->separator = attribute.separator;
    }
    if (mainWindow) {
        if (hadCursor)
            mainWindow->setCursor(previous);
        else
            mainWindow->unsetCursor();
    }
    return completer;
}

void KivDelegate::setCompleterToKivLineEdit(
    const QModelIndex& index, KivLineEdit* edit, KivCompleter* completer)
{
    if (!edit)
        return;
    // A completer handed in wins over building one. Null is passed on when the cell has no
    // completion.
    edit->setKivCompleter(completer ? completer : getCompleter(index, edit));
}

bool KivDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
    const QStyleOptionViewItem& option, const QModelIndex& index)
{
    lastEventType = event->type();
    // Key and text are cleared for each event, so that a key from an earlier edit cannot be taken
    // for the one that opens the next editor.
    lastKey = -1;
    lastText.clear();
    if (isMouseEvent(event->type())) {
        // Kept in screen coordinates and handed to the line edit when a click opens it.
        lastMousePos = QCursor::pos();
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        lastKey = key->key();
        lastText = key->text();
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

QWidget* KivDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    // In a hidden parent the editor could not be seen, so none is made.
    if (!parent || !parent->isVisible())
        return nullptr;
    // The method is const by Qt's interface, while the signals emitted here are not.
    auto* self = const_cast<KivDelegate*>(this);
    if (requiresExternalEditor(index)) {
        emit self->requestExternalEditor();
        // Null tells the view that no editor was opened, and the receiver of the signal takes over
        // the cell.
        return nullptr;
    }
    auto* editor = new KivLineEdit(parent);
    editor->setFont(index.data(Qt::FontRole).value<QFont>());
    editor->setForTable(true);
    if (mirroringEditor)
        editor->setMirroringEditor(mirroringEditor);
    if (isMouseEvent(lastEventType))
        editor->setEditStartWithMouseClick(lastMousePos);
    if (editStartWithEditKey) {
        // The flag holds for one edit. Left set, it would make the next editor behave as if the
        // edit key had opened it too.
        editStartWithEditKey = false;
        editor->setEditStartWithEditKey();
    }
    // The reset value is the model's text, even when setEditorData then starts the entry empty.
    editor->setResetValue(index.data(Qt::EditRole).toString());
    editor->setAlignment(Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()));
    setEditorLimits(editor, columnOf(index));
    setCompleterToKivLineEdit(index, editor);
    connect(editor, &KivLineEdit::completionDone, self, &KivDelegate::completionDone);
    // Emitted last, so that receivers find the editor with its limits and completer in place.
    emit self->editorCreated();
    return editor;
}

void KivDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* edit = qobject_cast<KivLineEdit*>(editor);
    if (!edit) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    QString text = index.data(Qt::EditRole).toString();
    // Backspace or Space on a cell starts an empty entry. The model keeps the old value until the
    // editor commits.
    if (lastKey == Qt::Key_Backspace || lastKey == Qt::Key_Space)
        text.clear();
    const bool ime = startsImeComposition(lastText);
    // The mark is read and cleared by eventFilter, which passes the next key press in this editor
    // to the input method.
    if (ime)
        edit->setProperty("DelegateToIme", true);
    edit->setEditingValue(text);
    edit->emitEditDataSetted(text, ime);
}

void KivDelegate::setModelData(
    QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // Cleared before any early return, so that commitAndClose cannot see the refusal of an earlier
    // cell.
    refused = false;
    const TipoColonna column = columnOf(index);
    if (!column.IsValid())
        return;
    auto* edit = qobject_cast<KivLineEdit*>(editor);
    const int type = column.GetDefCampo().tipo;
    // The test relies on the order of the type constants: the types from TVC_TESTO to TVC_BOOL are
    // stored as typed text, and the model converts or refuses it. Other types and foreign editors
    // take Qt's standard way.
    if (edit && type >= TVC_TESTO && type <= TVC_BOOL) {
        refused = !model->setData(index, edit->text(), Qt::EditRole);
        // Row and column are kept as numbers because the refusal may remove the row, which would
        // invalidate an index. They are read only after a refusal.
        refusedCell = { index.row(), index.column() };
        // A written cell ends the copied area the clipboard stands for.
        if (copiedFirstColumn != -1)
            QApplication::clipboard()->clear();
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

// Stores the editor's value and closes the editor, and also copes with a message box that the
// checks of the value may open meanwhile. The view takes part through commitData, which leads to
// setModelData, and through closeEditor.
void KivDelegate::commitAndClose(QWidget* editor)
{
    // A box runs its own event loop, in which the editor or the window may be destroyed. The
    // guarded pointers then turn null and the steps that need them are skipped.
    QPointer<QWidget> editing(editor);
    auto* view = qobject_cast<QAbstractItemView*>(parent());
    // A box opened by the checks of the value blocks the view's window.
    QPointer<QWidget> window = view ? view->window() : nullptr;
    // The delegate watches the window only while the value is stored, to notice in eventFilter
    // that a box has blocked it.
    if (window)
        window->installEventFilter(this);
    // Must be set before commitData: eventFilter uses it to recognise a focus loss that happens
    // while the value is being stored.
    committing = editor;
    interruptedByBox = false;
    refused = false;
    emit commitData(editor);
    // Cleared before the editor closes, so that the events of the closing are filtered in the
    // ordinary way.
    committing = nullptr;
    if (window)
        window->removeEventFilter(this);
    if (editing)
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    // A refused value in the bottom line takes its appended row away again,
    // and the removal moves the cursor to the row above: the next keys
    // would overwrite that row.
    if (refused && view && view->model()) {
        const QModelIndex cell = view->model()->index(refusedCell.first, refusedCell.second);
        if (cell.isValid() && view->currentIndex() != cell)
            view->setCurrentIndex(cell);
    }
    // The window the box gave the focus back to may still hold the closed
    // editor as its focus: the grid takes it, so that the next keys reach it.
    if (interruptedByBox && view && window) {
        window->activateWindow();
        view->setFocus(Qt::OtherFocusReason);
    }
}

bool KivDelegate::eventFilter(QObject* object, QEvent* event)
{
    // Two kinds of object are watched here: the open editor and, during a commit, the view's
    // window.
    auto* editor = qobject_cast<QWidget*>(object);
    if (committing && event->type() == QEvent::WindowBlocked) {
        interruptedByBox = true;
        // The event is only noted; false lets the window handle it as usual.
        return false;
    }
    if (editor && editor == committing && event->type() == QEvent::FocusOut) {
        // The standard filter would store the value being stored a second
        // time: after a box opened by its checks, the box would come again.
        return true;
    }
    if (!editor || event->type() != QEvent::KeyPress)
        return QStyledItemDelegate::eventFilter(object, event);
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    auto* edit = qobject_cast<KivLineEdit*>(editor);

    // Comes before the tests for special keys, because the first key of a composition belongs to
    // the input method whatever it is. The mark is cleared at once, so later keys are handled
    // normally.
    if (edit && edit->property("DelegateToIme").toBool()) {
        edit->setProperty("DelegateToIme", false);
        keyEvent->accept();
        InputSpecials::NotifyToIme(edit, keyEvent);
        return true;
    }
    const int key = keyEvent->key();
    // Escape closes without commitData, so the model keeps its value.
    if (key == Qt::Key_Escape) {
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        return true;
    }
    // The value is stored and the editor closed before the cursor is asked to move, so the move
    // starts from a grid without an open editor.
    if (matchesEntry(keyEvent, kivKeySequence::EndOfBlock)
        || matchesEntry(keyEvent, kivKeySequence::StartOfBlock)) {
        const bool down = matchesEntry(keyEvent, kivKeySequence::EndOfBlock);
        commitAndClose(editor);
        emit moveCursorRequired(down ? KivTableView::NextDown : KivTableView::NextUp);
        return true;
    }
    const bool returnKey = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool macro = edit && edit->getExecuteMacroOnCompletionDone();
    if (returnKey) {
        // When the edit runs a macro on completion, Return starts it and is used up here: nothing
        // is committed and the view never sees the key.
        if (macro) {
            emit eseguiMacro();
            keyEvent->accept();
            return true;
        }
        // Alt with Return asks for a move down explicitly, whereas plain Return leaves the
        // direction to the view.
        if (keyEvent->modifiers() & Qt::AltModifier) {
            commitAndClose(editor);
            emit moveCursorRequired(KivTableView::NextDown);
            return true;
        }
    }
    if (returnKey || key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        // Return with a macro has already left above, so here the macro can only be started by Tab
        // or Backtab.
        if (macro)
            emit eseguiMacro();
        else
            commitAndClose(editor);
        // Ignored, the key goes on to the view, which moves the cursor.
        keyEvent->ignore();
        // True keeps out the standard filter, which would commit and close the editor once more on
        // these keys.
        return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

void KivDelegate::completionDone()
{
    // The edit is found through sender(), so the slot works only when a line edit's signal calls
    // it; a direct call does nothing.
    auto* edit = qobject_cast<KivLineEdit*>(sender());
    if (!edit)
        return;
    // A chosen completion ends the edit as Return does: by the macro if there is one, otherwise by
    // storing the value.
    if (edit->getExecuteMacroOnCompletionDone())
        emit eseguiMacro();
    else
        commitAndClose(edit);
}

void KivDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    const bool cut = cellOption(opt, index);
    const QBrush textBrush(index.data(Qt::ForegroundRole).value<QColor>());
    // Text and highlighted text get the same brush, so a selected cell keeps the colour that the
    // model gives it.
    opt.palette.setBrush(QPalette::All, QPalette::Text, textBrush);
    opt.palette.setBrush(QPalette::All, QPalette::HighlightedText, textBrush);
    // A figure cut to what fits would read as another figure: it shows that
    // it does not fit, as spreadsheets do.
    if (cut)
        opt.text = QStringLiteral("###");
    const QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    // The pens set below must not leak into the next cell, which is drawn with the same painter.
    painter->save();

    const QRect r = option.rect;
    const int row = index.row();
    const int column = index.column();
    if (copiedFirstColumn != -1) {
        QPen pen(QGuiApplication::palette().brush(QPalette::Current, QPalette::Text).color());
        pen.setStyle(Qt::DashLine);
        pen.setWidth(1);
        painter->setPen(pen);
        const bool inRows = row >= copiedFirstRow && row <= copiedLastRow;
        const bool inColumns = column >= copiedFirstColumn && column <= copiedLastColumn;
        // Each cell draws only those of its sides that lie on the edge of the block. With columns
        // 2 to 4 and rows 5 to 9 copied, the cell in column 2 and row 5 draws left and top, and
        // one in column 3 and row 7 draws nothing.
        if (column == copiedFirstColumn && inRows)
            painter->drawLine(r.left(), r.top(), r.left(), r.bottom());
        if (column == copiedLastColumn && inRows)
            painter->drawLine(r.right(), r.top(), r.right(), r.bottom());
        if (row == copiedFirstRow && inColumns)
            painter->drawLine(r.left(), r.top(), r.right(), r.top());
        if (row == copiedLastRow && inColumns)
            painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    }
    // A new page begins with this row, so the dashed line runs along its top edge.
    if (index.data(KivTableModel::NewPageRole).toBool()) {
        QPen pen(Qt::black);
        pen.setStyle(Qt::DashLine);
        painter->setPen(pen);
        painter->drawLine(r.left(), r.top(), r.right(), r.top());
    }
    // The toolbar is placed while its cell is painted, which makes it follow scrolling and
    // resizing without further bookkeeping.
    if (floatingToolbar && index.isValid() && index == floatingBarIndex) {
        bool show = false;
        // The receiver answers through the reference, which needs a direct connection. Without an
        // answer the value stays false and the toolbar is hidden.
        emit const_cast<KivDelegate*>(this)->paintedCurrentIndex(show);
        if (show) {
            floatingToolbar->setVisible(true);
            // The toolbar is aligned with the right end of the cell, or with the left end when the
            // cell is narrower. A cell from 100 to 299 with a toolbar of 80 pixels gives 219.
            const int x = r.width() < floatingToolbar->width()
                ? r.left()
                : r.right() - floatingToolbar->width();
            // Half of the toolbar stands above the cell's top edge, which leaves more of the
            // cell's content visible.
            const int y = r.top() - floatingToolbar->height() / 2;
            auto* view = qobject_cast<QAbstractItemView*>(parent());
            // Cell rectangles are relative to the viewport, which the headers push away from the
            // view's corner, so the point is mapped to the view.
            const QPoint at = view ? view->viewport()->mapTo(view, QPoint(x, y)) : QPoint(x, y);
            floatingToolbar->move(at);
            // Resizing only on a difference avoids needless layout work at each painting of the
            // cell.
            if (floatingToolbar->size() != floatingToolbar->sizeHint())
                floatingToolbar->resize(floatingToolbar->sizeHint());
        } else {
            floatingToolbar->hide();
        }
    }
    painter->restore();
}

// Fills the option for a cell and tells whether its figure does not fit. paint and helpEvent both
// ask here, so the tooltip belongs to just those cells that are drawn as "###".
bool KivDelegate::cellOption(QStyleOptionViewItem& opt, const QModelIndex& index) const
{
    initStyleOption(&opt, index);
    if (index.data(KivTableModel::FitHeightRole).toBool())
        opt.features |= QStyleOptionViewItem::WrapText;
    // The type is tested first, so other cells are spared the measuring of their text.
    return isFigure(columnOf(index).GetDefCampo().tipo) && isCut(opt);
}

bool KivDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
    const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event && view && event->type() == QEvent::ToolTip && index.isValid()) {
        QStyleOptionViewItem opt(option);
        if (cellOption(opt, index)) {
            // The option still holds the full text, because only paint puts the placeholder in.
            // The rectangle makes the tooltip vanish once the mouse leaves the cell.
            QToolTip::showText(event->globalPos(), opt.text, view->viewport(), option.rect);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

bool KivDelegate::externalEditorText(
    KivCartella* cartella, QWidget* parent, QString& text, int type)
{
    return HtmlEditorLibrary::editText(cartella, parent, text, CampoMimeType::ContentType(type));
}

// Edits a picture in a dialog. A null image means that there is none yet, so a file is asked for
// first. Image and type are changed only when the dialog is accepted; false leaves both as they
// were.
bool KivDelegate::externalEditorImage(QWidget* parent, QPixmap& image, int& type)
{
    KivImageEditor editor(parent);
    if (!image.isNull()) {
        editor.setImage(image,
            type == CampoMimeType::ContentTypeJpg ? QByteArrayLiteral("JPG")
                                                  : QByteArrayLiteral("PNG"));
    } else if (!editor.openFromFile()) {
        return false;
    }
    if (editor.exec() != QDialog::Accepted)
        return false;
    image = editor.getImage();
    // The comparison is made in capitals: "jpeg" becomes "JPEG" and gives the JPG type, while any
    // other format, such as "BMP", is labelled PNG.
    const QByteArray format = editor.getImageFormat().toUpper();
    type = format == "JPG" || format == "JPEG" ? CampoMimeType::ContentTypeJpg
                                               : CampoMimeType::ContentTypePng;
    return true;
}

void KivDelegate::executeExternalEditor(
    QWidget* parent, KivTableModel* model, const QModelIndex& index)
{
    if (!model || !model->getTabDati())
        return;
    KivCartella* cartella = model->getTabDati()->GetCartella();
    const int type = model->retrieveColonna(index.column()).GetDefCampo().tipo;
    // An HTML column holds the text itself, so it is edited directly, without the attachment
    // handling below.
    if (type == TVC_HTML) {
        QString text;
        model->getCampoDati(index.row(), index.column(), text);
        if (externalEditorText(cartella, parent, text, CampoMimeType::ContentTypeHtml))
            model->setCampoDati(index.row(), index.column(), text, true);
        return;
    }
    if (type != TVC_MIME)
        return;

    const QString key = CampoMimeType::ATTACHEMENTKEY0;
    // A local object: the changes made to it below reach the cell only through setCampoDati at the
    // end.
    CampoMimeType mime = model->getCampoMime(index);
    int contentType = mime.GetAttachmentType(key);
    QString text;
    // A cell without a document has no type to choose an editor by, so the user picks one.
    // Cancelling leaves the cell untouched.
    if (contentType == CampoMimeType::ContentTypeNone) {
        DlgInputBoxLista choice(tr("Select the type of the document"), parent);
        choice.SetHelpId(QStringLiteral("DlgExternalEditor"));
        choice.SetConTestoInput(false);
        ListaContCampo list;
        // The first entry of each pair is a content type number as text. It comes back through
        // ChiaveScelta and toInt, so it must agree with the values of CampoMimeType.
        const QList<QPair<QString, QString>> types {
            { QStringLiteral("4"), tr("Image") },
            { QStringLiteral("2"), tr("Text") },
            { QStringLiteral("1"), tr("HTML text") },
            { QStringLiteral("5"), tr("CSS stylesheet") },
            { QStringLiteral("6"), tr("Javascript code") },
        };
        for (const auto& entry : types) {
            ContCampo record;
            record.CampoDatiSet(1, entry.first);
            record.CampoDatiSet(3, entry.second);
            list.AddContCampo(record);
        }
        choice.SetListaValori(list);
        // The dialog opens with the HTML entry chosen.
        choice.SetChiaveScelta(QStringLiteral("1"));
        if (choice.exec() != QDialog::Accepted || choice.ChiaveScelta().isEmpty())
            return;
        contentType = choice.ChiaveScelta().toInt();
        // A script template is offered only here, for a new document; an existing script is loaded
        // in the branch below.
        if (contentType == CampoMimeType::ContentTypeJavascript)
            text = JsScripts::JsTools::GetDefaultScriptTemplateForEditor();
    } else if (mime.isAttachmentText(key)) {
        text = mime.GetAttachmentString(key);
    }

    bool accepted = false;
    switch (contentType) {
    case CampoMimeType::ContentTypeHtml:
    case CampoMimeType::ContentTypeText:
    case CampoMimeType::ContentTypeCss:
    case CampoMimeType::ContentTypeJavascript:
        accepted = externalEditorText(cartella, parent, text, contentType);
        if (accepted) {
            mime.SetAttachmentType(CampoMimeType::ContentType(contentType), key);
            mime.SetAttachment(text, key);
        }
        break;
    case CampoMimeType::ContentTypeJpg:
    case CampoMimeType::ContentTypePng: {
        QPixmap image = QPixmap::fromImage(mime.GetAttachmentImage(key));
        // Without a readable picture the type starts as none, and externalEditorImage lets the
        // user open a file. The type it returns may differ from the old one, so it is stored
        // together with the picture.
        int imageType = image.isNull() ? int(CampoMimeType::ContentTypeNone) : contentType;
        accepted = externalEditorImage(parent, image, imageType);
        if (accepted) {
            mime.SetAttachmentType(CampoMimeType::ContentType(imageType), key);
            mime.SetAttachment(image.toImage(), key);
        }
        break;
    }
    default:
        break;
    }
    // Reached with false after a cancelled editor and for content types without an editor here;
    // the cell is then not written.
    if (!accepted)
        return;
    QString json = mime.ToJson();
    model->setCampoDati(index.row(), index.column(), json, true);
}

// Runs the text of a cell instead of editing it, and never writes to the model.
void KivDelegate::executeExternalOperation(
    QWidget* parent, KivTableModel* model, const QModelIndex& index)
{
    if (!model || !model->getTabDati())
        return;
    QString text;
    // Stands for an HTML column, whose cell carries no type of its own; an attachment replaces it
    // with the type it has stored.
    int type = CampoMimeType::ContentTypeHtml;
    if (model->retrieveColonna(index.column()).GetDefCampo().tipo == TVC_HTML) {
        model->getCampoDati(index.row(), index.column(), text);
    } else {
        const CampoMimeType mime = model->getCampoMime(index);
        const QString key = CampoMimeType::ATTACHEMENTKEY0;
        type = mime.GetAttachmentType(key);
        if (mime.isAttachmentText(key))
            text = mime.GetAttachmentString(key);
    }
    // An empty cell and an attachment that is not text, such as a picture, both end here with
    // nothing to run.
    if (text.isEmpty())
        return;
    HtmlEditorLibrary::runText(
        model->getTabDati()->GetCartella(), parent, text, CampoMimeType::ContentType(type));
}
