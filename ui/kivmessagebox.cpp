/*
 * Puts a question to the user in a modal box that has a Help button besides the caller's own. The
 * public functions only choose the buttons and read the answer; the asking, and the return to the
 * question after Help, happen in chiedi.
 */
#include "ui/kivmessagebox.h"

#include "base/cprogrversion.h"
#include "base/waittoolpauser.h"
#include "portal/helpmgr.h"
#include "system/textdef.h"

#include <QApplication>

namespace {

// Help answers the question with the topic and asks again, this many times
// at most.
constexpr int MaxGiri = 10;

QMessageBox::StandardButton chiedi(const TextDef& messaggio, QMessageBox::StandardButtons pulsanti,
    QMessageBox::StandardButton pulsanteDefault, QWidget* parent)
{
    // Held until the function returns, so the pause also spans the help topic and the repeated
    // questions.
    WaitToolPauser pausa;
    QWidget* finestra = parent ? parent : QApplication::activeWindow();
    const QString testo = messaggio;
    QMessageBox::StandardButton scelto = QMessageBox::Cancel;
    for (int giro = 0; giro < MaxGiri; ++giro) {
        QMessageBox box(QMessageBox::Question, CProgrVersion::GetCaptionName(), testo,
            pulsanti | QMessageBox::Help, finestra);
        box.setTextFormat(Qt::PlainText);
        box.setDefaultButton(pulsanteDefault);
        // Both callers offer Cancel, the button Qt reports when the box is closed with Escape.
        scelto = static_cast<QMessageBox::StandardButton>(box.exec());
        if (scelto != QMessageBox::Help)
            return scelto;
        HelpMgr::ShowTopic(messaggio.helpId());
    }
    // Reached when Help was chosen in all ten rounds; Continue then returns false.
    return QMessageBox::Cancel;
}

} // namespace

bool KivMessageBox::Continue(
    const TextDef& messaggio, QMessageBox::StandardButton pulsanteDefault, QWidget* parent)
{
    return chiedi(messaggio, QMessageBox::Ok | QMessageBox::Cancel, pulsanteDefault, parent)
        == QMessageBox::Ok;
}

bool KivMessageBox::Continue(const TextDef& messaggio, QWidget* parent)
{
    return Continue(messaggio, QMessageBox::Ok, parent);
}

QMessageBox::StandardButton KivMessageBox::Question(const TextDef& messaggio, QWidget* parent)
{
    return chiedi(messaggio, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
        QMessageBox::Yes, parent);
}
