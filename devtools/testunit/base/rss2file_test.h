#pragma once

#include <QObject>

// The news-feed self-tests of the developer menu; they check nothing yet.
class TestRss2Enclosure : public QObject
{
    Q_OBJECT

private slots:
    void testLoad();
};

class TestRss2Item : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void testLoad();
    void testLoadCString();
    void testBelongToCategory();
};

class TestRss2Channel : public QObject
{
    Q_OBJECT

private slots:
    void testLoad();
};

class TestRss2File : public QObject
{
    Q_OBJECT

private slots:
    void testLoad();
};
