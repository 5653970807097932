#pragma once

#include "ui/settings/dlgkivcartellaimpostazionibase.h"

class ContBase;
class DatiBaseConta;

// The file-properties dialog of accounting files on copies of the document's
// base data and of the accounting base data: the base page at index 0, the
// options at 1 and, with VAT, the VAT page at 3, among the address, other,
// password and texts pages every document has; engines' variants add their
// own pages in createTabs. The caller applies the copies after OK. GUI thread
// only.
class DlgContBaseImpostazioniBase : public DlgKivCartellaImpostazioniBase
{
    Q_OBJECT

public:
    DlgContBaseImpostazioniBase(DatiBaseCartella& documentData, DatiBaseConta& accountingData,
        ContBase& engine, QWidget* parent);

    void createTabs() override;
    QString GetDlgTitle() override;

protected:
    void inizializzaDatiAggiornaDialog() override { }
    void completaDatiLeggiDialog() override { }

    DatiBaseConta& datiConta;
    ContBase& engine;
};
