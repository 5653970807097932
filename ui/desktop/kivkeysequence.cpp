/*
 * Translates shortcut numbers into key sequences through one switch, which the display text and
 * the QShortcut objects also go through, so a changed key shows up in all of them. Most keys are
 * fixed here; the word and block moves are asked of the platform. The key that edits a cell stands
 * apart and has no number.
 */
#include "ui/desktop/kivkeysequence.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QWidget>

namespace {

// The platform's primary binding of a standard key; empty where the
// platform has none (the block moves off macOS), which matches no key.
QKeySequence standard(QKeySequence::StandardKey key)
{
    // The bindings come with the primary one first; the alternatives are dropped.
    const QList<QKeySequence> bindings = QKeySequence::keyBindings(key);
    return bindings.isEmpty() ? QKeySequence() : bindings.first();
}

} // namespace

// Related commands share a key and differ by Shift: Ctrl+9 rechecks simply, Ctrl+Shift+9 globally.
// On macOS Qt::CTRL stands for the Command key.
QKeySequence kivKeySequence::get(int number)
{
    switch (number) {
    case RecheckSimple:
        return QKeySequence(Qt::CTRL | Qt::Key_9);
    case RecheckGlobal:
        return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_9);
    case CopyPreviousCell:
        return QKeySequence(Qt::CTRL | Qt::Key_4);
    case CopyPreviousCellAdvance:
        return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_4);
    case ColumnFunction:
        return QKeySequence(Qt::CTRL | Qt::Key_6);
    case InsertRows:
        return QKeySequence(Qt::CTRL | Qt::Key_Plus);
    case AddRowBelow:
        // One sequence of two presses, not a choice between the two keys.
        return QKeySequence(Qt::CTRL | Qt::Key_Enter, Qt::CTRL | Qt::Key_Return);
    case CopyRows:
        return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C);
    case DeleteRows:
        return QKeySequence(Qt::CTRL | Qt::Key_Minus);
    case PasteRows:
        return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V);
    case GotoRow:
        return QKeySequence(Qt::CTRL | Qt::Key_5);
    case GotoOriginalRow:
        return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_5);
    case NextTable:
        return QKeySequence(Qt::CTRL | Qt::Key_PageDown);
    case NextView:
        return QKeySequence(Qt::ALT | Qt::Key_PageDown);
    case PreviousTable:
        return QKeySequence(Qt::CTRL | Qt::Key_PageUp);
    case PreviousView:
        return QKeySequence(Qt::ALT | Qt::Key_PageUp);
    case PreviousWord:
        return standard(QKeySequence::MoveToPreviousWord);
    case NextWord:
        return standard(QKeySequence::MoveToNextWord);
    case EndOfBlock:
        return standard(QKeySequence::MoveToEndOfBlock);
    case StartOfBlock:
        return standard(QKeySequence::MoveToStartOfBlock);
    case Screenshot:
        return QKeySequence(Qt::CTRL | Qt::Key_3);
    case Unused:
        return QKeySequence(Qt::CTRL | Qt::Key_1);
    // Count and any number outside the enum end here, with a sequence that no key press matches.
    default:
        return QKeySequence();
    }
}

// Native text varies with platform and language, so it suits display, not storage. An unknown
// number gives an empty string.
QString kivKeySequence::toString(int number)
{
    return get(number).toString(QKeySequence::NativeText);
}

// No slot is attached, so the caller must connect to activated(). The shortcut works while the
// widget's window is active, even when the focus is elsewhere in it.
QShortcut* kivKeySequence::getShortcut(int number, QWidget* widget)
{
    return new QShortcut(get(number), widget, nullptr, nullptr, Qt::WindowShortcut);
}

QKeySequence kivKeySequence::getEditKeySequence()
{
    return QKeySequence(Qt::CTRL | Qt::Key_2);
}

void kivKeySequence::postEditKeyEvent(QObject* object)
{
    // The event queue takes ownership of the event and delivers it later, after this call has
    // returned; it must therefore be allocated with new.
    if (object)
        QCoreApplication::postEvent(
            object, new QKeyEvent(QEvent::KeyPress, Qt::Key_F2, Qt::ControlModifier));
}
