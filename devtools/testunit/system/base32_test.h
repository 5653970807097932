/*
 * Declares the Base32 check as a slot Qt Test can run.
 */
#pragma once

#include <QObject>

class TestBase32 : public QObject
{
    Q_OBJECT

private slots:
    void testConstructorByteArray();
};
