#pragma once

#include <QMessageBox>

class TextDef;

// The program's message boxes. Every box but Overwrite and Recover takes the
// program's caption as title, the given or else the active window as parent,
// and pauses the progress display while it is open. A box that shows a
// catalogue message offers Help, which opens the message's help topic and
// shows the box again, ten times at most.
class KivMessageBox
{
public:
    KivMessageBox() = delete;

    static QWidget* checkParent(QWidget* parent);

    // Ok and Cancel; true only for Ok.
    static bool Continue(const QString& testo, QWidget* parent);
    static bool Continue(
        const QString& testo, QMessageBox::StandardButton pulsanteDefault, QWidget* parent);
    // Ok, Cancel and Help; false after ten Help answers. A prefix stands on
    // the line before the message.
    static bool Continue(const TextDef& messaggio, QWidget* parent);
    static bool Continue(const TextDef& messaggio, const QString& prefisso, QWidget* parent);
    static bool Continue(const TextDef& messaggio, const QString& prefisso,
        QMessageBox::StandardButton pulsanteDefault, QWidget* parent);
    static bool Continue(
        const TextDef& messaggio, QMessageBox::StandardButton pulsanteDefault, QWidget* parent);

    static void Information(const QString& testo, QWidget* parent);
    static void Information(
        const QString& testo, QMessageBox::StandardButton pulsante, QWidget* parent);
    // Close and Help.
    static void Information(const TextDef& messaggio, QWidget* parent);
    static void Information(const TextDef& messaggio, const QString& prefisso, QWidget* parent);

    static void Critical(const QString& testo, QWidget* parent);
    static void Critical(
        const QString& testo, QMessageBox::StandardButton pulsante, QWidget* parent);
    // Close and Help.
    static void Critical(const TextDef& messaggio, QWidget* parent);

    // Yes, No and Cancel; the button pressed.
    static QMessageBox::StandardButton Question(const QString& testo, QWidget* parent);
    static QMessageBox::StandardButton Question(
        const QString& testo, QMessageBox::StandardButton pulsanteDefault, QWidget* parent);
    // The given buttons; Save and Discard read "Save" and "Don't Save".
    static QMessageBox::StandardButton Question(const QString& testo,
        QMessageBox::StandardButtons pulsanti, QMessageBox::StandardButton pulsanteDefault,
        QWidget* parent);
    // Yes, No, Cancel and Help; Cancel after ten Help answers.
    static QMessageBox::StandardButton Question(const TextDef& messaggio, QWidget* parent);

    // What to do with an imported item whose name exists: 1 Don't copy (the
    // default), 2 Replace, 3 Keep both, 0 otherwise.
    static int Overwrite(const QString& testo, QWidget* parent);
    // Recover (default), Don't recover, Cancel and, with a topic, Help: 2 for
    // Recover, 1 for Don't recover, 0 otherwise.
    static int Recover(const QString& testo, const QString& dettagli, const QString& helpTopic,
        QWidget* parent);
};
