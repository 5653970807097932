#pragma once

#include "ui/dialogs/tabwidgetbase.h"

class QCheckBox;
class QLineEdit;
class ReportBilancioPerGruppi_Parametri;

// The header and footer of the statements with groups: four header lines
// and the period, page number, date and cover page options, read on
// opening and written on OK.
class TabDoppiabaseStampaPagina : public TabWidgetBase
{
    Q_OBJECT

public:
    TabDoppiabaseStampaPagina(ReportBilancioPerGruppi_Parametri& opzioni, QWidget* parent);

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    // Nothing to follow yet; the period page signals it.
    void AggiornaDatiPeriodo() { }

private:
    ReportBilancioPerGruppi_Parametri& opzioni;
    QLineEdit* intest1LineEdit = nullptr;
    QLineEdit* intest2LineEdit = nullptr;
    QLineEdit* intest3LineEdit = nullptr;
    QLineEdit* intest4LineEdit = nullptr;
    QCheckBox* headerPeriodCheckBox = nullptr;
    QCheckBox* pageNumberCheckBox = nullptr;
    QCheckBox* dateCheckBox = nullptr;
    QCheckBox* coverPageCheckBox = nullptr;
};
