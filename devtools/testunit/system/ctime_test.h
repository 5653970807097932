#pragma once

#include <QObject>

class TestCTime : public QObject
{
    Q_OBJECT

private slots:
    void IsIsoTime();
    void toIsoTime();
    void fromIsoTime();
    void toSeconds();
};

class TestCTimeCounter : public QObject
{
    Q_OBJECT

private slots:
    void fromSeconds();
    void toSeconds();
};
