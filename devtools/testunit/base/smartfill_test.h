#pragma once

#include "base/tables/rigalist.h"

#include <QObject>

// Built-in self-tests of the completion lists: the code that follows a
// typed code, alone and over a column, its split into prefix and number,
// and the row search over a small chart with cost centres and segments.
class TestSmartFillBase : public QObject
{
    Q_OBJECT

public:
    // Accounts, cost centres of three kinds and segments of three levels.
    static RigaList TrovaRighe_CreaRighe();

private slots:
    void testGetNextValoreAlphaNum();
    void testGetNextValoreAlphaNum_RigaList();
    void testKeysExclude();
    void testTrovaRighe_Generale();
    void testTrovaRighe_CentroCosto();
    void testTrovaRighe_ContiNormali();
    void testTrovaRighe_Segmenti();
    void testScomponiValoreAlphaNum();
};
