#pragma once

#include "ui/dialogs/dlgbase.h"
#include "ui/dialogs/idlgtab.h"

#include <QMap>
#include <QModelIndex>
#include <QVector>

#include <QAbstractButton>
class QDialogButtonBox;
class QStackedWidget;
class QStandardItem;
class QStandardItemModel;
class QTreeView;
class QVBoxLayout;
class RigaPreferiti;
class TabPreferito;

// A settings dialog of pages in a stack, chosen in a navigation tree that
// can group them; otherwise like the tab dialog. Groups are opened and
// closed around the pages while the dialog is built.
class DlgTreeTabBase : public DlgBase, public IDlgTab
{
    Q_OBJECT
    Q_INTERFACES(IDlgTab)

public:
    explicit DlgTreeTabBase(QWidget* parent);

    void openGroup(const QString& name) override;
    // Without an open group nothing happens.
    void closeGroup() override;
    void addTab(TabWidgetBase* page) override;
    void addTab(TabWidgetBase* page, const QString& label) override;
    void addTabPreferito(IPreferiti& store, const QString& id, ParametriDlgXML& record) override;
    int currentTabIndex() override;
    QString GetIdPreferito() override;
    void setCurrentTabIndex(int index) override;
    void setCurrentTabWidget(QWidget* page) override;
    QString NomePreferito(const QString& id) const;

    QTreeView* tree() const { return treeView; }
    QStandardItemModel* treeModel() const { return model; }
    QStackedWidget* stack() const { return pages; }
    QDialogButtonBox* buttonBox() const { return buttons; }
    TabPreferito* tabPreferito() const { return paginaPreferiti; }
    RigaPreferiti* rigaPreferiti() const { return riga; }

public slots:
    void accept() override;
    void createDocImage() override;
    void helpRequested() override;
    void leggiDatiDialog();
    void aggiornaDatiDialog();
    void AggiornaSoloLettura();
    void AggiornaComboBoxPreferiti();

signals:
    void applicaClicked();

protected:
    virtual void completaDatiLeggiDialog();
    virtual void inizializzaDatiAggiornaDialog();
    void showEvent(QShowEvent* event) override;

protected slots:
    void buttonClicked(QAbstractButton* button);
    void currentTabChanged(int index);
    void currentFavoritoChanged(int row);
    void evSelChange_TreeItem(const QModelIndex& current);

private:
    TabWidgetBase* page(int index) const;
    bool validatePage(int index, bool mostraPagina);
    void appendItem(QStandardItem* item, int depth);
    QModelIndex findPageItem(const QModelIndex& parent, int index) const;

    QTreeView* treeView = nullptr;
    QStandardItemModel* model = nullptr;
    QStackedWidget* pages = nullptr;
    QDialogButtonBox* buttons = nullptr;
    QVBoxLayout* mainLayout = nullptr;
    QVector<int> groupStack;
    QMap<int, QStandardItem*> groupMap;
    RigaPreferiti* riga = nullptr;
    TabPreferito* paginaPreferiti = nullptr;
    int lastTabIndex = 0;
    bool adding = false;
};
