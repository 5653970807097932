#pragma once

#include "ui/dialogs/exportoptionspage.h"

class QCheckBox;
class QLineEdit;

// "Base" of the JCsv export: the file, opening it, what the file includes and
// the selection.
class TabConvertToJCsvBase : public ExportOptionsPage
{
    Q_OBJECT

public:
    TabConvertToJCsvBase(KivCartella* cartella, ConvertTo_Parametri& parametri, QWidget* parent);

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    void CmButtonSfoglia();

private:
    QString filtro;
    QLineEdit* fileName = nullptr;
    QCheckBox* shellExecute = nullptr;
    QCheckBox* soloColonneVisibili = nullptr;
    QCheckBox* includiFileInfo = nullptr;
    QCheckBox* includiFieldList = nullptr;
    QCheckBox* includiViewList = nullptr;
    QCheckBox* includiRowAttributes = nullptr;
};
