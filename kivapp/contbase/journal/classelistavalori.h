#pragma once

#include "base/values/listacontcampo.h"

#include <QString>

class KDTabDati;

// A choice list of codes with their descriptions, from any table or added
// one by one, with one extra value per entry and the user's selection kept
// in the entries. A plain value.
class ClasseListaValori
{
public:
    // Entry fields: code (1), description (2), display text (3), the code
    // again as sort value (4), the caller's extra value (5) and "1" when
    // selected (6).
    static constexpr int NcdCodice = 1;
    static constexpr int NcdDescrizione = 2;
    static constexpr int NcdTesto = 3;
    static constexpr int NcdSort = 4;
    static constexpr int NcdExtra = 5;
    static constexpr int NcdSelezionato = 6;

    // Affects entries added afterwards.
    void InsertTabInDescription(bool value) { insertTab = value; }
    void AddValore(const QString& code, const QString& description, const QString& extra);
    // One entry per row with a code; the extra value is the prefix followed
    // by the row index. A null table adds nothing.
    void AddValori(KDTabDati* table, int codeColumn, int descriptionColumn, const QString& prefix);
    // Marks the first entry with the code; false when there is none.
    bool SelezionaValore(const QString& code);
    void CancellaSelezione();

    ListaContCampo entries;
    bool insertTab = true;
};
