/*
 * Declares the page that edits the style sheet and table options of an export through a parameter
 * object it shares with its base class.
 */
#pragma once

#include "ui/dialogs/exportoptionspage.h"

class QCheckBox;
class QLineEdit;

// "Html Options": the style sheet (predefined, linked or embedded) and how
// tables are written.
class TabConvertToHtmlOptions : public ExportOptionsPage
{
    Q_OBJECT

public:
    TabConvertToHtmlOptions(KivCartella* cartella, ConvertTo_Parametri& parametri, QWidget* parent);

public slots:
    // Loads the widgets from the parameters, discarding unsaved edits; LeggiDatiDialog() is its
    // inverse.
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    void CmButtonSfoglia();

private:
    QString filtro;
    // Each widget is named after the parameter it edits, except styleSheet, which edits
    // csFileNameStyleSheet.
    QCheckBox* useStyleSheet = nullptr;
    QCheckBox* useInternalStyleSheet = nullptr;
    QLineEdit* styleSheet = nullptr;
    QCheckBox* embedStyleSheet = nullptr;
    QCheckBox* soloColonneVisibili = nullptr;
    QCheckBox* conTableBorder = nullptr;
    QCheckBox* conTitoliColonne = nullptr;
    QCheckBox* conSaltoPagina = nullptr;
    QCheckBox* esportaComeDati = nullptr;
};
