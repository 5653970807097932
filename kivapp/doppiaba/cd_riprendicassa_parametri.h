#pragma once

#include "base/document/parametridlgcc.h"

#include <QString>

// The options of taking the transactions of a cash-book file into a
// double-entry file: the dates to take, the account that receives them, the
// document numbers and the grouping by period. The import keeps them in the
// system keys under "IMPORTACONTA_MOVCASSA" / "FILENAME_" and the cash
// book's name; books saved before kept them under "IMPORTACONTA_MOV".
class CD_RiprendiCassa_Parametri : public ParametriDlgCC
{
public:
    CD_RiprendiCassa_Parametri();

    // Not stored: the import fills them before its dialog proposes them.
    QString dataMinimaCassa;
    QString dataMassimaCassa;
    QString nrDocProposto;

    QString dataInizio;
    QString dataFine;
    QString contoDestinazione;
    QString nrDocIniziale;
    // Offered only with a grouping.
    bool unaRegPerConto;
    // In months: 0 none, 1, 3, 6 or 12.
    int raggruppamento;

protected:
    void declareFields(ParametriDlgFields& c) override;
};
