#pragma once

#include <QObject>

// Reads a test file byte by byte through the file object and fixes its MD5
// digest: every byte of the file must come through, none added.
class TestMd5 : public QObject
{
    Q_OBJECT

private slots:
    void testFile();
};
