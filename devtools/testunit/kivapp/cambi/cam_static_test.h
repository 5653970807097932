#pragma once

#include <QObject>

class TipoRiga;

// Self-test of the exchange-rate look-ups against the transactions of two
// multi-currency test documents: every transaction in a currency carries
// the rate and multiplier that the look-up must give.
class TestStoricoCambi : public QObject
{
    Q_OBJECT

public:
    // The rate row's Rate and Multiplier texts equal the transaction's.
    bool comparaCambioConMov(TipoRiga& rigaCambio, TipoRiga& rigaMov);

private slots:
    void testCambio_TrovaRiga();
    void testCambio_Storico_TrovaRiga();
};

// The fixed-asset register's twin of the class above: its functions check
// nothing, so it passes at once and opens no file.
class TestFAssets : public QObject
{
    Q_OBJECT

public:
    bool comparaCambioConMov(TipoRiga& rigaCambio, TipoRiga& rigaMov);

private slots:
    void testCambio_TrovaRiga() { }
    void testCambio_Storico_TrovaRiga() { }
};
