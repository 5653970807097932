#pragma once

#include <QString>

#include <initializer_list>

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
    // Reads the selection-value form "group.number.version"; a missing or
    // non-numeric part reads as 0.
    explicit CartellaAppDes(const QString& text);

    // The version is not compared.
    bool operator==(const CartellaAppDes& other) const
    {
        return gruppo == other.gruppo && numero == other.numero;
    }
    bool operator!=(const CartellaAppDes& other) const { return !(*this == other); }

    // True when the number within the group is one of these.
    bool IsNumberAmong(std::initializer_list<int> numeri) const
    {
        for (const int n : numeri) {
            if (numero == n)
                return true;
        }
        return false;
    }

    // The three numbers joined by "."; a zero part is written empty.
    QString GetSelectionValue() const;

    qint32 gruppo = 0;
    qint32 numero = 0;
    qint32 versione = 0;
};
