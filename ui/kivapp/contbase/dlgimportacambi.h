#pragma once

#include "kivapp/contbase/parametri/importacambi_parametri.h"

#include <QDialog>
#include <QList>
#include <QPair>

class ContBase;
class QListWidget;
class QRadioButton;

// "Import Exchange rates": the date of the imported rates to use (its key
// read back, empty when none is selected) and whether to substitute the
// rates of the table or add rows; over a copy of the record, read back with
// GetParametri after acceptance. GUI thread.
class DlgImportaCambi : public QDialog
{
    Q_OBJECT

public:
    // `dates`: key and display text of each date offered, in order.
    DlgImportaCambi(ContBase* contBase, const ImportaCambi_Parametri& parametri,
        const QList<QPair<QString, QString>>& dates, QWidget* parent);

    ImportaCambi_Parametri GetParametri() const { return parametri; }
    void accept() override;

private:
    ImportaCambi_Parametri parametri;
    QList<QPair<QString, QString>> dates;
    QListWidget* dateList;
    QRadioButton* substitute;
    QRadioButton* addRows;
};
