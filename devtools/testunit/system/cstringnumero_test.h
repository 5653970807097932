#pragma once

#include <QObject>

class TestCStringNumero : public QObject
{
    Q_OBJECT

public:
    TestCStringNumero();
    ~TestCStringNumero() override;

private slots:
    void camelCase();
    void chineseNumberToOccidental();
    void compareString();
    void compareStringAlphaNumeric();
    void compareStringInizioUguale();
    void convFromli();
    void convToFromNum();
    void ConvIntDateToSNum();
    void convToFromDate();
    void convToFromQDate();
    void ConvSNumToQTime();
    void convToFromTime();
    void convToFromTimeXml();
    void convToSNum();
    void ImportoAddiziona();
    void ImportoSetNumber();
    void ImportoSottrae();
    void ImportoInvertiSegno();
    void ImportoGetSign();
    void ImportoSetSegnoNegativo();
    void ImportoSetSegnoPositivo();
    void importoTogliDecimaliZero();
    void CStringTestoGetToken();
    void international_data();
    void international();
    void convToFromUTF8();
    void findChar();
    void findTesto();
    void len();
    void replace();
    void insert();
};
