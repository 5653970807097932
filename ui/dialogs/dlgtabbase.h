#pragma once

#include "ui/dialogs/dlgbase.h"
#include "ui/dialogs/idlgtab.h"

#include <QAbstractButton>
class QDialogButtonBox;
class QTabWidget;
class QVBoxLayout;
class RigaPreferiti;
class TabPreferito;

// A settings dialog of pages in tabs, with Ok, Cancel and Help, validation
// of the pages before it closes, and optionally the favourites page with its
// "Composition:" row and Apply. A subclass adds its pages in its constructor
// and names the dialog in GetDlgTitle.
class DlgTabBase : public DlgBase, public IDlgTab
{
    Q_OBJECT
    Q_INTERFACES(IDlgTab)

public:
    explicit DlgTabBase(QWidget* parent);

    void addTab(TabWidgetBase* page) override;
    void addTab(TabWidgetBase* page, const QString& label) override;
    void insertTab(int index, TabWidgetBase* page);
    void addTabPreferito(IPreferiti& store, const QString& id, ParametriDlgXML& record) override;
    int currentTabIndex() override;
    QString GetIdPreferito() override;
    void setCurrentTabIndex(int index) override;
    void setCurrentTabWidget(QWidget* page) override;
    void nascondiOpzioniTabPreferito();
    QString NomePreferito(const QString& id) const;

    QTabWidget* tabWidget() const { return tabs; }
    QDialogButtonBox* buttonBox() const { return buttons; }
    TabPreferito* tabPreferito() const { return paginaPreferiti; }
    RigaPreferiti* rigaPreferiti() const { return riga; }

public slots:
    void accept() override;
    void createDocImage() override;
    void helpRequested() override;
    virtual void leggiDatiDialog();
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

private:
    TabWidgetBase* page(int index) const;
    bool validatePage(int index, bool mostraPagina);

    QTabWidget* tabs = nullptr;
    QDialogButtonBox* buttons = nullptr;
    QVBoxLayout* mainLayout = nullptr;
    RigaPreferiti* riga = nullptr;
    TabPreferito* paginaPreferiti = nullptr;
    int lastTabIndex = 0;
    bool adding = false;
};
