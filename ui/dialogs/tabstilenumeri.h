#pragma once

#include "ui/dialogs/tabwidgetbase.h"

#include <memory>

class DatiStileReport;
class KivPairModel;

namespace Ui {
class TabStileNumeri;
}

// The "Number Formats" page of reports: amounts divided by 1,000, cents,
// the text of zero amounts, the pattern and colour of negative amounts. The
// negative pattern goes into the record the moment it is chosen, the rest
// on LeggiDatiDialog; a caller that must be able to cancel passes a copy.
// Never refuses OK. GUI thread only.
class TabStileNumeri : public TabWidgetBase
{
    Q_OBJECT

public:
    TabStileNumeri(DatiStileReport& dati, QWidget* parent);
    ~TabStileNumeri() override;

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;

protected slots:
    void CreaListaImportiZero();
    void CreaListaNumeriNegativi();
    void CmDividiPerMille();
    void CmFormatoZero();
    void EvSelChange_NumeriNegativi();

private:
    void selectFormats();

    std::unique_ptr<Ui::TabStileNumeri> ui;
    DatiStileReport& dati;
    KivPairModel* modelloZero;
    KivPairModel* modelloNegativi;
};
