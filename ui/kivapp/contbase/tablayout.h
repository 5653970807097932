#pragma once

#include "ui/dialogs/tabwidgetbase.h"

class QComboBox;
class QSpinBox;
class ReportBilancioPerGruppi_Parametri;

// The "Layout" page of the statements with groups: the font size in percent
// and the page orientation of the record's style options, written on OK.
class TabLayout : public TabWidgetBase
{
    Q_OBJECT

public:
    TabLayout(ReportBilancioPerGruppi_Parametri& opzioni, QWidget* parent);

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;

private:
    ReportBilancioPerGruppi_Parametri& opzioni;
    QSpinBox* zoomSpinBox = nullptr;
    QComboBox* orientationComboBox = nullptr;
    bool orientamentoScelto = false;
};
