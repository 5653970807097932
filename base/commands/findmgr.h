#pragma once

#include <QObject>

// Holder of the find results of all open documents; one for the run.
class FindMgr : public QObject
{
    Q_OBJECT

public:
    FindMgr();
};
