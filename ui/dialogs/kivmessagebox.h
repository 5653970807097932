#pragma once

#include <QMessageBox>

class TextDef;

// The program's message boxes: the translated message under the program's
// caption, over the given or the active window, with a Help button that
// opens the message's help topic and asks again. The progress display
// pauses while a box is open.
class KivMessageBox
{
public:
    KivMessageBox() = delete;

    // Ok, Cancel and Help; true only for Ok.
    static bool Continue(
        const TextDef& messaggio, QMessageBox::StandardButton pulsanteDefault, QWidget* parent);
    static bool Continue(const TextDef& messaggio, QWidget* parent);
    // The text first, a line break, then the message.
    static bool Continue(const TextDef& messaggio, const QString& testoPrima,
        QMessageBox::StandardButton pulsanteDefault, QWidget* parent);
    // A modal critical message with Ok.
    static void Critical(const QString& testo, QWidget* parent);
    // Recover (default), Don't recover, Cancel and, with a topic, Help: 2 for
    // Recover, 1 for Don't recover, 0 otherwise.
    static int Recover(const QString& testo, const QString& informativo, const QString& helpTopic,
        QWidget* parent);
    // Yes, No, Cancel and Help, Yes as default; the button chosen.
    static QMessageBox::StandardButton Question(const TextDef& messaggio, QWidget* parent);
};
