#pragma once

#include <QObject>

// Fixes the check of the build's version facts.
class TestCProgrVersion : public QObject
{
    Q_OBJECT

private slots:
    void testCheckNumbers();
};

// Fixes how a version value reads a dotted text, compares and prints itself.
class TestCProgrVersionNum : public QObject
{
    Q_OBJECT

private slots:
    void testCProgrVersionNum();
    void testCompare();
    void testGetVersionString();
};
