#include "ui/panels/wdgoutput.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMutex>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>

namespace {

// The panel the handler shows messages in; read and written on the GUI
// thread only, so a logging thread never follows a pointer the GUI thread
// may be deleting.
QPointer<WdgOutput>& messageHanlderObject()
{
    static QPointer<WdgOutput> panel;
    return panel;
}

// Guards the handler installed before the panel, which logging threads read.
QMutex& handlerMutex()
{
    static QMutex mutex;
    return mutex;
}
QtMessageHandler chainedHandler = nullptr;

// Set while this thread is inside the handler: a message logged from there
// (the text view warning while it appends) goes only to the previous
// handler, never round again.
thread_local bool insideHandler = false;

bool onGuiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void passOn(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    QtMessageHandler previous;
    {
        QMutexLocker lock(&handlerMutex());
        previous = chainedHandler;
    }
    if (previous)
        previous(type, context, text);
}

struct InsideHandler
{
    InsideHandler() { insideHandler = true; }
    ~InsideHandler() { insideHandler = false; }
};

} // namespace

WdgOutput::WdgOutput(QWidget* parent)
    : QTextEdit(parent)
{
    setObjectName(QStringLiteral("WdgOutput"));
    setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* copyAct = new QAction(tr("Copy"), this);
    auto* selectAllAct = new QAction(tr("Select all"), this);
    clearAct = new QAction(tr("Clear all"), this);
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    levelWarningAct = new QAction(tr("Level Warnings"), this);
    levelDebugAct = new QAction(tr("Level Debug"), this);
    levelInfoAct = new QAction(tr("Level Info"), this);
    auto* levels = new QActionGroup(this);
    levels->setExclusive(true);
    for (QAction* action : { levelWarningAct, levelDebugAct, levelInfoAct }) {
        action->setCheckable(true);
        levels->addAction(action);
    }
    levelWarningAct->setChecked(true);
    addActions({ copyAct, selectAllAct, clearAct, separator, levelWarningAct, levelDebugAct,
        levelInfoAct });
    connect(copyAct, &QAction::triggered, this, &QTextEdit::copy);
    connect(selectAllAct, &QAction::triggered, this, &QTextEdit::selectAll);
    connect(clearAct, &QAction::triggered, this, &WdgOutput::clearClicked);
    connect(levelWarningAct, &QAction::triggered, this, &WdgOutput::levelWarningClicked);
    connect(levelDebugAct, &QAction::triggered, this, &WdgOutput::levelDebugClicked);
    connect(levelInfoAct, &QAction::triggered, this, &WdgOutput::levelInfoClicked);

    messageHanlderObject() = this;
    QMutexLocker lock(&handlerMutex());
    const QtMessageHandler before = qInstallMessageHandler(&WdgOutput::staticDebugMessageHandler);
    // A second panel takes over from the first without chaining to it.
    if (before != &WdgOutput::staticDebugMessageHandler)
        chainedHandler = before;
    previousHandler = chainedHandler;
}

WdgOutput::~WdgOutput()
{
    if (messageHanlderObject() != this)
        return;
    messageHanlderObject() = nullptr;
    QMutexLocker lock(&handlerMutex());
    qInstallMessageHandler(previousHandler);
}

void WdgOutput::staticDebugMessageHandler(
    QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (insideHandler) {
        passOn(type, context, text);
        return;
    }
    InsideHandler inside;
    if (onGuiThread()) {
        if (WdgOutput* panel = messageHanlderObject().data())
            panel->debugMessageHandler(type, context, text);
        else
            passOn(type, context, text);
        return;
    }
    // The panel is looked up on the GUI thread, when the message arrives
    // there; the context's pointers do not live that long.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(
            app,
            [type, text]() {
                if (WdgOutput* panel = messageHanlderObject().data()) {
                    InsideHandler insideToo;
                    panel->showMessage(type, text);
                }
            },
            Qt::QueuedConnection);
    }
    passOn(type, context, text);
}

void WdgOutput::debugMessageHandler(
    QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    showMessage(type, text);
    if (previousHandler)
        previousHandler(type, context, text);
}

void WdgOutput::showMessage(QtMsgType type, const QString& text)
{
    QString prefix;
    bool shown = false;
    switch (type) {
    case QtDebugMsg:
        prefix = QStringLiteral("Debug: ");
        shown = livello > LevelWarning;
        break;
    case QtWarningMsg:
        prefix = QStringLiteral("Warning: ");
        shown = true;
        ++warnings;
        break;
    case QtCriticalMsg:
        prefix = QStringLiteral("Critical: ");
        shown = true;
        ++warnings;
        break;
    case QtFatalMsg:
        prefix = QStringLiteral("Fatal: ");
        shown = true;
        ++warnings;
        break;
    case QtInfoMsg:
        prefix = QStringLiteral("Info: ");
        shown = livello > LevelDebug;
        break;
    }
    if (!shown || text.isEmpty())
        return;
    // Log texts are shown as they are, never as markup.
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    if (!document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(prefix + text);
    ++messages;
    emit messageCountChanged(messages);
}

void WdgOutput::notifyMessageCountChanged()
{
    emit messageCountChanged(messages);
}

void WdgOutput::clearClicked()
{
    clear();
    messages = 0;
    warnings = 0;
    emit messageCountChanged(0);
}

void WdgOutput::levelInfoClicked()
{
    livello = LevelInfo;
}

void WdgOutput::levelDebugClicked()
{
    livello = LevelDebug;
}

void WdgOutput::levelWarningClicked()
{
    livello = LevelWarning;
}
