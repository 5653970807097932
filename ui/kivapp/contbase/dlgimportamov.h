#pragma once

#include "base/prompt/iimportamovprompt.h"
#include "kivapp/contbase/parametri/importamov_parametri.h"

#include <QDialog>

class ContBase;
class PeriodoAdvancedSelector;
class QCheckBox;
class QComboBox;
class QLineEdit;

// "Import to accounting": the options of a transactions import over a copy
// of the record, read back with GetParametri after acceptance. The
// destination account and first document number show only when asked, the
// invoice grouping only when some row has an invoice number; a statement
// whose movements do not explain its balances shows the figures. The
// account lists are the document's ordinary accounts and categories; a
// typed text is taken as it stands. GUI thread.
class DlgImportaMov : public QDialog
{
    Q_OBJECT

public:
    DlgImportaMov(ContBase* contBase, const ImportaMov_Parametri& parametri,
        const IImportaMovPrompt::Offerta& offerta, QWidget* parent);
    DlgImportaMov(ContBase* contBase, const ImportaMov_Parametri& parametri, bool showDestination,
        bool showGroupByInvoice, QWidget* parent);

    void AbilitaOpzioneEscludiDoppi(bool abilita);
    ImportaMov_Parametri GetParametri() const;

    void accept() override;

private:
    ImportaMov_Parametri parametri;
    bool showDestination;
    bool showGroupByInvoice;
    QComboBox* destAccount = nullptr;
    QComboBox* startDoc = nullptr;
    QLineEdit* startDate = nullptr;
    QLineEdit* endDate = nullptr;
    QComboBox* month = nullptr;
    QComboBox* year = nullptr;
    PeriodoAdvancedSelector* period = nullptr;
    QCheckBox* excludeCopies = nullptr;
    QCheckBox* sortByDate = nullptr;
    QCheckBox* autocomplete = nullptr;
    QCheckBox* autocompleteContraAccount = nullptr;
    QCheckBox* groupByInvoice = nullptr;
    QComboBox* roundAccount = nullptr;
};
