#pragma once

#include <QString>

// What a verification of the transaction lock found. The caller owns it and
// makes it fresh before each verification; the lock commands, the
// accounting check and the file statistics read it.
class DatiVerificaBlocco
{
public:
    // Some transaction row is in error.
    bool conErrori = false;
    // A lock date is set.
    bool bloccoAttivo = false;
    // The chain verified, or there is no lock.
    bool bloccoValido = true;
    // Filled when the chain verified.
    QString dataBlocco;
    // Last lock number whose row verified: -2 when the chain was not
    // walked, -1 when the first number already failed or nothing is locked.
    int ultimoNumero = -2;
    // Date, running amount and progressive hash of the last locked row,
    // filled when the chain verified.
    QString ultimaData;
    QString ultimoImporto;
    QString ultimoHash;
};
