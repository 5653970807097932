#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Answers the next modal window from a zero timer, once its event loop runs.
// The action returns false when it found what it did not expect; the window
// is then rejected, so that a failing check never leaves a test hanging.
inline void answerModal(std::function<bool(QWidget*)> action)
{
    QTimer::singleShot(0, [action]() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (!action(modal)) {
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        }
    });
}

// Accepts the next message box and keeps its text in `text`, which must
// outlive the answer; any other window is rejected.
inline void answerMessageBox(QString& text)
{
    answerModal([&text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return false;
        text = box->text();
        box->accept();
        return true;
    });
}

// Presses a standard button of the next message box; false when the box
// lacks it.
inline void pressInBox(QMessageBox::StandardButton button)
{
    answerModal([button](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box || !box->button(button))
            return false;
        box->button(button)->click();
        return true;
    });
}

// Answers each modal window that appears, `times` times in all; the timer
// goes with its last answer or with the test.
inline void answerModalRepeatedly(int times, std::function<bool(QWidget*)> action)
{
    auto* timer = new QTimer(qApp);
    auto remaining = std::make_shared<int>(times);
    QObject::connect(timer, &QTimer::timeout, [timer, remaining, action]() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (!action(modal)) {
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
        }
        if (--*remaining == 0)
            timer->deleteLater();
    });
    timer->start(5);
}

// Answers the first modal window of class T once it shows, however many
// event loops run before it (a dialog that waits for a web page runs some
// while it is made); the timer goes with the answer.
template <typename T> inline void answerModalOf(std::function<void(T*)> action)
{
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer, action]() {
        auto* modal = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!modal)
            return;
        timer->stop();
        timer->deleteLater();
        action(modal);
    });
    timer->start(5);
}
