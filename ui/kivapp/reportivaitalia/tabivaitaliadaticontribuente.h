#pragma once

#include "base/values/listacontcampo.h"
#include "ui/dialogs/tabwidgetbase.h"

#include <memory>

class ContDoppia;
class DatiContribuente;
class QComboBox;
class QDateEdit;

namespace Ui {
class TabIvaitaliaDatiAnagraficiContribuente;
class TabIvaitaliaDatiAnagraficiSoggettoTenuto;
class TabIvaitaliaDatiIvaContribuente;
}

// The "Dati anagrafici" page of the taxpayer data: codes, kind, company or
// person, domicile and contacts. Nothing is checked; the record gets what
// the widgets show on LeggiDatiDialog only. GUI thread only.
class TabIvaItaliaDatiAnagraficiContribuente : public TabWidgetBase
{
    Q_OBJECT

public:
    TabIvaItaliaDatiAnagraficiContribuente(
        ContDoppia* contabilita, DatiContribuente& dati, QWidget* parent);
    ~TabIvaItaliaDatiAnagraficiContribuente() override;

protected slots:
    void AggiornaDatiDialog() override;
    void CreaListe();
    // Company or person rows by the kind chosen.
    void EvIndexChanged_DisableControls();
    bool LeggiDatiDialog() override;

private:
    ContDoppia* contabilita;
    DatiContribuente& dati;
    std::unique_ptr<Ui::TabIvaitaliaDatiAnagraficiContribuente> ui;
    ListaContCampo listaTipiContribuente;
    ListaContCampo listaSessi;
};

// The "Dati anagrafici 2" page: the subject obliged to the communication,
// edited as the taxpayer's own page. GUI thread only.
class TabIvaItaliaDatiAnagraficiSoggettoTenuto : public TabWidgetBase
{
    Q_OBJECT

public:
    TabIvaItaliaDatiAnagraficiSoggettoTenuto(
        ContDoppia* contabilita, DatiContribuente& dati, QWidget* parent);
    ~TabIvaItaliaDatiAnagraficiSoggettoTenuto() override;

protected slots:
    void AggiornaDatiDialog() override;
    void CreaListe();
    void EvIndexChanged_DisableControls();
    bool LeggiDatiDialog() override;

private:
    ContDoppia* contabilita;
    DatiContribuente& dati;
    std::unique_ptr<Ui::TabIvaitaliaDatiAnagraficiSoggettoTenuto> ui;
    ListaContCampo listaTipiContribuente;
    ListaContCampo listaSessi;
};

// The "Dati IVA" page: payment frequency, pro-rata and interest percentages
// and the accounts that classify the receipts register. GUI thread only.
class TabIvaItaliaDatiIvaContribuente : public TabWidgetBase
{
    Q_OBJECT

public:
    TabIvaItaliaDatiIvaContribuente(
        ContDoppia* contabilita, DatiContribuente& dati, QWidget* parent);
    ~TabIvaItaliaDatiIvaContribuente() override;

protected slots:
    void AggiornaDatiDialog() override;
    void CreaListaConti();
    void CreaListaTipoVersamento();
    bool LeggiDatiDialog() override;

private:
    QList<QComboBox*> comboConti() const;
    QList<QString*> campiConti() const;

    ContDoppia* contabilita;
    DatiContribuente& dati;
    std::unique_ptr<Ui::TabIvaitaliaDatiIvaContribuente> ui;
    ListaContCampo listaConti;
    ListaContCampo listaTipoVersamento;
};

// Shows an empty date as the edit's blank special value at its minimum, so
// that an unset date is neither shown as a date nor stored as one.
void ImpostaDataVuotabile(QDateEdit* edit, const QString& data);
QString LeggiDataVuotabile(const QDateEdit* edit);
