#pragma once

#include "base/values/listacontcampo.h"
#include "ui/dialogs/tabwidgetbase.h"

#include <memory>

class KivPairModel;
class ReportIvaItalia_Parametri;

namespace Ui {
class TabIvaitaliaOpzioniregistri;
}

// The "Opzioni" page of the VAT registers: the register to print, the print
// date, the protocol numbering, the final print and the first page number.
// Written into the record on LeggiDatiDialog only. GUI thread only.
class TabIvaItaliaOpzioniRegistri : public TabWidgetBase
{
    Q_OBJECT

public:
    TabIvaItaliaOpzioniRegistri(ReportIvaItalia_Parametri& parametri, QWidget* parent);
    ~TabIvaItaliaOpzioniRegistri() override;

    Ui::TabIvaitaliaOpzioniregistri* form() const { return ui.get(); }

protected slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    void CreaListaTipiRegistro();

private:
    std::unique_ptr<Ui::TabIvaitaliaOpzioniregistri> ui;
    ReportIvaItalia_Parametri& parametri;
    ListaContCampo listaTipiRegistro;
    KivPairModel* modelloTipiRegistro = nullptr;
};
