#pragma once

#include "ui/dialogs/tabwidgetbase.h"

class QCheckBox;
class ReportBilancioPerGruppi_Parametri;

// Developer switches of the statements with groups: the working tables
// shown beside the statement, excluded rows shown anyway, error messages
// printed. Not among the settings dialog's pages.
class TabDoppiabaseStampaDevelopers : public TabWidgetBase
{
    Q_OBJECT

public:
    TabDoppiabaseStampaDevelopers(ReportBilancioPerGruppi_Parametri& opzioni, QWidget* parent);

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;

private:
    ReportBilancioPerGruppi_Parametri& opzioni;
    QCheckBox* tabJournalCalcCheckBox = nullptr;
    QCheckBox* tabPeriodCheckBox = nullptr;
    QCheckBox* noEsclusioneRigheCheckBox = nullptr;
    QCheckBox* stampaErroriCheckBox = nullptr;
};
