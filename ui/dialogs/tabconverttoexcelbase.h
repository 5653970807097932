#pragma once

#include "ui/dialogs/exportoptionspage.h"

class QCheckBox;
class QLineEdit;

// "Base" of the spreadsheet exports (Excel and OpenDocument): the file,
// opening it, cell and table names, XML names, protection and the selection.
class TabConvertToExcelBase : public ExportOptionsPage
{
    Q_OBJECT

public:
    TabConvertToExcelBase(KivCartella* cartella, ConvertTo_Parametri& parametri, QWidget* parent);

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    void CmButtonSfoglia();

private:
    QString filtro;
    QLineEdit* fileName = nullptr;
    QCheckBox* shellExecute = nullptr;
    QCheckBox* creaNomiCelle = nullptr;
    QCheckBox* creaNomiTabelle = nullptr;
    QCheckBox* usaNomiXML = nullptr;
    QCheckBox* proteggiTabelle = nullptr;
};
