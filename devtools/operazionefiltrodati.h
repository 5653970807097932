#pragma once

#include <QList>
#include <QStringList>

// One show or hide step of the data analysis filter.
struct OperazioneFiltroDati
{
    enum Tipo : qint32 { Nascondi = 1, Visualizza = 2 };
    enum Confronto : qint32 { Uguale = 0, IniziaPer = 3, Contiene = 4 };

    // Any other value lets every row through.
    qint32 tipo = 0;
    qint32 confronto = Uguale;
    QStringList testi;
    // -1: every column of the row.
    qint32 colonna = -1;
};
