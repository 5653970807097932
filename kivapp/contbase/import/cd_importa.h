#pragma once

#include "base/tables/rigalist.h"

#include <QString>

class ContBase;
class KDTabDati;
class ListaContCampo;
class TipoRiga;

// The base of every import into an open accounting document: the engine of
// the destination document, whose document it keeps alive while the import
// exists (a window closed meanwhile leaves it valid), the source (a file or
// the clipboard) and the imported rows, laid out in the columns of the
// destination table. Short-lived, on the GUI thread.
class CD_Importa
{
public:
    CD_Importa(ContBase* engine, const QString& fileName, bool fromClipboard);
    ~CD_Importa();
    CD_Importa(const CD_Importa&) = delete;
    CD_Importa& operator=(const CD_Importa&) = delete;

    // The source text split at its guessed separator, one map per line, the
    // first line included. False, with "File not found", when the file
    // cannot be read; true for an empty text.
    bool ReadDataInListaCC(ListaContCampo& lines);
    // Fills the destination row, column by column of the destination table,
    // from the source row: a program column (below 4096) from the same
    // field, a user column from the source column of the same XML name;
    // only what the destination's clean-up and check take.
    void ConvertiRigaList_Riga(KDTabDati* source, const TipoRiga& sourceRow, KDTabDati* destination,
        TipoRiga& destinationRow, bool onlyUserColumns);
    // One converted row per source row, numbered 1, 2, ... in the result.
    RigaList ConvertiRigaList(
        const RigaList& sourceRows, KDTabDati* source, KDTabDati* destination, bool keepStyle);

    ContBase* engine;
    QString fileName;
    bool utf8 = true;
    bool fromClipboard;
    RigaList rows;
};
