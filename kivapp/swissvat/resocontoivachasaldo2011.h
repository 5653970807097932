#pragma once

#include "kivapp/swissvat/resocontoivachasaldoparam.h"
#include "kivapp/swissvat/resocontoivachbase.h"

class TextDef;

// The Swiss VAT return by the net tax rate (flat-rate) method: the turnover
// of section I with its VAT, the tax of the ciphers 321, 331, 320 and 330
// either posted through VAT codes that carry the net tax rates or computed
// from the rates of the settings, the tax credits, the amount payable or
// the credit and the control sum. The window scans the VAT codes for the
// rates once, before the first build. GUI thread only.
class ResocontoIvaChASaldo2011 : public ResocontoIvaChBase
{
public:
    explicit ResocontoIvaChASaldo2011(ContBase* contabilita);

    bool CreaDocumento(Report::DocumentNode* documento, Report::CssStyleSheet* stile,
        const QSizeF& pagina, const QtMarginsF& margini) override;
    // The favourite's rates and period in the dialog, the rates found on the
    // VAT codes applied first; on Ok stored back as one undo step.
    bool ModificaPreferito(IPreferiti& preferiti, QString& id, QWidget* parent) override;
    ParametriDlgXML* GetParametriDlg() override { return &parametriReport; }
    QString GetIdReport() const override { return QStringLiteral("RESOCONTOIVACHASALDO2011"); }
    QString GetDescrizioneReport() const override;
    void CaricaTesti_Italiano() override;
    void CaricaTesti_Francese() override;
    void CaricaTesti_Tedesco() override;
    DatiSelezionaPeriodo& Periodo() override { return parametriReport.periodo; }
    using ResocontoIvaChBase::Periodo;

    // The scan of the VAT codes for the net tax rates: false, with the
    // message and its cell, when a code is in error or there is no table.
    bool LeggiPercentualiAliquoteIvaASaldo(
        KDTabDati* vatCodes, TextDef& error, int& row, int& column);

    void CaricaCodici();
    bool LeggiImportiIva();
    void CalcolaImposta();
    void CalcolaTotali();
    bool ControlloPrestazioniImponibili();
    void Stampa_Formulario(Report::DocumentNode& doc) override;

    ResocontoIvaChASaldoParam parametriReport;
    bool trovataAliquota1 = false;
    bool trovataAliquota2 = false;
    bool trovataAliquota1_2010 = false;
    bool trovataAliquota2_2010 = false;
    bool aliquoteDaCodiciIva = false;
    double percentualeCodiceIva1 = 0;
    double percentualeCodiceIva2 = 0;
    double percentualeCodiceIva1_2010 = 0;
    double percentualeCodiceIva2_2010 = 0;
};
