#pragma once

#include <QString>

// One condition on the value of one field, used to select rows. The value
// and the comparison text are in internal form.
class StruRigheEstrai
{
public:
    // Fixed underlying type: saved conditions may carry any number.
    enum tipiConfronto : int {
        nessunConfronto = 0,
        uguale = 1,
        diverso = 2,
        maggiore = 3,
        minore = 4,
        maggioreUguale = 5,
        minoreUguale = 6,
        contiene = 7,
        nonContiene = 8,
        vuoto = 9,
        nonVuoto = 10,
        iniziaCon = 11,
        finisceCon = 12,
        sempre = 13
    };

    // How callers combine several conditions; a condition tests one.
    enum tipiOperatore : int { operatoreAnd = 0, operatoreOr = 1, operatoreNot = 2 };

    StruRigheEstrai() = default;

    // Translated; empty outside 1 to 12.
    static QString GetTipoConfronto(int tipo);
    // Translated; empty outside 0 to 2.
    static QString GetTipoOperatore(int operatore);

    bool CondizioneVera(const QString& valore) const;

    QString nome;
    int campoChiave = 0;
    tipiConfronto tipoConfronto = nessunConfronto;
    bool invertResult = false;
    QString testoConfronto;
    bool findCaseInsensitive = false;
    bool findWord = false;
    bool confrontoNumerico = false;
    bool tutteRighe = false;
    bool righeSelezionate = false;

private:
    bool test(const QString& valore) const;
};
