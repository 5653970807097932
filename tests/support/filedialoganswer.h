#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

// Answers each modal window that appears once, also when it opens another
// one before it closes, until `modals` were answered or `context` goes; the
// action gets the modal window and its number from 0.
inline void answerEachModal(QObject* context, int modals, std::function<void(QWidget*, int)> action)
{
    auto answered = std::make_shared<QList<QPointer<QWidget>>>();
    auto* timer = new QTimer(context);
    QObject::connect(timer, &QTimer::timeout, [timer, answered, modals, action]() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || answered->contains(modal))
            return;
        answered->append(modal);
        if (answered->size() == modals)
            timer->deleteLater();
        action(modal, answered->size() - 1);
    });
    timer->start(5);
}

// Presses Yes, else Ok, else closes the box; rejects any other dialog.
inline void confirmModal(QWidget* modal)
{
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        QAbstractButton* yes = box->button(QMessageBox::Yes);
        QAbstractButton* ok = yes ? yes : box->button(QMessageBox::Ok);
        if (ok)
            ok->click();
        else
            box->reject();
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
    }
}

// Answers the next file dialogs in turn with the given paths (an empty path
// cancels that dialog) and confirms every message box shown in between, such
// as replacing an existing file; `modals` counts all of them.
inline void answerFileDialogs(QObject* context, const QStringList& paths, int modals)
{
    auto remaining = std::make_shared<QStringList>(paths);
    answerEachModal(context, modals, [remaining](QWidget* modal, int) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) {
            confirmModal(modal);
            return;
        }
        const QString path = remaining->isEmpty() ? QString() : remaining->takeFirst();
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
}
