#pragma once

#include "base/prompt/iimportamovprompt.h"
#include "kivapp/contbase/parametri/importamov_parametri.h"

#include <QDialog>

class ContBase;
class QCheckBox;
class QLineEdit;

// "Import to accounting": the options of a transactions import over a copy
// of the record, read back with GetParametri after acceptance. The
// destination account and first document number show only when asked, the
// invoice grouping only when some row has an invoice number; a statement
// whose movements do not explain its balances shows the figures. GUI thread.
class DlgImportaMov : public QDialog
{
    Q_OBJECT

public:
    DlgImportaMov(ContBase* contBase, const ImportaMov_Parametri& parametri,
        const IImportaMovPrompt::Offerta& offerta, QWidget* parent);

    void AbilitaOpzioneEscludiDoppi(bool abilita);
    ImportaMov_Parametri GetParametri() const;

    void accept() override;

private:
    ImportaMov_Parametri parametri;
    bool showDestination;
    bool showGroupByInvoice;
    QLineEdit* destAccount = nullptr;
    QLineEdit* startDoc = nullptr;
    QLineEdit* startDate = nullptr;
    QLineEdit* endDate = nullptr;
    QCheckBox* excludeCopies = nullptr;
    QCheckBox* sortByDate = nullptr;
    QCheckBox* autocomplete = nullptr;
    QCheckBox* groupByInvoice = nullptr;
    QLineEdit* roundAccount = nullptr;
};
