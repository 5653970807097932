#pragma once

#include "ui/dialogs/exportoptionspage.h"

class QCheckBox;
class QLineEdit;

// "Base" of the export to the program's own XML: the file, opening it, an
// XSLT style sheet named in the head, the options and the selection.
class TabConvertToXmlBase : public ExportOptionsPage
{
    Q_OBJECT

public:
    TabConvertToXmlBase(KivCartella* cartella, ConvertTo_Parametri& parametri, QWidget* parent);

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    void CmButtonSfoglia();
    void CmButtonStylesheetSfoglia();

private:
    QString filtro;
    QString filtroXslt;
    QLineEdit* fileName = nullptr;
    QCheckBox* shellExecute = nullptr;
    QLineEdit* styleSheet = nullptr;
    QCheckBox* soloColonneVisibili = nullptr;
    QCheckBox* includiViewList = nullptr;
    QCheckBox* esportaComeDati = nullptr;
};
