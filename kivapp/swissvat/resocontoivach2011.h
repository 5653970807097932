#pragma once

#include "kivapp/contbase/parametri/datiselezionaperiodo.h"
#include "kivapp/swissvat/resocontoivachbase.h"

// The Swiss VAT return by the effective method: the 24 ciphers of the form
// read through the Gr1 column of the VAT codes, the deductions, taxable
// turnover, tax, input tax, tax due or credit and the control difference
// against the VAT posted in the books, with the checks printed above the
// form. Every CreaDocumento is a complete rebuild from the current data.
// GUI thread only.
class ResocontoIvaCh2011 : public ResocontoIvaChBase
{
public:
    explicit ResocontoIvaCh2011(ContBase* contabilita);

    bool CreaDocumento(Report::DocumentNode* documento, Report::CssStyleSheet* stile,
        const QSizeF& pagina, const QtMarginsF& margini) override;
    // The period of favourite `id` in the period dialog; on Ok stored back
    // as one undo step. False, the store untouched, on Cancel or without
    // dialogs.
    bool ModificaPreferito(IPreferiti& preferiti, QString& id, QWidget* parent) override;
    ParametriDlgXML* GetParametriDlg() override { return &periodoReport; }
    QString GetIdReport() const override { return QStringLiteral("RESOCONTOIVACH2011"); }
    QString GetDescrizioneReport() const override;
    void CaricaTesti_Italiano() override;
    void CaricaTesti_Francese() override;
    void CaricaTesti_Tedesco() override;
    DatiSelezionaPeriodo& Periodo() override { return periodoReport; }
    using ResocontoIvaChBase::Periodo;

    void CaricaCodici();
    bool LeggiImportiIva();
    void CalcolaTotali();
    bool ControlloPrestazioniImponibili();
    void Stampa_Formulario(Report::DocumentNode& doc) override;

    DatiSelezionaPeriodo periodoReport;
};
