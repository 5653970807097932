#pragma once

#include <QObject>

class TestCStringNumero : public QObject
{
    Q_OBJECT

private slots:
    void camelCase();
    void chineseNumberToOccidental();
    void convFromli();
    void convToFromNum();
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
    void convToFromUTF8();
    void findChar();
    void findTesto();
    void len();
    void replace();
    void insert();
};
