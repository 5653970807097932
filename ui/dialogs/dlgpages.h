#pragma once

#include <QString>

class IPreferiti;
class ParametriDlgXML;
class QAbstractButton;
class QDialogButtonBox;
class QVBoxLayout;
class RigaPreferiti;
class TabPreferito;
class TabWidgetBase;

// What the tab and the tree page dialog do alike, written once: the button
// box and the main layout, the favourites row and page, validating, reading
// and refilling the pages, Apply, read only, the change of page, help and the
// documentation image. Dialog is the page dialog whose slots it wires and
// calls (it names this class a friend), Pages the widget holding the pages, a
// QTabWidget or a QStackedWidget. Built for those two pairs only; GUI thread.
template<class Dialog, class Pages>
class DlgPages
{
public:
    // Creates the button box with Ok, Cancel and Help and the main layout,
    // and connects the buttons and the page changes to the dialog.
    DlgPages(Dialog* dialog, Pages* pages);

    QDialogButtonBox* buttonBox() const { return buttons; }
    QVBoxLayout* mainLayout() const { return layout; }
    RigaPreferiti* rigaPreferiti() const { return riga; }
    TabPreferito* tabPreferito() const { return paginaPreferiti; }

    // The page with its window title as label.
    void addTab(TabWidgetBase* page);
    // Page changes are ignored while it is set.
    void setAdding(bool on) { adding = on; }
    // Creates the favourites row (its label translated in the context) and
    // page wired to the dialog; null when the dialog has them already. The
    // dialog adds the page, then Apply with addApply.
    TabPreferito* creaPaginaPreferiti(
        IPreferiti& store, const QString& id, ParametriDlgXML& record, const char* context);
    void addApply();

    int currentTabIndex() const;
    QString GetIdPreferito() const;
    QString NomePreferito(const QString& id) const;

    void accept();
    void leggiDatiDialog();
    void aggiornaDatiDialog();
    void AggiornaComboBoxPreferiti();
    void AggiornaSoloLettura();
    void buttonClicked(QAbstractButton* button);
    void currentTabChanged(int index);
    void currentFavoritoChanged(int row);
    void createDocImage();
    void helpRequested();

private:
    TabWidgetBase* page(int index) const;
    bool validatePage(int index, bool mostraPagina);

    Dialog* dialog = nullptr;
    Pages* pages = nullptr;
    QDialogButtonBox* buttons = nullptr;
    QVBoxLayout* layout = nullptr;
    RigaPreferiti* riga = nullptr;
    TabPreferito* paginaPreferiti = nullptr;
    int lastTabIndex = 0;
    bool adding = false;
};
