#pragma once

#include "kivapp/contbase/journal/classelistaconti.h"
#include "ui/dialogs/tabwidgetbase.h"

#include <QModelIndex>
#include <QPoint>
#include <QSet>
#include <QString>

class ContBase;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QRadioButton;
class QSortFilterProxyModel;
class QStandardItem;
class QStandardItemModel;
class SchedaConto_Parametri;

// The "Accounts" page of the account cards: a checkable list of accounts,
// categories, cost centres, segments, groups and classes, with a search
// field, a kind filter and a sort switch. The selection is what is shown and
// checked: a row hidden by the kind or the search loses its mark at the next
// store. Kind and sort go into the record at once, the selection on
// LeggiDatiDialog. Never refuses OK. GUI thread only.
class TabSchedaContoBase : public TabWidgetBase
{
    Q_OBJECT

public:
    TabSchedaContoBase(ContBase* file, SchedaConto_Parametri& params, QWidget* parent);

    void GetListaContiSelezionati(ListaContCampo& out);
    bool IsSelezioneContiVuota();
    QLineEdit* searchField() const { return searchLineEdit; }

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    void CreaListaTipoConti();
    void CreaListaConti();
    void AggiornaModelloListaConti();
    void ScrollListaConti();
    bool IncludiRiga(QString id);
    void SalvaSelezioneConti(const QStandardItem* item);
    void SalvaSelezioneConti();
    void SalvaSelezioneConti_GetRigheProxyModel(QSet<QString>& ids);
    void ChiudiDialogo(QModelIndex index);
    void Ev_AccountTapped(QPoint point);
    void Ev_ListaContiChanged(QStandardItem* item);
    void Ev_ListaTipoContiChanged(int index);
    void Ev_SearchTextChanged(QString text);
    void Ev_SearchTextEdited(QString text);
    void Ev_SortClicked(bool checked);

private:
    QStandardItem* sourceItemAt(int proxyRow) const;

    ContBase* file;
    SchedaConto_Parametri& params;
    ClasseListaConti lista;
    QString idSelectAll;
    QString textSelectAll;
    QStandardItemModel* modelloTipi;
    QStandardItemModel* modelloConti;
    QSortFilterProxyModel* proxy;

    QLineEdit* searchLineEdit;
    QCheckBox* sortCheckBox;
    QListView* accountsListView;
    QLabel* filterLabel;
    QComboBox* filterComboBox;
    QFrame* frameTransactions;
    QRadioButton* actualTransactionsRadioButton;
    QRadioButton* budgetTransactionsRadioButton;
};
