#pragma once

#include <QObject>

// The single manager through which the developer options ask for the test
// menu. Nothing receives the request. GUI thread only.
class TestMgr : public QObject
{
    Q_OBJECT

public:
    // Created on first use, without a parent; lives until the process ends.
    static TestMgr* instance();
    // Deletes the manager; the next instance() makes a new one.
    static void releaseInstance();

public slots:
    void hideTestMenu();
    void showTestMenu();

signals:
    void ShowTestMenuRequested(bool show);

private:
    TestMgr() = default;

    static TestMgr* testMgrInstance;
};
