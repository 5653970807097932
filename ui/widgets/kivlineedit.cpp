/*
 * Handles the keys, focus, buttons and starting value of a one-line editor. A key first goes to
 * the beforeKeyPress listeners, then through the editor's own commands, and only what is left
 * reaches QLineEdit. Keys and buttons meet in the same two results: clickOk, carrying the event
 * that tells the receiver how the edit ended, or restoreResetValue followed by clickReset. Gaining
 * focus places the cursor and shows the buttons; losing it hides them and may drop the completer.
 * Text changes flow one way, from this editor to the mirroring one.
 */
#include "ui/widgets/kivlineedit.h"

#include "base/app/pr2app.h"
#include "ui/desktop/kivkeysequence.h"
#include "ui/widgets/kivcompleter.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

namespace {

// The dynamic property that ties a button or an action to its type; toolButtonClicked reads it
// back from the sender.
const char* const ButtonProperty = "button";

QLatin1String toolButtonIcon(int type)
{
    switch (type) {
    case KivLineEdit::ButtonOk:
        return QLatin1String("EditBar/ok");
    case KivLineEdit::ButtonCancel:
        return QLatin1String("EditBar/cancel");
    case KivLineEdit::ButtonReturn:
        return QLatin1String("EditBar/return");
    case KivLineEdit::ButtonTabRight:
        return QLatin1String("EditBar/tab_right");
    case KivLineEdit::ButtonClear:
        return QLatin1String("EditBar/clear");
    default:
        return QLatin1String();
    }
}

// The return and tab types have no icon here; addActionButton then leaves the action without one.
QLatin1String actionIcon(int type)
{
    switch (type) {
    case KivLineEdit::ButtonOk:
        return QLatin1String("EditBar/check");
    case KivLineEdit::ButtonCancel:
        return QLatin1String("EditBar/cancel_flat");
    case KivLineEdit::ButtonClear:
        return QLatin1String("EditBar/clear");
    default:
        return QLatin1String();
    }
}

// Compares key and modifiers as one combination. A shortcut made of several key strokes gives only
// a partial match and is refused.
bool matches(QKeyEvent* event, int entry)
{
    const QKeySequence typed(event->key() | int(event->modifiers()));
    return typed.matches(kivKeySequence::get(entry)) == QKeySequence::ExactMatch;
}

enum class CharKind { Space, Sign, Word };

// Whatever is neither space, punctuation nor symbol counts as a word character. An underscore is
// punctuation, so "a_b" is three runs.
CharKind kindOf(QChar c)
{
    if (c.isSpace())
        return CharKind::Space;
    if (c.isPunct() || c.isSymbol())
        return CharKind::Sign;
    return CharKind::Word;
}

} // namespace

KivLineEdit::KivLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &KivLineEdit::afterTextChanged);
}

KivLineEdit::~KivLineEdit()
{
    delete kivCompleter.data();
}

KivCompleter* KivLineEdit::getKivCompleter() const
{
    return kivCompleter;
}

void KivLineEdit::setKivCompleter(KivCompleter* completer)
{
    // Without this test, setting the current completer again would schedule it for deletion while
    // it stays in use.
    if (completer == kivCompleter)
        return;
    if (kivCompleter) {
        // Detached at once, deleted later: the old one may be in the middle
        // of one of its own signals.
        removeEventFilter(kivCompleter);
        disconnect(this, nullptr, kivCompleter, nullptr);
        disconnect(kivCompleter, nullptr, this, nullptr);
        kivCompleter->deleteLater();
    }
    kivCompleter = completer;
    if (completer)
        connect(completer, &KivCompleter::completionDone, this, &KivLineEdit::completionDone);
}

// Follows textChanged rather than textEdited, so values set by the program reach the mirror too.
// The mirror is a plain pointer and must be reset before that editor is destroyed.
void KivLineEdit::afterTextChanged(QString value)
{
    if (mirroringEditor)
        mirroringEditor->setText(value);
}

// The flag is kept apart from the value because an empty text is a valid starting value.
void KivLineEdit::setResetValue(const QString& value)
{
    resetValue = value;
    hasResetValue = true;
}

// Moves the starting value along, if there is one: after a start of "10" and a call with "12",
// hasChanges is false and Escape returns to "12".
void KivLineEdit::setEditingValue(const QString& value)
{
    setText(value);
    if (hasResetValue)
        resetValue = value;
}

// With a starting value, text typed and then deleted again is no change. Without one, the undo
// history decides.
bool KivLineEdit::hasChanges() const
{
    return hasResetValue ? text() != resetValue : isUndoAvailable();
}

// Hides the QLineEdit function, which is not virtual: a call through a QLineEdit pointer still
// undoes step by step. With a starting value, this goes back to it in one go.
void KivLineEdit::undo()
{
    if (hasResetValue)
        setText(resetValue);
    else
        QLineEdit::undo();
    // setText emits textChanged only on a real change, so the mirror is written here as well, in
    // case it alone differs.
    if (mirroringEditor)
        mirroringEditor->setText(text());
}

void KivLineEdit::restoreResetValue()
{
    undo();
    if (hasResetValue)
        setText(resetValue);
    // Comes last, so that the listeners already read the restored text.
    emit clickReset();
}

// Only remembers the click, in global coordinates; it is mapped into the editor when the focus
// arrives. The mouse and key starts exclude each other.
void KivLineEdit::setEditStartWithMouseClick(const QPoint& globalPos)
{
    editStartWithMouseClick = true;
    editStartWithEditKey = false;
    mouseClickPos = globalPos;
}

void KivLineEdit::setEditStartWithEditKey()
{
    editStartWithMouseClick = false;
    editStartWithEditKey = true;
}

void KivLineEdit::setCursorMouseClickBeforeCreate()
{
    if (editStartWithMouseClick) {
        editStartWithMouseClick = false;
        QPoint point = mapFromGlobal(mouseClickPos);
        const Qt::Alignment align = alignment();
        // Takes off the free space before the text, with r as the cursor's right edge at position
        // 0. With a width of 200, a text of 60 and r of 5, right alignment shifts by 135, so a
        // click at 150 becomes 15; centred text shifts by 65.
        if (!(align & (Qt::AlignLeft | Qt::AlignJustify))) {
            const int textWidth = fontMetrics().boundingRect(text()).width();
            setCursorPosition(0);
            const int r = cursorRect().right();
            if (align & Qt::AlignRight)
                point.rx() -= width() - textWidth - r;
            else
                point.rx() -= width() / 2 - textWidth / 2 - r;
        }
        setCursorPosition(cursorPositionAt(point));
    } else if (editStartWithEditKey) {
        editStartWithEditKey = false;
        end(false);
    }
}

// Crosses spaces, then one run of signs or of word characters. Signs reached without crossing
// spaces take the word before them along: in "ab+cd" the stops from the end are 3 and 0. In "ab +
// cd", starting before the c, the cursor stops before the plus.
void KivLineEdit::moveToPreviousWord()
{
    const QString t = text();
    int p = cursorPosition();
    if (p == 0)
        return;
    bool skippedSpaces = false;
    while (p > 0 && kindOf(t.at(p - 1)) == CharKind::Space) {
        cursorBackward(false, 1);
        --p;
        skippedSpaces = true;
    }
    if (p == 0)
        return;
    if (kindOf(t.at(p - 1)) == CharKind::Sign) {
        while (p > 0 && kindOf(t.at(p - 1)) == CharKind::Sign) {
            cursorBackward(false, 1);
            --p;
        }
        if (skippedSpaces)
            return;
    }
    while (p > 0 && kindOf(t.at(p - 1)) == CharKind::Word) {
        cursorBackward(false, 1);
        --p;
    }
}

// Mirrors moveToPreviousWord, but also crosses the spaces behind a word, so the cursor lands on
// the next run: in "ab + cd" it goes from 0 to 3, then to 5. After leading spaces and a sign run
// it stops at once, so from 2 it goes to 4.
void KivLineEdit::moveToNextWord()
{
    const QString t = text();
    int p = cursorPosition();
    const int n = t.size();
    if (p >= n)
        return;
    bool skippedSpaces = false;
    while (p < n && kindOf(t.at(p)) == CharKind::Space) {
        cursorForward(false, 1);
        ++p;
        skippedSpaces = true;
    }
    if (p < n && kindOf(t.at(p)) == CharKind::Sign) {
        while (p < n && kindOf(t.at(p)) == CharKind::Sign) {
            cursorForward(false, 1);
            ++p;
        }
        if (skippedSpaces)
            return;
    }
    while (p < n && kindOf(t.at(p)) == CharKind::Word) {
        cursorForward(false, 1);
        ++p;
    }
    while (p < n && kindOf(t.at(p)) == CharKind::Space) {
        cursorForward(false, 1);
        ++p;
    }
}

void KivLineEdit::keyPressEvent(QKeyEvent* event)
{
    beforeQKeyEvent record;
    record.event = event;
    // The record goes by reference; a directly connected listener that sets handled stops all
    // processing below.
    emit beforeKeyPress(record);
    if (record.handled)
        return;

    const int key = event->key();
    // The keypad's period becomes the system locale's decimal mark, a comma in many countries, and
    // replaces a selection.
    if ((event->modifiers() & Qt::KeypadModifier) && key == Qt::Key_Period) {
        insert(QLocale::system().decimalPoint());
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        copy();
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        cut();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        paste();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    const bool copyAbove = matches(event, kivKeySequence::CopyPreviousCell)
        || matches(event, kivKeySequence::CopyPreviousCellAdvance);
    if (copyAbove || matches(event, kivKeySequence::ColumnFunction)) {
        if (copyAbove)
            undo();
        // The table carries the command out once the editor is back at
        // its starting value.
        if (forTable && parentWidget()) {
            // The event queue takes ownership of the new event and delivers it after this handler
            // has returned. Outside a table the key is swallowed.
            QCoreApplication::postEvent(parentWidget(),
                new QKeyEvent(QEvent::KeyPress, key, event->modifiers(), QString()));
        }
        return;
    }
    if (matches(event, kivKeySequence::PreviousWord)) {
        moveToPreviousWord();
        return;
    }
    if (matches(event, kivKeySequence::NextWord)) {
        moveToNextWord();
        return;
    }
    if (key == Qt::Key_Escape) {
        undo();
        // With a cancel button, Escape also emits clickReset, as the button does. The key is not
        // passed on to the parent in either case.
        if (hasCancelButton)
            restoreResetValue();
        return;
    }
    if (hasOkButton
        && (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return
            || key == Qt::Key_Enter)) {
        // The receiver gets the key event itself and can tell Tab from Backtab or Enter. Without
        // an OK button these keys take the normal QLineEdit path.
        emit clickOk(event);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// Lets other classes feed a key through the whole protected handler, the beforeKeyPress listeners
// included.
void KivLineEdit::CallKeyPress(QKeyEvent* event)
{
    keyPressEvent(event);
}

void KivLineEdit::focusInEvent(QFocusEvent* event)
{
    // Uses up at most one of the two start flags; both are then cleared, so a later focus leaves
    // the cursor alone.
    setCursorMouseClickBeforeCreate();
    editStartWithMouseClick = false;
    editStartWithEditKey = false;
    if (!isReadOnly() && isEnabled())
        setButtonsVisible(true);
    QLineEdit::focusInEvent(event);
    emit gotFocus();
}

void KivLineEdit::focusOutEvent(QFocusEvent* event)
{
    setButtonsVisible(false);
    focusLostSinceInit = true;
    QLineEdit::focusOutEvent(event);
    // Done before lostFocus is emitted, so its listeners no longer find the completer.
    if (removeCompleterOnFocusOut)
        removeKivCompleter();
    emit lostFocus();
}

void KivLineEdit::setButtonsVisible(bool visible)
{
    for (QToolButton* button : qAsConst(buttons))
        button->setVisible(visible);
    // Covers every action of the widget, also those not added by addActionButton.
    for (QAction* action : actions())
        action->setVisible(visible);
}

void KivLineEdit::addButton(ButtonTypes type)
{
    auto* button = new QToolButton(this);
    buttons.append(button);
    button->setProperty(ButtonProperty, int(type));
    const QLatin1String icon = toolButtonIcon(type);
    if (icon.size() > 0)
        button->setIcon(Pr2App::GetActionIcons(icon));
    if (type == ButtonOk)
        hasOkButton = true;
    else if (type == ButtonCancel)
        hasCancelButton = true;
    // Buttons are squares of the content height at this moment; later resizes move them but do not
    // scale them.
    const int h = contentsRect().height();
    button->setIconSize(QSize(h, h));
    button->setMaximumSize(h, h);
    connect(button, &QToolButton::clicked, this, &KivLineEdit::toolButtonClicked);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral(
        "QToolButton { border: none; padding: 0px; } QToolButton::pressed {margin-top:2px }"));
    button->hide();
    setMinimumSize(
        qMax(minimumSizeHint().width(), int(buttons.size()) * h), minimumSizeHint().height());
    setButtonsPosition(buttonsOnRight);
}

// QLineEdit places these actions itself, so they stay out of the buttons list and its padding.
void KivLineEdit::addActionButton(ButtonTypes type, QLineEdit::ActionPosition position)
{
    auto* action = new QAction(this);
    action->setProperty(ButtonProperty, int(type));
    const QLatin1String icon = actionIcon(type);
    if (icon.size() > 0)
        action->setIcon(Pr2App::GetActionIcons(icon));
    if (type == ButtonOk)
        hasOkButton = true;
    else if (type == ButtonCancel)
        hasCancelButton = true;
    addAction(action, position);
    action->setVisible(false);
    connect(action, &QAction::triggered, this, &KivLineEdit::toolButtonClicked);
}

void KivLineEdit::setButtonsPosition(bool right)
{
    buttonsOnRight = right;
    // Keeps the text clear of the buttons: three of them at a height of 20 need 61 pixels.
    const int room = int(buttons.size()) * contentsRect().height() + 1;
    // Replaces the editor's entire own style sheet, including one set from elsewhere.
    setStyleSheet(
        (right ? QStringLiteral("padding-right: %1px;") : QStringLiteral("padding-left: %1px;"))
            .arg(room));
    placeButtons();
}

// On the right the loop runs backwards, so the button added last is outermost. With a width of
// 200, a frame of 1 and two buttons of 20, they land at 178 and 158, the first one at 158.
void KivLineEdit::placeButtons()
{
    if (buttonsOnRight) {
        const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        int x = width() - frame - 1;
        for (int i = buttons.size() - 1; i >= 0; --i) {
            x -= buttons.at(i)->width();
            buttons.at(i)->move(x, 0);
        }
    } else {
        int x = 0;
        for (QToolButton* button : qAsConst(buttons)) {
            button->move(x, 0);
            x += button->width();
        }
    }
}

void KivLineEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    placeButtons();
}

void KivLineEdit::toolButtonClicked()
{
    // A direct call has no sender and does nothing.
    const QVariant kind = sender() ? sender()->property(ButtonProperty) : QVariant();
    if (!kind.isValid())
        return;
    switch (kind.toInt()) {
    case ButtonOk:
        // Null tells the receiver that no key ended the edit.
        emit clickOk(nullptr);
        break;
    case ButtonCancel:
        restoreResetValue();
        break;
    case ButtonReturn: {
        // Lives for the emission only.
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::AltModifier, QString());
        emit clickOk(&down);
        break;
    }
    case ButtonTabRight: {
        // The receiver sees what a real Tab press would give it. The event is on the stack, so the
        // pointer must not be kept.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        emit clickOk(&tab);
        break;
    }
    case ButtonClear:
        clear();
        // clear() is no edit, so the completer would not hear of it.
        if (kivCompleter)
            kivCompleter->updateList(QString());
        break;
    default:
        break;
    }
}

void KivLineEdit::btnResetClicked()
{
    restoreResetValue();
}

void KivLineEdit::btnOkClicked(QEvent* e)
{
    emit clickOk(e);
}

// Lets other objects raise the signal; the editor's own text stays as it is.
void KivLineEdit::emitEditDataSetted(QString value, bool isChineseChar)
{
    emit editDataSetted(value, isChineseChar);
}

void KivLineEdit::emitRequestEditFocus()
{
    emit requestEditFocus();
}

// Takes the place of QLineEdit's standard menu. The shortcuts mainly serve as labels, since the
// menu exists only while it is open and keyPressEvent handles the same keys.
void KivLineEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* copyAction = menu.addAction(
        Pr2App::GetActionIcons(QLatin1String("copy")), tr("Copy"), this, &QLineEdit::copy);
    copyAction->setShortcut(QKeySequence::Copy);
    QAction* cutAction = menu.addAction(
        Pr2App::GetActionIcons(QLatin1String("cut")), tr("Cut"), this, &QLineEdit::cut);
    cutAction->setShortcut(QKeySequence::Cut);
    QAction* pasteAction = menu.addAction(
        Pr2App::GetActionIcons(QLatin1String("paste")), tr("Paste"), this, &QLineEdit::paste);
    pasteAction->setShortcut(QKeySequence::Paste);
    menu.addSeparator();
    QAction* selectAllAction = menu.addAction(tr("Select all"), this, &QLineEdit::selectAll);
    selectAllAction->setShortcut(QKeySequence::SelectAll);
    menu.exec(event->globalPos());
}
