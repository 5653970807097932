#pragma once

#include <QObject>

// The developer test runner's entry point for the windows: the single
// manager through which the developer options ask the main window for its
// test menu. GUI thread only.
class TestMgr : public QObject
{
    Q_OBJECT

public:
    // Created on first use; lives as long as the application object.
    static TestMgr* instance();
    // Deletes the manager; the next instance() makes a new one.
    static void releaseInstance();

public slots:
    void hideTestMenu();
    // Asks the main window to show the developer test menu.
    void showTestMenu();

signals:
    void ShowTestMenuRequested(bool show);

private:
    explicit TestMgr(QObject* parent);
};
