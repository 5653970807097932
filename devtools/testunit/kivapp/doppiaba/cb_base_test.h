#pragma once

#include <QObject>

// Self-test of the opening-balance checks of double-entry files on a test
// document whose openings balance as loaded but not once a copy of it is
// recalculated with the plain forms of its roundings.
class TestContDoppia : public QObject
{
    Q_OBJECT

private slots:
    void testVerifica_CiSonoSbilanci_Apertura_Con_Arrotondamento();
};
