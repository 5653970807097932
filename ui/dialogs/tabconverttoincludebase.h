#pragma once

#include "base/export/convertto_parametri.h"
#include "ui/dialogs/tabwidgetbase.h"

class KivPairModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QListView;
class QModelIndex;
class QStandardItemModel;

// "Include": which tables an export takes and, where views are offered, the
// view of each. A view choice is stored in the parameters at once; the
// include flags on Ok. Callers that may cancel hand it a copy. Row i of the
// list stands for include item i. GUI thread only.
class TabConvertToIncludeBase : public TabWidgetBase
{
    Q_OBJECT

public:
    TabConvertToIncludeBase(ConvertTo_Parametri& parametri, bool conViste, QWidget* parent);

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    void EvSelChangeTable(const QModelIndex& indice);
    void EvSelChangeView();

private:
    void CreaListaTabelle();
    void AggiornaListaViste();
    QString GetTableItemDescr(const ConvertTo_Parametri::Item* item) const;

    ConvertTo_Parametri& parametri;
    bool conViste;
    ConvertTo_Parametri::Item* itemCorrente = nullptr;
    QCheckBox* ricalcolaTutto = nullptr;
    QListView* tabelle = nullptr;
    QStandardItemModel* righe = nullptr;
    QLabel* vistaLabel = nullptr;
    QComboBox* vista = nullptr;
    KivPairModel* viste = nullptr;
};
