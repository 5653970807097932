#pragma once

#include "base/export/converttobase.h"

// Exports one table of a document, or the rows and columns of a selection
// of it, in one format. Its options are the document's default favourite
// under the format's key followed by "Tab" and the table's XML name.
class ConvertToSingolaTabella : public ConvertToBase
{
public:
    ConvertToSingolaTabella(KDTabDati* tabella, int tipo);

    // The column view whose columns are exported (0, the default view).
    void SetNrVista(int nr) { nrVista = nr; }

protected:
    bool FaiTutto(QIODevice* device) override;

private:
    KDTabDati* tabella;
    int nrVista = 0;
};
