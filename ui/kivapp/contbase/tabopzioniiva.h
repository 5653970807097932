#pragma once

#include "base/values/listacontcampo.h"
#include "ui/dialogs/tabwidgetbase.h"

class ContBase;
class KivPairModel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class RiassuntoIva_Parametri;

// The "VAT/Sales tax" page of the VAT report and of the accounting exports:
// the sections included, the own grouping scheme, the sort column and a
// partial report for one code or one group, never both; a report by group
// always uses the own grouping. Writes the record on LeggiDatiDialog only and
// never refuses OK. GUI thread only.
class TabOpzioniIva : public TabWidgetBase
{
    Q_OBJECT

public:
    TabOpzioniIva(ContBase* file, RiassuntoIva_Parametri& options, QWidget* parent);

protected slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    void CmProprioGruppo();
    void CmSingoloCodice();
    void CmSingoloGruppo();

private:
    RiassuntoIva_Parametri& options;
    ListaContCampo listaCodici;
    ListaContCampo listaGruppi;
    ListaContCampo listaSort;
    KivPairModel* modelloCodici;
    KivPairModel* modelloGruppi;
    KivPairModel* modelloSort;

    QCheckBox* includeTransactionsCheckBox;
    QCheckBox* includeTotalsByAccountCheckBox;
    QCheckBox* includeTotalsByCodeCheckBox;
    QCheckBox* includeTotalsByPercCheckBox;
    QCheckBox* includeUnusedCodesCheckBox;
    QCheckBox* UseOwnGroupingCheckBox;
    QLabel* SortTransactionsLabel;
    QComboBox* SortTransactionsComboBox;
    QGroupBox* partialReportGroupBox;
    QCheckBox* OnlyCodeCheckBox;
    QComboBox* onlyCodeComboBox;
    QCheckBox* OnlyGroupcheckBox;
    QComboBox* onlyGroupComboBox;
};
