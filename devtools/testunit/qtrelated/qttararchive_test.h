/*
 * Test class for the tar reader; initTestCase fills the directory the tests read.
 */
#pragma once

#include <QObject>
#include <QString>

class TestQtTarArchive : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void testOpen();
    void testEntryCount();
    void testGetEntryList();
    void testReadEntry();

private:
    QString tarFilesDir;
};
