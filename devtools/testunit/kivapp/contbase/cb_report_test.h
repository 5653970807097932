#pragma once

#include <QObject>

// Built-in self-test of the flags text of report rows: boolean, string,
// integer and list flags read, removed, added and set, names compared
// whole and without regard to case.
class TestVariabileFlags : public QObject
{
    Q_OBJECT

private slots:
    void testCancellaFlag();
    void testGetBooleanFlag();
    void testGetListFlag();
    void testGetStringFlag();
    void testGetIntFlag();
    void testListFlagAdd();
    void testListFlagRemove();
    void testSetBooleanFlag();
    void testSetIntegerFlag();
    void testSetStringFlag();
};
