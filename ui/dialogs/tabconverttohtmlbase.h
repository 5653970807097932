#pragma once

#include "ui/dialogs/exportoptionspage.h"

class QCheckBox;
class QLineEdit;

// "Base" of the HTML export: the file, opening it, the three header lines and
// the selection.
class TabConvertToHtmlBase : public ExportOptionsPage
{
    Q_OBJECT

public:
    TabConvertToHtmlBase(KivCartella* cartella, ConvertTo_Parametri& parametri, QWidget* parent);

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    void CmButtonSfoglia();

private:
    QString filtro;
    QLineEdit* fileName = nullptr;
    QCheckBox* shellExecute = nullptr;
    QLineEdit* intestazione[3] = {};
};
