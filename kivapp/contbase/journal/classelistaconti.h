#pragma once

#include "base/tables/listacontcampo.h"

#include <QSet>
#include <QString>

// The accounts, groups, classes and segments offered for selection: one
// entry per item (field 1 the id, "1" in field 6 when selected) and the set
// of the ids present. A plain value.
class ClasseListaConti
{
public:
    static constexpr int NcdId = 1;
    static constexpr int NcdSelezionato = 6;

    void VuotaLista();
    // Appends an entry and records its id.
    void Aggiungi(const ContCampo& voce);

    ListaContCampo lista;
    QSet<QString> valoriEsistenti;
};
