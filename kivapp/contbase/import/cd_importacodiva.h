#pragma once

#include "kivapp/contbase/import/cd_importa.h"
#include "kivapp/contbase/parametri/importacodiva_parametri.h"

#include <QString>

// VAT codes brought into the VAT-codes table of a book with VAT, from
// another accounting file or from text whose first line names its columns:
// the codes and groups the table lacks are inserted near their neighbours
// of the imported list (existing codes are never changed), or the whole
// table is replaced by the imported rows. One undoable step; the options are
// kept per source file. GUI thread only.
class CD_ImportaCodIva : public CD_Importa
{
public:
    enum Ncd : int {
        IdVatCodes = 110,
        NcdGroup = 1010,
        NcdVatCode = 1011,
        NcdDescription = 1012,
        NcdGr = 1013,
    };

    CD_ImportaCodIva(ContBase* engine, const QString& fileName, bool fromClipboard);

    // The dialog and the merge of `rows`; true when the table changed.
    bool Importa_CodIva();
    // False when cancelled; on acceptance the options are stored.
    bool LeggiDialog();
    bool Importa_CodIva_AggiungiNuovi();
    bool Importa_CodIva_RimpiazzaRighe();
    // From another accounting file that has a VAT-codes table.
    bool Importa_CodIva_AC2();
    // From text; an unreadable text ends the import after its message.
    bool ImportaTxtColHeader();

    ImportaCodIva_Parametri params;

private:
    KDTabDati* table() const;
};
