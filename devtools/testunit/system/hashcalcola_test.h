#pragma once

#include <QObject>

// Fixes the one-step text digests and the CRC of HashCalcola on one text.
class TestHashCalcola : public QObject
{
    Q_OBJECT

private slots:
    void crc();
    void hashString();
};
