#pragma once

#include "base/values/listacontcampo.h"
#include "ui/dialogs/exportoptionspage.h"

class KivPairModel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;

// "Base" of the PDF exports: the file, opening it, the three header lines,
// page numbers, date and page size, and the selection. A hidden control
// still loads and stores, so its field passes through unchanged.
class TabConvertToPdfBase : public ExportOptionsPage
{
    Q_OBJECT

public:
    // `formati` lists the page sizes: field 1 the stored key, field 3 the text.
    TabConvertToPdfBase(KivCartella* cartella, ConvertTo_Parametri& parametri,
        ListaContCampo formati, QWidget* parent);

    void NascondiEditLineHeaders();
    void NascondiCheckBoxSelezione();
    void NascondiCheckBoxRicominciaNumerazione();

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    void CmButtonSfoglia();

private:
    ListaContCampo formati;
    QString filtro;
    KivPairModel* formatiModel = nullptr;
    QLineEdit* fileName = nullptr;
    QCheckBox* shellExecute = nullptr;
    QGroupBox* intestazioni = nullptr;
    QLineEdit* intestazione[3] = {};
    QCheckBox* conNumeroPagina = nullptr;
    QCheckBox* ricomincia = nullptr;
    QCheckBox* conData = nullptr;
    QComboBox* formatoPagina = nullptr;
    QCheckBox* selezione = nullptr;
};
