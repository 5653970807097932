#pragma once

// The type of a document: application group, number within the group and
// version of the type.
class CartellaAppDes
{
public:
    CartellaAppDes() = default;
    CartellaAppDes(int gruppo, int numero, int versione)
        : gruppo(gruppo)
        , numero(numero)
        , versione(versione)
    {
    }

    // The version is not compared.
    bool operator==(const CartellaAppDes& other) const
    {
        return gruppo == other.gruppo && numero == other.numero;
    }
    bool operator!=(const CartellaAppDes& other) const { return !(*this == other); }

    int gruppo = 0;
    int numero = 0;
    int versione = 0;
};
