/*
 * Gives a page dialog its navigation tree, while the member pagine does the work common to the
 * page dialogs. Calls that concern only the pages go straight on to pagine; those declared without
 * a body, such as openGroup, addTab with a label and setCurrentTabIndex, are implemented by this
 * class itself. DlgPages is instantiated for this class and is its friend, so it can call back
 * into the dialog.
 */
#pragma once

#include "ui/dialogs/dlgbase.h"
#include "ui/dialogs/dlgpages.h"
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
class RigaPreferiti;
class TabPreferito;

// A settings dialog of pages in a stack, chosen in a navigation tree that
// can group them; otherwise like the tab dialog, with which it shares
// DlgPages. Groups are opened and closed around the pages while the dialog
// is built.
class DlgTreeTabBase : public DlgBase, public IDlgTab
{
    Q_OBJECT
    Q_INTERFACES(IDlgTab)

public:
    // GetDlgTitle of IDlgTab is not overridden here, so the class stays abstract and the concrete
    // dialog has to supply it.
    explicit DlgTreeTabBase(QWidget* parent);

    void openGroup(const QString& name) override;
    // Without an open group nothing happens.
    void closeGroup() override;
    void addTab(TabWidgetBase* page) override { pagine.addTab(page); }
    void addTab(TabWidgetBase* page, const QString& label) override;
    void addTabPreferito(IPreferiti& store, const QString& id, ParametriDlgXML& record) override;
    // IDlgTab allows -1 here, so test the result before using it as an index.
    int currentTabIndex() override { return pagine.currentTabIndex(); }
    QString GetIdPreferito() override { return pagine.GetIdPreferito(); }
    void setCurrentTabIndex(int index) override;
    void setCurrentTabWidget(QWidget* page) override;
    QString NomePreferito(const QString& id) const { return pagine.NomePreferito(id); }

    QTreeView* tree() const { return treeView; }
    QStandardItemModel* treeModel() const { return model; }
    QStackedWidget* stack() const { return pages; }
    QDialogButtonBox* buttonBox() const { return pagine.buttonBox(); }
    TabPreferito* tabPreferito() const { return pagine.tabPreferito(); }
    RigaPreferiti* rigaPreferiti() const { return pagine.rigaPreferiti(); }

public slots:
    // Every page also reads its widgets again through accepted().
    void accept() override { pagine.accept(); }
    void createDocImage() override { pagine.createDocImage(); }
    void helpRequested() override { pagine.helpRequested(); }
    void leggiDatiDialog() { pagine.leggiDatiDialog(); }
    void aggiornaDatiDialog() { pagine.aggiornaDatiDialog(); }
    void AggiornaSoloLettura() { pagine.AggiornaSoloLettura(); }
    void AggiornaComboBoxPreferiti() { pagine.AggiornaComboBoxPreferiti(); }

signals:
    void applicaClicked();

protected:
    // Both hooks do nothing by default, so a dialog overrides just the one it needs. They are
    // protected; the friend line below opens them to DlgPages.
    virtual void completaDatiLeggiDialog() { }
    virtual void inizializzaDatiAggiornaDialog() { }
    void showEvent(QShowEvent* event) override;

protected slots:
    void buttonClicked(QAbstractButton* button) { pagine.buttonClicked(button); }
    void currentTabChanged(int index) { pagine.currentTabChanged(index); }
    void currentFavoritoChanged(int row) { pagine.currentFavoritoChanged(row); }
    void evSelChange_TreeItem(const QModelIndex& current);

private:
    friend class DlgPages<DlgTreeTabBase, QStackedWidget>;

    void appendItem(QStandardItem* item, int depth);
    // A QModelIndex goes stale when the model changes, so use the result at once and do not store
    // it.
    QModelIndex findPageItem(const QModelIndex& parent, int index) const;

    QTreeView* treeView = nullptr;
    QStandardItemModel* model = nullptr;
    QStackedWidget* pages = nullptr;
    // Declared after the three pointers, so it is constructed after them and destroyed before
    // them.
    DlgPages<DlgTreeTabBase, QStackedWidget> pagine;
    QVector<int> groupStack;
    QMap<int, QStandardItem*> groupMap;
};
