#pragma once

#include <QObject>

// Fixes the static path functions of the file object on path texts only.
class TestCFile : public QObject
{
    Q_OBJECT

private slots:
    void testAggiungiPath();
    void testCambiaPath();
    void testEstraiPath();
    void testRimuoviPath();
};
