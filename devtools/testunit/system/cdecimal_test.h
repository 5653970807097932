#pragma once

#include <QObject>

// Built-in self-test of the decimal number and its rounding: the expected
// values are the behaviour every amount of the program relies on.
class TestCDecimal : public QObject
{
    Q_OBJECT

private slots:
    void arrotonda();
    void arrotondaNearest();
    void comparators();
    void importo();
    void mathOperators();
    void getSetToFromXXX();
    void getAsCStringArrotonda();
};
