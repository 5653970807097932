#pragma once

#include <QTextEdit>

class QAction;

// The debug-output panel: the program's Qt log while the panel exists. It
// is the Qt message handler meanwhile and passes every message on to the
// handler installed before it. Messages of other threads are shown through
// the GUI thread's queue; the panel itself is GUI thread only.
class WdgOutput : public QTextEdit
{
    Q_OBJECT

public:
    enum Level : int {
        LevelWarning = 3,
        LevelDebug = 4,
        LevelInfo = 5,
    };

    explicit WdgOutput(QWidget* parent = nullptr);
    ~WdgOutput() override;

    static void staticDebugMessageHandler(
        QtMsgType type, const QMessageLogContext& context, const QString& text);
    // Shows the message as the level asks and passes it on. GUI thread.
    void debugMessageHandler(
        QtMsgType type, const QMessageLogContext& context, const QString& text);

    int messagesCount() const { return messages; }
    int warningsCount() const { return warnings; }
    int level() const { return livello; }

    QAction* clearAction() const { return clearAct; }
    QAction* levelWarningAction() const { return levelWarningAct; }
    QAction* levelDebugAction() const { return levelDebugAct; }
    QAction* levelInfoAction() const { return levelInfoAct; }

signals:
    void messageCountChanged(int messagesCount);

public slots:
    void notifyMessageCountChanged();

protected slots:
    void clearClicked();
    void levelInfoClicked();
    void levelDebugClicked();
    void levelWarningClicked();

private:
    void showMessage(QtMsgType type, const QString& text);

    int messages = 0;
    int warnings = 0;
    int livello = LevelWarning;
    QtMessageHandler previousHandler = nullptr;
    QAction* clearAct = nullptr;
    QAction* levelWarningAct = nullptr;
    QAction* levelDebugAct = nullptr;
    QAction* levelInfoAct = nullptr;
};
