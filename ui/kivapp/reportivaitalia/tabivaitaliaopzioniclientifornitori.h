#pragma once

#include "ui/dialogs/tabwidgetbase.h"

#include <memory>

class QCheckBox;
class ReportIvaItalia_Parametri;

namespace Ui {
class TabIvaitaliaOpzioniclientifornitori;
class TabIvaitaliaOpzioniclientifornitoridettaglio;
}

// The "Opzioni" page of the customer and supplier totals list: the print
// date and the final print. Written into the record on LeggiDatiDialog
// only. GUI thread only.
class TabIvaItaliaOpzioniClientiFornitori : public TabWidgetBase
{
    Q_OBJECT

public:
    TabIvaItaliaOpzioniClientiFornitori(ReportIvaItalia_Parametri& parametri, QWidget* parent);
    ~TabIvaItaliaOpzioniClientiFornitori() override;

    QCheckBox* dataOra() const;
    QCheckBox* definitiva() const;

protected slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;

private:
    std::unique_ptr<Ui::TabIvaitaliaOpzioniclientifornitori> ui;
    ReportIvaItalia_Parametri& parametri;
};

// The same page for the customer and supplier VAT-rate summary.
class TabIvaItaliaOpzioniClientiFornitoriDettaglio : public TabWidgetBase
{
    Q_OBJECT

public:
    TabIvaItaliaOpzioniClientiFornitoriDettaglio(
        ReportIvaItalia_Parametri& parametri, QWidget* parent);
    ~TabIvaItaliaOpzioniClientiFornitoriDettaglio() override;

    QCheckBox* dataOra() const;
    QCheckBox* definitiva() const;

protected slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;

private:
    std::unique_ptr<Ui::TabIvaitaliaOpzioniclientifornitoridettaglio> ui;
    ReportIvaItalia_Parametri& parametri;
};
