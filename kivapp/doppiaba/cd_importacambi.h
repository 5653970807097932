#pragma once

#include "kivapp/contbase/import/cd_importa.h"
#include "kivapp/contbase/parametri/importacambi_parametri.h"

#include <QString>

class KDTabDati;

// Exchange rates brought into the rates table of a multi-currency book,
// from another book with rates, a rate history or text whose first line
// names the table's columns: the rates of one chosen date of the imported
// rows substitute those of the table's undated rows, or come in as rows for
// the pairs the table lacks. One undoable step when anything changed; the
// options are kept per source file. GUI thread only.
class CD_ImportaCambi : public CD_Importa
{
public:
    enum Ncd : int {
        IdRates = 105,
        NcdCurrency = 1010,
        NcdMultiplier = 1013,
        NcdRate = 1014,
        NcdRateMin = 1016,
        NcdRateMax = 1017,
        NcdCurrencyReference = 1018,
        NcdDate = 1019,
    };

    CD_ImportaCambi(ContBase* engine, const QString& fileName, bool fromClipboard);

    // The dialog and the merge of `rows`; true when the table changed.
    bool Importa_Cambi();
    // False when cancelled; on acceptance the options are stored.
    bool LeggiDialog();
    bool Importa_Cambi_AggiornaCambi();
    bool Importa_Cambi_AggiungiRighe();
    // From another book with rates or a rate history.
    bool Importa_Cambi_AC2();
    // From text; without a rates table nothing is read.
    bool ImportaTxtColHeader();

    ImportaCambi_Parametri params;

private:
    KDTabDati* table() const;
};
