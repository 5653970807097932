#pragma once

#include "ui/dialogs/dlgtabbase.h"

class DatiSelezionaPeriodo;
class ResocontoIvaChASaldo2011;
class ResocontoIvaChASaldoParam;
class TabIvaChASaldo;

// The net tax rates and the period of the flat-rate Swiss VAT return, edited
// in the record given, in place (the caller passes a copy). GUI thread only.
class DlgIvaChASaldo : public DlgTabBase
{
    Q_OBJECT

public:
    DlgIvaChASaldo(ResocontoIvaChASaldo2011* report, ResocontoIvaChASaldoParam& record,
        DatiSelezionaPeriodo& intero, QWidget* parent);

    QString GetDlgTitle() override;
    // The rate stays visible but cannot be changed.
    void DisabilitaAliquota1();
    void DisabilitaAliquota2();
    void DisabilitaAliquota1_2010();
    void DisabilitaAliquota2_2010();
    TabIvaChASaldo* paginaOpzioni() const { return opzioni; }

public slots:
    void helpRequested() override;

private:
    void disabilita(int aliquota);

    ResocontoIvaChASaldo2011* report;
    TabIvaChASaldo* opzioni;
};
