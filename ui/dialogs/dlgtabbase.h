#pragma once

#include "ui/dialogs/dlgbase.h"
#include "ui/dialogs/dlgpages.h"
#include "ui/dialogs/idlgtab.h"

#include <QAbstractButton>
class QDialogButtonBox;
class QTabWidget;
class RigaPreferiti;
class TabPreferito;

// A settings dialog of pages in tabs, with Ok, Cancel and Help, validation
// of the pages before it closes, and optionally the favourites page with its
// "Composition:" row and Apply. A subclass adds its pages in its constructor
// and names the dialog in GetDlgTitle. What it does like the tree dialog sits
// in DlgPages.
class DlgTabBase : public DlgBase, public IDlgTab
{
    Q_OBJECT
    Q_INTERFACES(IDlgTab)

public:
    explicit DlgTabBase(QWidget* parent);

    void addTab(TabWidgetBase* page) override { pagine.addTab(page); }
    void addTab(TabWidgetBase* page, const QString& label) override;
    void insertTab(int index, TabWidgetBase* page);
    void addTabPreferito(IPreferiti& store, const QString& id, ParametriDlgXML& record) override;
    int currentTabIndex() override { return pagine.currentTabIndex(); }
    QString GetIdPreferito() override { return pagine.GetIdPreferito(); }
    void setCurrentTabIndex(int index) override;
    void setCurrentTabWidget(QWidget* page) override;
    void nascondiOpzioniTabPreferito();
    QString NomePreferito(const QString& id) const { return pagine.NomePreferito(id); }

    QTabWidget* tabWidget() const { return tabs; }
    QDialogButtonBox* buttonBox() const { return pagine.buttonBox(); }
    TabPreferito* tabPreferito() const { return pagine.tabPreferito(); }
    RigaPreferiti* rigaPreferiti() const { return pagine.rigaPreferiti(); }

public slots:
    void accept() override { pagine.accept(); }
    void createDocImage() override { pagine.createDocImage(); }
    void helpRequested() override { pagine.helpRequested(); }
    virtual void leggiDatiDialog() { pagine.leggiDatiDialog(); }
    void aggiornaDatiDialog() { pagine.aggiornaDatiDialog(); }
    void AggiornaSoloLettura() { pagine.AggiornaSoloLettura(); }
    void AggiornaComboBoxPreferiti() { pagine.AggiornaComboBoxPreferiti(); }

signals:
    void applicaClicked();

protected:
    virtual void completaDatiLeggiDialog() { }
    virtual void inizializzaDatiAggiornaDialog() { }
    void showEvent(QShowEvent* event) override;

protected slots:
    void buttonClicked(QAbstractButton* button) { pagine.buttonClicked(button); }
    void currentTabChanged(int index) { pagine.currentTabChanged(index); }
    void currentFavoritoChanged(int row) { pagine.currentFavoritoChanged(row); }

private:
    friend class DlgPages<DlgTabBase, QTabWidget>;

    QTabWidget* tabs = nullptr;
    DlgPages<DlgTabBase, QTabWidget> pagine;
};
