/*
 * Declares a Qt Test class with one slot, testSimpleCrypt.
 */
#pragma once

#include <QObject>

class TestCryptString : public QObject
{
    Q_OBJECT

private slots:
    void testSimpleCrypt();
};
