#pragma once

#include "base/values/listacontcampo.h"
#include "kivapp/reportivaitalia/reportivaitalia_parametri.h"
#include "ui/dialogs/tabwidgetbase.h"

#include <QString>

#include <map>
#include <memory>

class KivPairModel;

namespace Ui {
class TabIvaitaliaTestiregistri;
}

// The "Testi" page of the VAT registers: the text printed under each
// register and whether to include it. Every register's edit is kept in a
// working copy while the person switches registers; the record gets them
// on LeggiDatiDialog only. GUI thread only.
class TabIvaItaliaTestiRegistri : public TabWidgetBase
{
    Q_OBJECT

public:
    TabIvaItaliaTestiRegistri(ReportIvaItalia_Parametri& parametri, QWidget* parent);
    ~TabIvaItaliaTestiRegistri() override;

    Ui::TabIvaitaliaTestiregistri* form() const { return ui.get(); }

protected slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    void CreaListaTipiRegistro();
    void Ev_ListaTipoRegistroChanged(int currentIndex);

private:
    void salvaRegistroVisualizzato();
    void mostraRegistro();

    std::unique_ptr<Ui::TabIvaitaliaTestiregistri> ui;
    ReportIvaItalia_Parametri& parametri;
    ListaContCampo listaTipiRegistro;
    KivPairModel* modelloTipiRegistro = nullptr;
    std::map<QString, ReportIvaItalia_Parametri::TestoUtente> testiUtente;
    QString registroCorrente;
};
