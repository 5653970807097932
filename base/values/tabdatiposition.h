#pragma once

// The position of a cell or row in a table of a document, with the cause of
// the change it accompanies. A plain value.
class TabDatiPosition
{
public:
    // Fixed underlying type: stored and passed positions may carry any number.
    enum SourceRequest : int {
        SourceNone = 0,
        SourceInsert = 1,
        SourceDelete = 2,
        SourceEdit = 3,
        SourceImport = 6,
        SourceMacro = 7,
        SourceRicalcola = 8,
        SourceUndo = 9
    };

    // Column values that name no single column.
    static constexpr int ColonnaRighe = -1;
    static constexpr int ColonnaRigaIntera = -2;

    TabDatiPosition() = default;
    TabDatiPosition(
        int nrTabella, int nrLista, int nrRiga, int nrColonna, SourceRequest sourceRequest)
        : nrTabella(nrTabella)
        , nrLista(nrLista)
        , nrRiga(nrRiga)
        , nrColonna(nrColonna)
        , sourceRequest(sourceRequest)
    {
    }

    int nrTabella = 0;
    int nrLista = 0;
    int nrRiga = 0;
    // Always 0 in the positions the tables and documents build.
    int riservato = 0;
    int nrColonna = 0;
    SourceRequest sourceRequest = SourceNone;
};
