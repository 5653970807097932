#pragma once

#include "kivapp/contbase/periodseries/colonnareport.h"
#include "ui/dialogs/dlgbase.h"

#include <list>

class ContBase;
class KDTabDati;
class LangModule;
class ListaColonneReport;
class QDialogButtonBox;
class QStandardItem;
class QStandardItemModel;
class QTreeView;

// "Print Columns": every column one group of a report's column list can
// hold, as a tree of check boxes (table columns, accounting amounts, budget
// amounts) checked when the list holds the column. OK adds what was newly
// checked and removes what was unchecked; Cancel leaves the list alone.
class DlgDoppiabaseStampaColonne : public DlgBase
{
    Q_OBJECT

public:
    DlgDoppiabaseStampaColonne(
        ContBase* contBase, ListaColonneReport& lista, const QString& gruppo, QWidget* parent);

    QTreeView* tree() const { return columnsTreeView; }
    QStandardItemModel* model() const { return modello; }

protected slots:
    void AggiornaDatiDialog();
    void CaricaColonne();
    void CaricaColonneTabella(QStandardItem* item, KDTabDati* tabDati);
    void CaricaColonneGruppo(
        QStandardItem* item, std::list<ColonnaReport>& listColonnaReport, const QString& gruppo);
    QString GetTranslation(const char* text, const LangModule* langModule = nullptr);
    bool LeggiDatiDialog();
    void SalvaColonne(QStandardItem* item);

private:
    QStandardItem* nodo(const char* testo, const LangModule* lingua);
    QStandardItem* voce(const QString& testo, const QString& id, int ncd);
    const LangModule* lingua() const;

    ContBase* contBase;
    ListaColonneReport& lista;
    QString gruppo;
    QTreeView* columnsTreeView = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    QStandardItemModel* modello = nullptr;
};
